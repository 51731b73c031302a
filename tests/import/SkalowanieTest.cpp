/*
 * Checks that the offset and divisor of every column come from the training values alone and are
 * then applied to both parts. ObliczSkale is tried directly on small tables; the fixture instead
 * writes CSV files to a temporary folder and runs the whole import with PrzygotujImport. The last
 * test fixes the text that reports the scale.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "Import.h"
#include "KatalogTestowy.h"
#include "Skalowanie.h"

namespace {

using Macierz = std::vector<std::vector<double>>;

// Copies the row because std::span has no equality operator, while vectors can be compared and
// printed by the test macros.
std::vector<double> Wiersz(const TCzescImportu& czesc, std::size_t w) {
  const std::span<const double> wartosci = czesc.Wartosci(w);
  return {wartosci.begin(), wartosci.end()};
}

Macierz Wiersze(const TCzescImportu& czesc) {
  Macierz wiersze;
  for (std::size_t w = 0; w < czesc.Liczba(); ++w) wiersze.push_back(Wiersz(czesc, w));
  return wiersze;
}

TEST(Skalowanie, ParametersComeFromTheTrainingValues) {
  const struct {
    TSkala skala;
    Macierz treningowe;
    std::vector<double> przesuniecie;
    std::vector<double> dzielnik;
  } przypadki[] = {
      {TSkala::Brak, {{1, 5}, {3, 7}}, {0, 0}, {1, 1}},
      {TSkala::MinMax, {{1, 5}, {3, 5}, {2, 5}}, {1, 5}, {2, 1}},
      {TSkala::MinMax, {{-4, 2}}, {-4, 2}, {1, 1}},
      {TSkala::ZScore, {{1, 10}, {3, 10}}, {2, 10}, {1, 1}},
      {TSkala::ZScore, {{2}, {4}, {4}, {4}, {5}, {5}, {7}, {9}}, {5}, {2}},  // the deviation of the whole part
      // Equal values whose rounded mean is not quite their value are still a constant column.
      {TSkala::ZScore, {{0.1}, {0.1}, {0.1}}, {0.1}, {1}},
  };
  for (const auto& p : przypadki) {
    // The rows are laid end to end, and the column count passed below tells ObliczSkale where each
    // one ends. In the eight-value case the mean is 5 and the squared differences add up to 32, so
    // 32 / 8 = 4 gives the deviation 2; dividing by 7 would not.
    std::vector<double> wartosci;
    for (const std::vector<double>& wiersz : p.treningowe)
      wartosci.insert(wartosci.end(), wiersz.begin(), wiersz.end());
    const TParametrySkali parametry = ObliczSkale(p.skala, wartosci, p.przesuniecie.size());
    EXPECT_EQ(parametry.przesuniecie, p.przesuniecie) << NazwaSkali(p.skala);
    EXPECT_EQ(parametry.dzielnik, p.dzielnik) << NazwaSkali(p.skala);
  }
}

TEST(Skalowanie, NamesAreTheOptionsWords) {
  // The round trip alone would still pass if both functions changed a word together, so the words
  // are also spelled out below.
  for (const TSkala skala : {TSkala::Brak, TSkala::MinMax, TSkala::ZScore})
    EXPECT_EQ(SkalaZNazwy(NazwaSkali(skala)), skala);
  EXPECT_EQ(NazwaSkali(TSkala::Brak), "none");
  EXPECT_EQ(NazwaSkali(TSkala::MinMax), "minmax");
  EXPECT_EQ(NazwaSkali(TSkala::ZScore), "zscore");
  EXPECT_FALSE(SkalaZNazwy("z-score"));
}

struct SkalowanieImportu : testing::Test {
  KatalogTestowy katalog;

  // Every call overwrites the same two files, and tests compare results of earlier calls
  // afterwards, so a TImport has to keep its own values.
  TImport Import(const std::string& trening, const std::string& test, TSkala skala) {
    TUstawieniaImportu u;
    u.wejscie = katalog.Zapisz("trening.csv", trening);
    u.testowy = katalog.Zapisz("test.csv", test);
    u.skala = skala;
    return PrzygotujImport(u);
  }
};

TEST_F(SkalowanieImportu, ATestOnlyExtremeLeavesTheTrainingPartAlone) {
  const std::string trening = "a,b,klasa\n0,10,x\n2,20,y\n4,40,x\n";
  for (const TSkala skala : {TSkala::MinMax, TSkala::ZScore}) {
    const TImport zwykly = Import(trening, "a,b,klasa\n1,30,x\n", skala);
    const TImport zeSkrajnym = Import(trening, "a,b,klasa\n1,30,x\n1000000,-5e9,y\n", skala);
    EXPECT_EQ(zeSkrajnym.treningowa.wartosci, zwykly.treningowa.wartosci);
    EXPECT_EQ(zeSkrajnym.parametry.przesuniecie, zwykly.parametry.przesuniecie);
    EXPECT_EQ(zeSkrajnym.parametry.dzielnik, zwykly.parametry.dzielnik);
    EXPECT_EQ(Wiersz(zeSkrajnym.testowa, 0), Wiersz(zwykly.testowa, 0));
  }
  // Training column a runs from 0 to 4 and b from 10 to 40, so the offsets are 0 and 10 and the
  // divisors 4 and 30. The test row 8,0 becomes 8 / 4 = 2 and (0 - 10) / 30 = -1/3.
  const TImport minMax = Import(trening, "a,b,klasa\n1,30,x\n8,0,y\n", TSkala::MinMax);
  EXPECT_EQ(Wiersze(minMax.treningowa), (Macierz{{0, 0}, {0.5, 1.0 / 3}, {1, 1}}));
  EXPECT_EQ(Wiersze(minMax.testowa), (Macierz{{0.25, 2.0 / 3}, {2, -1.0 / 3}}));  // test values are not clipped to 0..1
}

TEST_F(SkalowanieImportu, AConstantTrainingColumnKeepsTheTestsDifference) {
  // Column a is 5 throughout training, so its offset is 5 and its divisor 1: the test value 7
  // becomes 2 instead of being divided by a zero deviation.
  const TImport import = Import("a,b,klasa\n5,1,x\n5,2,y\n", "a,b,klasa\n7,1,x\n", TSkala::ZScore);
  EXPECT_EQ(import.treningowa.Wartosci(0)[0], 0);
  EXPECT_EQ(import.treningowa.Wartosci(1)[0], 0);
  EXPECT_EQ(import.testowa.Wartosci(0)[0], 2);
}

TEST_F(SkalowanieImportu, ASplitScalesByTheTrainingPartOnly) {
  // Wide values in a part chosen at random: whatever the seed puts into training sets the scale.
  std::string dane = "a,klasa\n";
  for (int i = 0; i < 30; ++i) dane += std::to_string(i * i) + "," + (i % 2 ? "x" : "y") + "\n";
  TUstawieniaImportu u;
  u.wejscie = katalog.Zapisz("dane.csv", dane);
  u.skala = TSkala::MinMax;
  for (const uint32_t ziarno : {1u, 2u, 3u}) {
    u.ziarno = ziarno;
    const TImport import = PrzygotujImport(u);
    std::vector<double> surowe;  // line n holds (n - 2)^2
    for (const TNumerLinii linia : import.treningowa.linie)
      surowe.push_back(static_cast<double>((linia - 2) * (linia - 2)));
    const auto [minimum, maksimum] = std::minmax_element(surowe.begin(), surowe.end());
    EXPECT_EQ(import.parametry.przesuniecie[0], *minimum);
    EXPECT_EQ(import.parametry.dzielnik[0], *maksimum - *minimum);
  }
}

TEST_F(SkalowanieImportu, TheFileNamesTheScaleAndEveryAttribute) {
  // Training values 1 and 3 have mean 2 and deviation 1, while the constant column b keeps its
  // value 10 as the offset and gets divisor 1.
  const TImport import = Import("dł,b,klasa\n1,10,x\n3,10,y\n", "dł,b,klasa\n2,10,x\n", TSkala::ZScore);
  EXPECT_EQ(TekstSkalowania(import), "zscore\n1\tdł\t2\t1\n2\tb\t10\t1\n");
  EXPECT_EQ(TekstSkalowania(Import("a,klasa\n0.1,x\n", "a,klasa\n1,x\n", TSkala::Brak)), "none\n1\ta\t0\t1\n");
}

}  // namespace
