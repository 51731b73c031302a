/*
 * Runs whole imports and loads the written files back through WczytajPliki, so the importer and
 * the loader are held to the same values, labels and counts. Importuj returns the data it wrote
 * and fills a folder; Wczytane loads that folder, and OczekujWczytania compares the two. Other
 * tests look at the bytes of the files, the numbering of classes, repeatability for a seed, and
 * the stratified split. The last one rebuilds the example tab files from their CSV counterparts.
 * Throughout, tst.tab holds the training part and trn.tab the test part.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "CzytajTabele.h"
#include "FrontEndBezEkranu.h"
#include "Import.h"
#include "KatalogTestowy.h"
#include "TMagazynDanych.h"
#include "WczytajPliki.h"

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string Tresc(const std::string& plik) {
  std::ifstream strumien(plik, std::ios::binary);
  return {std::istreambuf_iterator<char>(strumien), std::istreambuf_iterator<char>()};
}

// The written files loaded as "Analizuj pliki" loads them, and the five statistics it shows.
struct Wczytane {
  // The store and the window are initialised before the constructor body, which already loads into
  // them.
  std::unique_ptr<TMagazynDanych> dane = std::make_unique<TMagazynDanych>();
  FrontEndBezEkranu okno;
  bool wczytane = false;

  // The load happens on construction, so the object must be made after Importuj has filled the
  // folder; a later import does not change it.
  explicit Wczytane(const std::string& folder) {
    okno.UstawTekst(Kontrolka::eBazaWiedzy, folder + "/" + PlikTreningowy);
    okno.UstawTekst(Kontrolka::eBazaTestowa, folder + "/" + PlikTestowy);
    wczytane = WczytajPliki(*dane, okno);
  }
  std::vector<std::string> Statystyki() const {
    std::vector<std::string> teksty;
    // The order is fixed and the tests rely on it: objects, attributes, classes, largest class,
    // smallest class. The texts come from the window, not from the store's counts.
    for (const Kontrolka k : {Kontrolka::lObiektow, Kontrolka::lAtrybutow, Kontrolka::lKlas, Kontrolka::lNajliczniejsza,
                              Kontrolka::lNajmniejsza})
      teksty.push_back(okno.Tekst(k));
    return teksty;
  }
};

// Every value of the part, bit for bit, and every label, as the store holds them.
void OczekujCzesci(const TCzescImportu& czesc, const TWiersze& wiersze, const std::vector<int32_t>& etykiety,
                   int32_t liczba) {
  // The sizes are asserted first because the loops below index by them; a failed assertion leaves
  // only this function.
  ASSERT_EQ(static_cast<std::size_t>(liczba), czesc.Liczba());
  ASSERT_EQ(czesc.wartosci.size(), czesc.Liczba() * czesc.liczbaAtrybutow);
  for (std::size_t w = 0; w < czesc.Liczba(); ++w) {
    for (std::size_t a = 0; a < czesc.liczbaAtrybutow; ++a) {
      // The store numbers objects from 1 and the import from 0, hence w + 1 on one side;
      // attributes start at 0 in both. Comparing bytes tells -0 from 0, which == would take as
      // equal.
      EXPECT_EQ(std::memcmp(&wiersze[w + 1][a], &czesc.Wartosci(w)[a], sizeof(double)), 0)
          << "object " << w + 1 << ", attribute " << a + 1 << ": " << wiersze[w + 1][a] << " for "
          << czesc.Wartosci(w)[a];
    }
    EXPECT_EQ(etykiety[w + 1], czesc.etykiety[w]);
  }
}

void OczekujWczytania(const TImport& import, const Wczytane& wczytane) {
  // Stops here on a failed load, with the window's messages in the output, since the counts below
  // would mean nothing.
  ASSERT_TRUE(wczytane.wczytane) << testing::PrintToString(wczytane.okno.Komunikaty());
  const TMagazynDanych& d = *wczytane.dane;
  EXPECT_EQ(d.LiczbaAtrybutow, static_cast<int32_t>(import.atrybuty.size()));
  EXPECT_EQ(d.LiczbaKlas, static_cast<int32_t>(import.klasy.size()));
  OczekujCzesci(import.treningowa, d.Treningowe, d.KlasyTreningowe, d.LiczbaObiektow);
  OczekujCzesci(import.testowa, d.Testowe, d.KlasyTestowe, d.LiczbaTestowych);
}

struct Obieg : testing::Test {
  KatalogTestowy katalog;
  // Initialised from katalog, which therefore has to be declared first. The folder is only named
  // here; Importuj creates it.
  std::string folder = katalog.Sciezka("wynik");
};

TEST_F(Obieg, AwkwardValuesLoadBitForBitAtEveryScale) {
  const std::string dane =
      "a;b;c;klasa\n"
      "0.1;-0;5e-324;p\n"
      "1e-7;1,7976931348623157e308;2.2250738585072014e-308;q\n"
      "123456789.123456789;\"-1,5\";0.30000000000000004;p\n"
      "7;+2.;.5;q\n"
      "-3E2;0;1;p\n"
      "2;3;4;q\n";
  // No test file is set, so the parts come from a split of the six rows. Semicolons separate the
  // fields, which lets "1,7976931348623157e308" and the quoted "-1,5" be read with decimal commas.
  TUstawieniaImportu u;
  u.wejscie = katalog.Zapisz("dane.csv", dane);
  u.kolumny.pominiete = {"b"};  // its range is beyond a double
  for (const TSkala skala : {TSkala::Brak, TSkala::MinMax, TSkala::ZScore}) {
    u.skala = skala;
    // The same folder is used again, so each round also replaces the files of the one before.
    const TImport import = Importuj(u, folder);
    OczekujWczytania(import, Wczytane(folder));
  }
  // Column b, with the largest double and -0, comes back only for the unscaled pass.
  u.kolumny.pominiete.clear();
  u.skala = TSkala::Brak;
  const TImport import = Importuj(u, folder);
  OczekujWczytania(import, Wczytane(folder));
}

TEST_F(Obieg, TheTabFilesHaveTheLoadersForm) {
  TUstawieniaImportu u;
  u.wejscie = katalog.Zapisz("trening.csv", "x,y,klasa\n1.5,2,b\n-3,4e1,a\n0.25,1e-7,b\n");
  u.testowy = katalog.Zapisz("test.csv", "x,y,klasa\n5,6,a\n");
  Importuj(u, folder);
  // Class b is met first and becomes 1, a becomes 2. Numbers are written anew, not copied: 4e1
  // turns into 40 and 1e-7 into 1e-07.
  EXPECT_EQ(Tresc(folder + "/tst.tab"), "1.5 2 1\n-3 40 2\n0.25 1e-07 1\n");
  EXPECT_EQ(Tresc(folder + "/trn.tab"), "5 6 2\n");
  EXPECT_EQ(Tresc(folder + "/klasy.txt"), "1\tb\n2\ta\n");
  // The first line names the scale; the others give an attribute's number and name, with 0 and 1
  // when nothing is scaled.
  EXPECT_EQ(Tresc(folder + "/skalowanie.txt"), "none\n1\tx\t0\t1\n2\ty\t0\t1\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 4);  // no temporary file left
}

TEST_F(Obieg, ClassesAreNumberedInTheOrderOfTheirFirstTrainingObject) {
  // Numbers as class names, the class column first, an ARFF file.
  TUstawieniaImportu u;
  u.wejscie = katalog.Zapisz("dane.arff",
                             "@relation r\n@attribute k {0,1,2}\n@attribute v numeric\n@data\n"
                             "2,1\n0,2\n2,3\n1,4\n0,5\n1,6\n2,7\n0,8\n1,9\n");
  u.testowy = katalog.Zapisz("test.arff", "@relation r\n@attribute k {0,1,2}\n@attribute v numeric\n@data\n0,1\n2,2\n");
  // The class column comes first in this file, so it has to be named.
  u.kolumny.klasa = "k";
  const TImport import = Importuj(u, folder);
  // The training rows begin with 2, 0, 2, 1, so class "2" gets label 1, "0" gets 2 and "1" gets 3;
  // neither the declared order nor the numeric one counts.
  EXPECT_EQ(import.klasy, (std::vector<std::string>{"2", "0", "1"}));
  EXPECT_EQ(import.treningowa.etykiety, (std::vector<int32_t>{1, 2, 1, 3, 2, 3, 1, 2, 3}));
  EXPECT_EQ(import.testowa.etykiety, (std::vector<int32_t>{2, 1}));
  const Wczytane wczytane(folder);
  OczekujWczytania(import, wczytane);
  EXPECT_EQ(wczytane.Statystyki(), (std::vector<std::string>{"9", "1", "3", "3", "3"}));
}

TEST_F(Obieg, TheSameCommandWritesTheSameFiles) {
  std::string dane = "a,b,klasa\n";
  for (int i = 0; i < 60; ++i) dane += std::to_string(i) + "," + std::to_string(i % 7) + "," + "xyz"[i % 3] + "\n";
  TUstawieniaImportu u;
  u.wejscie = katalog.Zapisz("dane.csv", dane);
  u.skala = TSkala::ZScore;
  const auto pliki = [&](uint32_t ziarno) {
    u.ziarno = ziarno;
    Importuj(u, folder);
    // The scaling file is included because its figures, too, must repeat with the seed.
    return Tresc(folder + "/tst.tab") + Tresc(folder + "/trn.tab") + Tresc(folder + "/skalowanie.txt");
  };
  const std::string pierwsze = pliki(1);
  EXPECT_EQ(pliki(1), pierwsze);
  EXPECT_NE(pliki(2), pierwsze);
}

TEST_F(Obieg, ASplitIsStratifiedAndKeepsTheFilesOrder) {
  TUstawieniaImportu u;
  u.wejscie = std::string(KNN_PRZYKLADY) + "/wine.csv";  // 59, 71 and 48 wines of three classes
  const TImport import = Importuj(u, folder);
  const auto liczby = [](const TCzescImportu& czesc) {
    std::vector<int> ile(3, 0);
    // Labels start at 1, the counters at 0.
    for (const int32_t e : czesc.etykiety) ++ile[e - 1];
    return ile;
  };
  // A third of each class, to the nearest whole object: 59 gives 20, 71 gives 24 and 48 gives 16,
  // leaving 39, 47 and 32.
  EXPECT_EQ(liczby(import.testowa), (std::vector<int>{20, 24, 16}));
  EXPECT_EQ(liczby(import.treningowa), (std::vector<int>{39, 47, 32}));
  // The source line numbers must rise within each part, which shows that drawing the objects did
  // not reorder them.
  EXPECT_TRUE(std::is_sorted(import.treningowa.linie.begin(), import.treningowa.linie.end()));
  EXPECT_TRUE(std::is_sorted(import.testowa.linie.begin(), import.testowa.linie.end()));
  const Wczytane wczytane(folder);
  OczekujWczytania(import, wczytane);
  EXPECT_EQ(wczytane.Statystyki(), (std::vector<std::string>{"118", "13", "3", "47", "32"}));
}

TEST(Przyklady, TheCsvFilesHoldTheTabExamplesRowsInTheirOriginalOrder) {
  // Every third row of the CSV is in trn.tab, the others in tst.tab, labels 1..3 for the classes in order.
  for (const std::string przyklad : {"iris", "wine"}) {
    const std::string folder = std::string(KNN_PRZYKLADY) + "/";
    TUstawieniaImportu u;
    u.wejscie = folder + przyklad + ".csv";
    EXPECT_NO_THROW(CzytajObiekty(u.wejscie, {}, GraniceOkna));
    std::string trening, test;
    std::vector<std::string> klasy;
    CzytajTabele(u.wejscie, [&](const TTabela& tabela, TWierszTabeli& wiersz) {
      const std::vector<std::string>& pola = wiersz.pola;
      // Keeps the names in order of first appearance and ensures that the search for the label
      // below finds one.
      if (std::find(klasy.begin(), klasy.end(), pola.back()) == klasy.end()) klasy.push_back(pola.back());
      std::string linia;
      // The last field is the class and is left out. Fields are joined as text, so the CSV and the
      // tab file must spell each number alike.
      for (std::size_t k = 0; k + 1 < pola.size(); ++k) linia += pola[k] + " ";
      linia += std::to_string(std::find(klasy.begin(), klasy.end(), pola.back()) - klasy.begin() + 1) + "\n";
      ((tabela.liczbaWierszy + 1) % 3 == 0 ? test : trening) += linia;
    });
    EXPECT_EQ(trening, Tresc(folder + przyklad + "/tst.tab")) << przyklad;
    EXPECT_EQ(test, Tresc(folder + przyklad + "/trn.tab")) << przyklad;
    EXPECT_EQ(klasy.size(), 3u);
  }
}

}  // namespace
