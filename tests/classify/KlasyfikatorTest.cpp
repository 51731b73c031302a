#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Arytmetyka.h"
#include "FrontEndNagrywajacy.h"
#include "Klasyfikator.h"
#include "LicznikPrzydzialow.h"
#include "MagazynTestowy.h"
#include "Odleglosci.h"

namespace {

using Linie = std::vector<std::string>;

// Two classes of two objects each, and three test objects, the third of them between the classes.
std::unique_ptr<TMagazynDanych> PrzykladZDwiemaKlasami() {
  return ZbudujMagazyn(2, {{{0, 0}, 1}, {{1, 0}, 1}, {{5, 5}, 2}, {{6, 5}, 2}},
                       {{{1, 1}, 1}, {{5, 4}, 2}, {{3, 3}, 1}});
}

struct PrzypadekPrzykladu {
  TFunkcjaOdleglosci miara;
  int32_t K;
  MaskaAtrybutow maska;
  std::string separator;
  double dokladnosc;
  Linie log;
};

TEST(Klasyfikator, TheTwoClassExampleLogsEachObjectAndTheTotals) {
  const PrzypadekPrzykladu przypadki[] = {
      // Sums 3 | 73, 73 | 3, 31 | 21: the third object goes to class 2, wrongly.
      {OdlegloscKartezjanska,
       2,
       "11",
       ".",
       2.0 / 3,
       {"Badanie obiektu: 1", "   Sklasyfikowano do klasy: 1 (Poprawna: 1)", "Badanie obiektu: 2",
        "   Sklasyfikowano do klasy: 2 (Poprawna: 2)", "Badanie obiektu: 3",
        "   Sklasyfikowano do klasy: 2 (Poprawna: 1)", "", "Liczba obiektów przetworzonych: 3", "",
        "Total accuracy=0.6667", "Total coverage=1.0000"}},
      // Sums 3 | 17, 17 | 3, 11 | 9; the decimal separator is the user's.
      {OdlegloscMiejska,
       2,
       "11",
       ",",
       2.0 / 3,
       {"Badanie obiektu: 1", "   Sklasyfikowano do klasy: 1 (Poprawna: 1)", "Badanie obiektu: 2",
        "   Sklasyfikowano do klasy: 2 (Poprawna: 2)", "Badanie obiektu: 3",
        "   Sklasyfikowano do klasy: 2 (Poprawna: 1)", "", "Liczba obiektów przetworzonych: 3", "",
        "Total accuracy=0,6667", "Total coverage=1,0000"}},
      // The first attribute alone: the third object has sums 4 | 4, and the tie goes to class 1.
      {OdlegloscKartezjanska,
       1,
       "10",
       ".",
       1,
       {"Badanie obiektu: 1", "   Sklasyfikowano do klasy: 1 (Poprawna: 1)", "Badanie obiektu: 2",
        "   Sklasyfikowano do klasy: 2 (Poprawna: 2)", "Badanie obiektu: 3",
        "   Sklasyfikowano do klasy: 1 (Poprawna: 1)", "", "Liczba obiektów przetworzonych: 3", "",
        "Total accuracy=1.0000", "Total coverage=1.0000"}},
  };
  const auto dane = PrzykladZDwiemaKlasami();
  for (const auto& p : przypadki) {
    SCOPED_TRACE("K=" + std::to_string(p.K) + " maska " + p.maska);
    FrontEndNagrywajacy okno(p.separator);
    EXPECT_EQ(Klasyfikuj(*dane, p.miara, p.K, p.maska, true, okno), p.dokladnosc);
    EXPECT_EQ(okno.LinieLogu(), p.log);
  }
}

TEST(Klasyfikator, WithLogujOffAVerboseCallLogsOnlyTheTotals) {
  const auto dane = PrzykladZDwiemaKlasami();
  FrontEndNagrywajacy okno;
  okno.UstawLoguj(false);
  EXPECT_EQ(Klasyfikuj(*dane, OdlegloscKartezjanska, 2, "11", true, okno), 2.0 / 3);
  EXPECT_EQ(okno.LinieLogu(),
            (Linie{"", "Liczba obiektów przetworzonych: 3", "", "Total accuracy=0.6667", "Total coverage=1.0000"}));
}

TEST(Klasyfikator, WithoutTestObjectsTheAccuracyIsZero) {
  const auto dane = ZbudujMagazyn(1, {{{0}, 1}, {{1}, 2}}, {});
  FrontEndNagrywajacy okno;
  EXPECT_EQ(Klasyfikuj(*dane, OdlegloscKartezjanska, 1, "1", true, okno), 0);
  EXPECT_EQ(okno.LinieLogu(),
            (Linie{"", "Liczba obiektów przetworzonych: 0", "", "Total accuracy=0.0000", "Total coverage=1.0000"}));
}

// The predicted classes of a verbose log, with the stated ones: {"3", "5"} for "...klasy: 3 (Poprawna: 5)".
std::vector<std::pair<std::string, std::string>> Przewidziane(const Linie& log) {
  const std::string przed = "   Sklasyfikowano do klasy: ", srodek = " (Poprawna: ";
  std::vector<std::pair<std::string, std::string>> klasy;
  for (const std::string& linia : log) {
    if (linia.rfind(przed, 0) != 0) continue;
    const auto poSrodku = linia.find(srodek);
    klasy.emplace_back(linia.substr(przed.size(), poSrodku - przed.size()),
                       linia.substr(poSrodku + srodek.size(), linia.size() - poSrodku - srodek.size() - 1));
  }
  return klasy;
}

TEST(Klasyfikator, ClassNumbersRunFromOneToTheNumberOfDistinctLabels) {
  // Labels 1, 2 and 5 make three classes: class 3 has no object and keeps the sum 0, so it wins
  // every object, and the objects labelled 5 take no part, near as they are.
  const auto dane = ZbudujMagazyn(1, {{{10}, 1}, {{20}, 2}, {{0}, 5}, {{11}, 1}}, {{{0}, 3}, {{0}, 5}, {{1}, 1}});
  FrontEndNagrywajacy okno;
  EXPECT_EQ(Klasyfikuj(*dane, OdlegloscMiejska, 1, "1", true, okno), 1.0 / 3);
  using Para = std::pair<std::string, std::string>;
  EXPECT_EQ(Przewidziane(okno.LinieLogu()), (std::vector<Para>{{"3", "3"}, {"3", "5"}, {"3", "1"}}));
}

TEST(Klasyfikator, AMaskOfZerosPutsEveryObjectInClassOne) {
  const auto dane = PrzykladZDwiemaKlasami();
  FrontEndNagrywajacy okno;
  EXPECT_EQ(Klasyfikuj(*dane, OdlegloscMiejska, 2, "00", true, okno), 2.0 / 3);
  using Para = std::pair<std::string, std::string>;
  EXPECT_EQ(Przewidziane(okno.LinieLogu()), (std::vector<Para>{{"1", "1"}, {"1", "2"}, {"1", "1"}}));
}

struct PrzypadekGraniczny {
  std::string opis;
  std::unique_ptr<TMagazynDanych> dane;
  TFunkcjaOdleglosci miara;
  int32_t K;
  double dokladnosc;
};

std::unique_ptr<TMagazynDanych> JednaKlasa(int32_t liczba) {
  std::vector<ObiektTestowy> treningowe;
  for (int32_t j = 1; j <= liczba; ++j) treningowe.push_back({{static_cast<double>(j)}, 1});
  return ZbudujMagazyn(1, treningowe, {{{0}, 1}, {{0}, 2}});
}

std::unique_ptr<TMagazynDanych> KlasyOdJedenDo(int32_t ostatnia) {
  std::vector<ObiektTestowy> treningowe;
  for (int32_t c = 1; c <= ostatnia; ++c) treningowe.push_back({{static_cast<double>(c)}, c});
  return ZbudujMagazyn(1, treningowe, {{{static_cast<double>(ostatnia)}, MaksKlas}});
}

TEST(Klasyfikator, EdgesOfTheClassesAndOfK) {
  PrzypadekGraniczny przypadki[] = {
      // The measure decides: squares give 81 | 50, differences 9 | 10.
      {"kartezjanska", ZbudujMagazyn(1, {{{0}, 1}, {{9}, 1}, {{5}, 2}, {{-5}, 2}}, {{{0}, 2}}), OdlegloscKartezjanska,
       2, 1},
      {"miejska", ZbudujMagazyn(1, {{{0}, 1}, {{9}, 1}, {{5}, 2}, {{-5}, 2}}, {{{0}, 2}}), OdlegloscMiejska, 2, 0},
      // No training class: class 1 is predicted, yet no class tallies the hit.
      {"bez klas", ZbudujMagazyn(1, {}, {{{0}, 1}}), OdlegloscMiejska, 1, 0},
      // A single class asked for more neighbours than a list holds.
      {"K ponad 500", JednaKlasa(600), OdlegloscMiejska, 600, 0.5},
      // Classes past the tables take no part: the test object lies on class 21 and goes to class 20.
      {"21 klas", KlasyOdJedenDo(MaksKlas + 1), OdlegloscMiejska, 1, 1},
      // K below 1 keeps no distance: every sum is 0 and class 1 takes all.
      {"K zero", PrzykladZDwiemaKlasami(), OdlegloscKartezjanska, 0, 2.0 / 3},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    FrontEndNagrywajacy okno;
    EXPECT_EQ(Klasyfikuj(*p.dane, p.miara, p.K, "1", false, okno), p.dokladnosc);
  }
}

// Whether class 1, with the given distances in training order, beats or ties a class 2 whose kept
// distances sum to exactly `suma2`. The distances are the training values seen from the test value 0.
bool Klasa1Wygrywa(const std::vector<double>& odleglosci, int32_t K, double suma2) {
  std::vector<ObiektTestowy> treningowe;
  for (double d : odleglosci) treningowe.push_back({{d}, 1});
  treningowe.push_back({{suma2}, 2});
  for (int32_t i = 1; i < K; ++i) treningowe.push_back({{0}, 2});
  const auto dane = ZbudujMagazyn(1, treningowe, {{{0}, 1}});
  FrontEndNagrywajacy okno;
  return Klasyfikuj(*dane, OdlegloscMiejska, K, "1", false, okno) == 1;
}

// The class sum exactly: it ties with `suma` and loses to the next double below.
void OczekujSumy(const std::vector<double>& odleglosci, int32_t K, double suma) {
  EXPECT_TRUE(Klasa1Wygrywa(odleglosci, K, suma));
  EXPECT_FALSE(Klasa1Wygrywa(odleglosci, K, std::nextafter(suma, 0.0)));
}

TEST(Klasyfikator, EachClassKeepsItsKNearestAndASumUpdatedInPlace) {
  const double dwaDo50 = std::ldexp(1.0, 50), dwaDo60 = std::ldexp(1.0, 60), dwaDo100 = std::ldexp(1.0, 100),
               dwaDo1022 = std::ldexp(1.0, 1022);
  const struct {
    std::vector<double> odleglosci;
    int32_t K;
    double suma;
  } przypadki[] = {
      {{5, 3, 1}, 2, 4},  // 1 replaces 5: 8 + 1 - 5
      {{5, 3, 5}, 2, 8},  // an equal distance does not replace
      {{4, 4, 2}, 2, 6},  // 2 replaces one 4
      {{3, 3, 3, 1, 1}, 2, 2},
      {{7, 1, 2, 3}, 4, 13},  // K equal to the class size sums all
      // 1 + 2^-53 + 2^-66 rounds to 64 bits as 1 + 2^-53, then to double as a tie, to 1 (plain double
      // arithmetic would give 1 + 2^-52).
      {{1, std::ldexp(1.0, -53) + std::ldexp(1.0, -66)}, 2, 1},
      // 2^60 + 1 is stored as 2^60, then 3 replaces 2^60: 2^60 + 3 - 2^60 = 3 in place, though the
      // kept distances 1 and 3 add up to 4 (and plain double arithmetic would give 0).
      {{dwaDo60, 1, 3}, 2, 3},
      // The addition first: 2^100 + 2^50 + 1 keeps no room for the 1, so 1 replacing 2^100 leaves 2^50
      // (subtracting first would leave 2^50 + 1).
      {{dwaDo100, dwaDo50, 1}, 2, dwaDo50},
      // 2^1023 + 2^1022 + 1.5 * 2^1022 passes the double range only on the way to 1.25 * 2^1023: no
      // overflow (plain double arithmetic would end at infinity).
      {{2 * dwaDo1022, dwaDo1022, 1.5 * dwaDo1022}, 2, 2.5 * dwaDo1022},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(testing::PrintToString(p.odleglosci));
    OczekujSumy(p.odleglosci, p.K, p.suma);
  }
}

TEST(Klasyfikator, AClassSumBeyondTheDoubleRangeIsAFloatingPointOverflow) {
  const struct {
    std::string opis;
    std::unique_ptr<TMagazynDanych> dane;
    TFunkcjaOdleglosci miara;
  } przypadki[] = {
      // Both distances fit, their sum does not.
      {"suma klasy", ZbudujMagazyn(1, {{{1e308}, 1}, {{1.5e308}, 1}}, {{{0}, 1}}), OdlegloscMiejska},
      // A distance is computed before its object's label is looked at.
      {"odleglosc", ZbudujMagazyn(1, {{{0}, 1}, {{2e154}, 7}}, {{{0}, 1}}), OdlegloscKartezjanska},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    FrontEndNagrywajacy okno;
    try {
      Klasyfikuj(*p.dane, p.miara, 2, "1", true, okno);
      ADD_FAILURE() << "no overflow";
    } catch (const BladWykonania& blad) {
      EXPECT_STREQ(blad.what(), "Floating point overflow");
    }
    // The lines already written stay.
    EXPECT_EQ(okno.LinieLogu(), Linie{"Badanie obiektu: 1"});
  }
}

TEST(Klasyfikator, PredictsWhatExtendedPrecisionGivesWherePlainDoublesDisagree) {
  // Squared distances from (0, 0) to (0.1, 0.8) and to (0.4, 0.7), both 0.65 on paper.
  const auto kwadrat = [](double x) { return static_cast<long double>(x) * x; };
  const double rozszerzona1 = Zapisz(Zapisz(kwadrat(0.1)) + kwadrat(0.8));
  const double rozszerzona2 = Zapisz(Zapisz(kwadrat(0.4)) + kwadrat(0.7));
  EXPECT_EQ(rozszerzona1, rozszerzona2);                    // a tie: class 1
  EXPECT_GT(0.1 * 0.1 + 0.8 * 0.8, 0.4 * 0.4 + 0.7 * 0.7);  // plain doubles: class 2
  FrontEndNagrywajacy okno;
  const auto kwadraty = ZbudujMagazyn(2, {{{0.1, 0.8}, 1}, {{0.4, 0.7}, 2}}, {{{0, 0}, 1}});
  EXPECT_EQ(Klasyfikuj(*kwadraty, OdlegloscKartezjanska, 1, "11", false, okno), 1);

  // Class 1 keeps 0.1 and 0.6, then 0.4 replaces 0.6; class 2 keeps 0.2 and 0.3.
  const double wMiejscu = Zapisz(static_cast<long double>(Zapisz(static_cast<long double>(0.1) + 0.6)) + 0.4 - 0.6);
  EXPECT_EQ(wMiejscu, 0.2 + 0.3);               // a tie: class 1
  EXPECT_GT(0.1 + 0.6 + 0.4 - 0.6, 0.2 + 0.3);  // plain doubles: class 2
  const auto sumy = ZbudujMagazyn(1, {{{0.1}, 1}, {{0.6}, 1}, {{0.4}, 1}, {{0.2}, 2}, {{0.3}, 2}}, {{{0}, 1}});
  EXPECT_EQ(Klasyfikuj(*sumy, OdlegloscMiejska, 2, "1", false, okno), 1);
}

// A front end that counts the reads a quiet call must not make.
class FrontEndLiczacy : public FrontEndNagrywajacy {
 public:
  mutable int odczyty = 0;
  bool LogujZaznaczone() const override {
    ++odczyty;
    return FrontEndNagrywajacy::LogujZaznaczone();
  }
  std::string SeparatorDziesietny() const override {
    ++odczyty;
    return FrontEndNagrywajacy::SeparatorDziesietny();
  }
};

// Decimals with one digit, so that distances tie often; labels 1 to 3 and one stray 7.
std::unique_ptr<TMagazynDanych> ZbiorLosowy() {
  uint32_t ziarno = 12345;
  const auto losuj = [&ziarno](uint32_t zakres) {
    ziarno = ziarno * 1103515245u + 12345u;
    return (ziarno >> 16) % zakres;
  };
  const auto obiekty = [&](int liczba) {
    std::vector<ObiektTestowy> wynik;
    for (int i = 0; i < liczba; ++i) {
      std::vector<double> wartosci;
      for (int a = 0; a < 3; ++a) wartosci.push_back(losuj(21) / 10.0);
      wynik.push_back({wartosci, static_cast<int32_t>(losuj(3) + 1)});
    }
    return wynik;
  };
  auto treningowe = obiekty(40);
  treningowe[7].klasa = 7;
  return ZbudujMagazyn(3, treningowe, obiekty(25));
}

TEST(Klasyfikator, AQuietCallReturnsTheVerboseResultAndTouchesNothing) {
  const auto dane = ZbiorLosowy();
  for (const auto& miara : MiaryOdleglosci) {
    for (int32_t K : {1, 2, 3, 5}) {
      for (const MaskaAtrybutow maska : {"111", "101", "010"}) {
        SCOPED_TRACE(std::string(miara.podpis) + " K=" + std::to_string(K) + " maska " + maska);
        FrontEndNagrywajacy glosne;
        const double dokladnosc = Klasyfikuj(*dane, miara.funkcja, K, maska, true, glosne);
        int trafienia = 0;
        for (const auto& [przewidziana, poprawna] : Przewidziane(glosne.LinieLogu()))
          trafienia += przewidziana == poprawna;
        EXPECT_EQ(dokladnosc, trafienia / 25.0);

        FrontEndLiczacy ciche;
        const int64_t przydzialyPrzed = LiczbaPrzydzialow();
        const double cicha = Klasyfikuj(*dane, miara.funkcja, K, maska, false, ciche);
        EXPECT_EQ(LiczbaPrzydzialow(), przydzialyPrzed);
        EXPECT_EQ(cicha, dokladnosc);
        EXPECT_EQ(ciche.odczyty, 0);
        EXPECT_TRUE(ciche.LinieLogu().empty());
        EXPECT_TRUE(ciche.Dziennik.empty());
      }
    }
  }
}

}  // namespace
