/*
 * Checks how WczytajPliki loads a training file and a test file into a TMagazynDanych store and
 * reports the outcome to a recording window. The fixture writes the files, puts their paths into
 * the window's two name fields, empties the journal and runs the load; the tests then compare the
 * store's counts and rows, the journal and the state of the controls. Most tests use the default
 * store with its fixed limits, while two replace it with one built from PojemnoscBezGranic, which
 * takes larger data and words its refusals differently. The last test makes the same journey
 * through TLogikaOkna, which has a store of its own.
 */
#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FrontEndNagrywajacy.h"
#include "KatalogTestowy.h"
#include "OpisBledu.h"
#include "TLogikaOkna.h"
#include "TMagazynDanych.h"
#include "WczytajPliki.h"

namespace {

using Etykiety = std::vector<int32_t>;

// The order here does not matter, since the array is used just to look at final texts; the order
// in which labels change is checked through the journal.
constexpr Kontrolka Statystyki[] = {Kontrolka::lObiektow, Kontrolka::lAtrybutow, Kontrolka::lKlas,
                                    Kontrolka::lNajliczniejsza, Kontrolka::lNajmniejsza};
constexpr Kontrolka PrzyciskiUruchomienia[] = {Kontrolka::Button2, Kontrolka::Button3, Kontrolka::Button4,
                                               Kontrolka::Button5};

// The three-object example: two attributes, classes 1 and 2.
const std::string Przyklad = "0.5 1.25 1\n0.75 1.0 1\n3.0 2.5 2\n";

// What a refused load shows, in order: the message, then the cleared analysis area.
std::vector<std::string> OdmowaIWyczyszczenie(const std::string& komunikat) {
  // The journal is compared with this list as a whole, so a missing, extra or reordered step in
  // the clearing fails the tests that use it.
  return {"komunikat: " + komunikat,
          "tekst lKlas=---",
          "tekst lObiektow=---",
          "tekst lAtrybutow=---",
          "tekst lNajliczniejsza=---",
          "tekst lNajmniejsza=---",
          "wylacz Button2",
          "wylacz Button3",
          "wylacz Button4",
          "wylacz Button5"};
}

// Training data of N = 1: object i has the value i and the label i % 3 + 1.
std::string Obiekty(int liczba) {
  std::string tekst;
  // One space per line makes one attribute. Object 1 gives "1 2" and object 3 gives "3 1"; the
  // text ends with a line break, which some tests cut off or follow with an incomplete object.
  for (int i = 1; i <= liczba; ++i) tekst += std::to_string(i) + " " + std::to_string(i % 3 + 1) + "\n";
  return tekst;
}

struct Wczytywanie : testing::Test {
  KatalogTestowy katalog;
  FrontEndNagrywajacy okno;
  // Held by pointer so that a test can swap in a store of another capacity while the window and
  // the folder stay the same.
  std::unique_ptr<TMagazynDanych> dane = std::make_unique<TMagazynDanych>();

  // Loads the named files with a fresh journal.
  bool WczytajNazwane(const std::string& trening, const std::string& test) {
    okno.UstawTekst(Kontrolka::eBazaWiedzy, trening);
    okno.UstawTekst(Kontrolka::eBazaTestowa, test);
    // Must come after the two names are set and before the load, so that the exact journal
    // comparisons see the load's own effects and nothing from the preparation.
    okno.Dziennik.clear();
    return WczytajPliki(*dane, okno);
  }
  bool Wczytaj(const std::string& trening, const std::string& test) {
    // The same two names are written on each call, so a test can work out the paths in advance and
    // expect them in messages. Training data goes to tst.tab and test data to trn.tab, as in the
    // sample folders used by the last test.
    return WczytajNazwane(katalog.Zapisz("tst.tab", trening), katalog.Zapisz("trn.tab", test));
  }

  Etykiety Treningowe() const {
    // Objects are numbered from 1, so element 0 is skipped. The count decides where the valid
    // labels end: elements past it may still hold labels of an earlier load or of a dropped
    // object.
    return Etykiety(dane->KlasyTreningowe.begin() + 1, dane->KlasyTreningowe.begin() + 1 + dane->LiczbaObiektow);
  }
  Etykiety Testowe() const {
    return Etykiety(dane->KlasyTestowe.begin() + 1, dane->KlasyTestowe.begin() + 1 + dane->LiczbaTestowych);
  }

  void OczekujWyczyszczonegoObszaru() const {
    // The attribute list has no entry in the expected refusal journal, so its emptiness is checked
    // here directly.
    EXPECT_EQ(okno.LiczbaPozycjiAtrybutow(), 0);
    for (const Kontrolka etykieta : Statystyki) EXPECT_EQ(okno.Tekst(etykieta), "---") << NazwaKontrolki(etykieta);
    for (const Kontrolka przycisk : PrzyciskiUruchomienia) {
      EXPECT_FALSE(okno.Wlaczona(przycisk)) << NazwaKontrolki(przycisk);
    }
  }
};

TEST_F(Wczytywanie, ACompletedLoadFillsTheStoreTheAttributeListAndTheStatistics) {
  ASSERT_TRUE(Wczytaj(Przyklad, "1 2 2\n3 4 1\n"));

  EXPECT_EQ(dane->LiczbaAtrybutow, 2);
  EXPECT_EQ(dane->LiczbaObiektow, 3);
  EXPECT_EQ(dane->LiczbaKlas, 2);
  // These two figures are class sizes, not labels: labels 1, 1, 2 give a largest class of 2
  // objects and a smallest of 1.
  EXPECT_EQ(dane->Najliczniejsza, 2);
  EXPECT_EQ(dane->Najmniejsza, 1);
  EXPECT_EQ(dane->LiczbaTestowych, 2);
  EXPECT_EQ(Treningowe(), (Etykiety{1, 1, 2}));
  EXPECT_EQ(Testowe(), (Etykiety{2, 1}));
  // The first index is the object, counted from 1, and the second the attribute, counted from 0.
  EXPECT_EQ(dane->Treningowe[1][0], 0.5);
  EXPECT_EQ(dane->Treningowe[1][1], 1.25);
  EXPECT_EQ(dane->Treningowe[3][0], 3.0);
  EXPECT_EQ(dane->Treningowe[3][1], 2.5);
  EXPECT_EQ(dane->Testowe[2][0], 3.0);
  EXPECT_EQ(dane->Testowe[2][1], 4.0);

  ASSERT_EQ(okno.LiczbaPozycjiAtrybutow(), 2);
  EXPECT_EQ(okno.PodpisAtrybutu(0), "Atrybut 1");
  EXPECT_EQ(okno.PodpisAtrybutu(1), "Atrybut 2");
  EXPECT_TRUE(okno.AtrybutZaznaczony(0));
  EXPECT_TRUE(okno.AtrybutZaznaczony(1));
  // The statistics come before the buttons, so a run is offered only once the figures of the new
  // data are shown.
  EXPECT_EQ(okno.Dziennik, (std::vector<std::string>{"tekst lObiektow=3", "tekst lAtrybutow=2", "tekst lKlas=2",
                                                     "tekst lNajliczniejsza=2", "tekst lNajmniejsza=1", "wlacz Button2",
                                                     "wlacz Button3", "wlacz Button4", "wlacz Button5"}));
}

TEST_F(Wczytywanie, ReadsTheObjectsOfEveryShapeOfFile) {
  // In these cases the attribute count equals the spaces between the first line's tokens, not the
  // tokens: "1  2 3" has three, so an object takes four tokens, 4 becomes the label, and the rest
  // is an incomplete object that is dropped. The end of the file decides about a missing label: "3
  // 4" at the very end is dropped, while "3 4" and a line break is an object with label 0, which
  // counts as a class of its own.
  const struct {
    std::string opis, bajty;
    int32_t atrybuty;
    Etykiety etykiety;
    int32_t klasy, najliczniejsza, najmniejsza;
  } przypadki[] = {
      {"three lines", Przyklad, 2, {1, 1, 2}, 2, 2, 1},
      {"no final line break", "0.5 1.25 1\n0.75 1.0 1\n3.0 2.5 2", 2, {1, 1, 2}, 2, 2, 1},
      {"CR LF, tabs, an object over two lines", "1 2 1\r\n3\t4\r\n2\r\n", 2, {1, 2}, 2, 1, 1},
      {"last object stops before its values", "1 2 1\n3", 2, {1}, 1, 1, 1},
      {"last object's final value ends the file", "1 2 1\n3 4", 2, {1}, 1, 1, 1},
      {"last object has its values and a line break but no label", "1 2 1\n3 4\n", 2, {1, 0}, 2, 1, 1},
      {"blank lines at the end", "1 2 1\n3 4 1\n\n\n", 2, {1, 1}, 1, 2, 2},
      {"byte 26 ends the file",
       "1 2 1\n3 4 2\x1a"
       "5 6 3\n",
       2,
       {1, 2},
       2,
       1,
       1},
      {"1, 01 and +1 are one class", "1 2 1\n3 4 01\n5 6 +1\n", 2, {1, 1, 1}, 1, 3, 3},
      {"$1F and 0x1F are 31", "1 $1F\n2 0x1F\n3 x1f\n", 1, {31, 31, 31}, 1, 3, 3},
      {"classes 1 1 2 3 3 3", "1 1\n1 1\n1 2\n1 3\n1 3\n1 3\n", 1, {1, 1, 2, 3, 3, 3}, 3, 3, 1},
      {"classes are distinct values", "1 1\n1 1\n1 5\n", 1, {1, 1, 5}, 2, 2, 1},
      {"two spaces in the first line add an attribute", "1  2 3\n4 5 6\n", 3, {4}, 1, 1, 1},
      {"only a line break", "\n", 0, {0}, 1, 1, 1},
      {"only white space", " \t \r\n ", 0, {0}, 1, 1, 1},
      {"labels only: a final line break is one more object", "1\n2\n", 0, {1, 2, 0}, 3, 1, 1},
      {"labels only, no final line break", "1\n2", 0, {1, 2}, 2, 1, 1},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    // The test file may be the training file itself.
    const std::string plik = katalog.Zapisz("oba.tab", p.bajty);
    // The store is not rebuilt between cases, so each load must also replace the counts left by
    // the case before it.
    ASSERT_TRUE(WczytajNazwane(plik, plik));
    EXPECT_EQ(dane->LiczbaAtrybutow, p.atrybuty);
    EXPECT_EQ(Treningowe(), p.etykiety);
    EXPECT_EQ(Testowe(), p.etykiety);
    EXPECT_EQ(dane->LiczbaKlas, p.klasy);
    EXPECT_EQ(dane->Najliczniejsza, p.najliczniejsza);
    EXPECT_EQ(dane->Najmniejsza, p.najmniejsza);
    EXPECT_EQ(okno.LiczbaPozycjiAtrybutow(), p.atrybuty);
    EXPECT_TRUE(okno.Komunikaty().empty());
  }
}

TEST_F(Wczytywanie, ObjectsSpreadOverLinesLandInTheirRowsAndOlderRowsStay) {
  ASSERT_TRUE(Wczytaj("1 2 7\n3 4 8\n5 6 9\n", "1 2 7\n"));
  // The first line has two spaces, so objects have two values. The first is -1.5, .5 with label 3;
  // the second collects 2e1 and -0.25 across a blank line and a tab, then the file ends without a
  // label.
  ASSERT_TRUE(Wczytaj("-1.5 .5 3\n\r\n 2e1\t\n-0.25", "1 2 7\n"));
  // Row 2 was written but is not counted, so code that reads the store must go by this count and
  // not by what the rows contain.
  EXPECT_EQ(dane->LiczbaObiektow, 1);
  EXPECT_EQ(dane->Treningowe[1][0], -1.5);
  EXPECT_EQ(dane->Treningowe[1][1], 0.5);
  EXPECT_EQ(dane->KlasyTreningowe[1], 3);
  // The dropped incomplete object wrote its values into row 2; row 3 keeps the first load.
  EXPECT_EQ(dane->Treningowe[2][0], 20.0);
  EXPECT_EQ(dane->Treningowe[2][1], -0.25);
  EXPECT_EQ(dane->Treningowe[3][0], 5.0);
  EXPECT_EQ(dane->KlasyTreningowe[3], 9);
}

// After a completed load, a refused one or one that meets an input error: the message, then the analysis
// area is cleared, so no run button stays enabled on the partial store; the counts are as they were left.
TEST_F(Wczytywanie, EveryRefusalAndInputErrorShowsItsTextThenClearsTheAnalysisArea) {
  std::string stoJedenSpacji = "1";
  // Adds one space per pass, giving 101 attributes, one more than the default store takes.
  for (int i = 0; i < 101; ++i) stoJedenSpacji += " 1";
  std::string dwadziesciaJedenKlas;
  for (int i = 1; i <= 21; ++i) dwadziesciaJedenKlas += "0 " + std::to_string(i) + "\n";

  // The expected counts show how far each load got. An object is counted when its reading begins,
  // so an error in the second one leaves 2, and an error in the first object's label leaves 1
  // object and 0 classes. Where the test file was not reached, its count is still the 3 of the
  // preceding good load. In the case with two spaces, three attributes take 1.5, 2.5 and 3, so 4.5
  // falls where a whole label is needed.
  const struct {
    std::string opis, trening, test, komunikat;
    int32_t atrybuty, obiekty, klasy, testowe;
  } przypadki[] = {
      {"101 spaces", stoJedenSpacji + "\n", Przyklad, "Maksymalna liczba atrybutow wynosi: 100", 0, 3, 2, 3},
      {"attribute counts differ", "1 2 1\n", "1 2 3 1\n",
       "Niezgadza sie liczba atrybutów w bazie wiedzy i bazie testowej.", 0, 0, 1, 3},
      {"21 classes", dwadziesciaJedenKlas, "1 1\n", "Maksymalna liczba klas wynosi: 20", 1, 0, 20, 3},
      {"decimal comma", "1 2 1\n1,5 2 1\n", Przyklad, "Invalid numeric input", 2, 2, 1, 3},
      {"real label", "1 2 1.0\n", Przyklad, "Invalid numeric input", 2, 1, 0, 3},
      {"byte-order mark",
       "\xEF\xBB\xBF"
       "1 2 1\n",
       Przyklad, "Invalid numeric input", 2, 1, 0, 3},
      {"value beyond a double", "1e400 2 1\n", Przyklad, "Invalid numeric input", 2, 1, 0, 3},
      {"two spaces put a real where the label is", "1.5  2.5 3\n4.5 5.5 6\n", Przyklad, "Invalid numeric input", 3, 1,
       0, 3},
      {"label out of range", "1 2 2147483648\n", Przyklad, "Invalid numeric input", 2, 1, 0, 3},
      {"empty training file", "", Przyklad, "List index out of bounds (0)", 0, 0, 0, 3},
      {"bad test value", "1 2 1\n", "1 2 1\n3 x 1\n", "Invalid numeric input", 2, 1, 1, 2},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    // A good load first fills the statistics and enables the buttons, so the clearing has
    // something to undo, and it leaves known counts (2 attributes, 3 objects, 2 classes, 3 test
    // objects) by which leftovers can be recognised.
    ASSERT_TRUE(Wczytaj(Przyklad, Przyklad));
    EXPECT_FALSE(Wczytaj(p.trening, p.test));
    EXPECT_EQ(okno.Dziennik, OdmowaIWyczyszczenie(p.komunikat));
    OczekujWyczyszczonegoObszaru();
    EXPECT_EQ(dane->LiczbaAtrybutow, p.atrybuty);
    EXPECT_EQ(dane->LiczbaObiektow, p.obiekty);
    EXPECT_EQ(dane->LiczbaKlas, p.klasy);
    EXPECT_EQ(dane->LiczbaTestowych, p.testowe);
  }
}

TEST_F(Wczytywanie, AFileThatCannotBeOpenedIsNamedAndClearsTheAnalysisArea) {
  const std::string dobry = katalog.Zapisz("dobry.tab", Przyklad);
  // A missing file, a missing folder on the path and a folder given as the file each have their
  // own text; the last case shows that the test file's name is covered too.
  const struct {
    std::string trening, test, komunikat;
  } przypadki[] = {
      {katalog.Sciezka("brak.tab"), dobry, "File not found"},
      {katalog.Sciezka("brak/tst.tab"), dobry, "Invalid filename"},
      {katalog.Folder().string(), dobry, "File access denied"},
      {dobry, katalog.Sciezka("brak.tab"), "File not found"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.trening + " | " + p.test);
    ASSERT_TRUE(WczytajNazwane(dobry, dobry));
    EXPECT_FALSE(WczytajNazwane(p.trening, p.test));
    EXPECT_EQ(okno.Dziennik, OdmowaIWyczyszczenie(p.komunikat));
    OczekujWyczyszczonegoObszaru();
  }
}

TEST_F(Wczytywanie, TakesAHundredAttributes) {
  std::string sto = "0";
  // Gives the numbers 0 to 100 with 100 spaces between them: attribute index a holds the value a,
  // up to 99, and the final 100 is the label.
  for (int i = 1; i <= 100; ++i) sto.append(" ").append(std::to_string(i));
  ASSERT_TRUE(Wczytaj(sto + "\n", sto + "\n"));
  EXPECT_EQ(dane->LiczbaAtrybutow, 100);
  EXPECT_EQ(dane->Treningowe[1][99], 99.0);
  EXPECT_EQ(dane->KlasyTreningowe[1], 100);
  ASSERT_EQ(okno.LiczbaPozycjiAtrybutow(), 100);
  EXPECT_EQ(okno.PodpisAtrybutu(99), "Atrybut 100");
  EXPECT_TRUE(okno.AtrybutZaznaczony(99));
}

TEST_F(Wczytywanie, TakesAThousandTrainingObjectsAndRefusesOneMore) {
  const Etykiety tysiac = [] {
    Etykiety e;
    // Repeats the label rule of Obiekty, so the two must be changed together.
    for (int i = 1; i <= 1000; ++i) e.push_back(i % 3 + 1);
    return e;
  }();
  std::string bezKonca = Obiekty(1000);
  // Removes the last line break, so that the 1000th label is ended by the end of the file.
  bezKonca.pop_back();
  // An incomplete 1001st object, with its value only, is dropped like any other.
  for (const std::string& trening : {Obiekty(1000), bezKonca, Obiekty(1000) + "1001"}) {
    ASSERT_TRUE(Wczytaj(trening, "5 1\n"));
    EXPECT_EQ(dane->LiczbaObiektow, 1000);
    EXPECT_EQ(Treningowe(), tysiac);
    EXPECT_EQ(dane->Treningowe[1000][0], 1000.0);
    // Among 1 to 1000, the remainder 1 occurs 334 times and the remainders 0 and 2 occur 333 times
    // each, so the smallest class has 333 objects.
    EXPECT_EQ(dane->Najmniejsza, 333);
    EXPECT_EQ(dane->Testowe[1][0], 5.0);
  }

  EXPECT_FALSE(Wczytaj(Obiekty(1001), "5 1\n"));
  EXPECT_EQ(okno.Dziennik, OdmowaIWyczyszczenie("Maksymalna liczba obiektów w bazie treningowej wynosi: 1000"));
  EXPECT_EQ(dane->LiczbaObiektow, 0);
  // The count is back at 0, yet the first 1000 labels are still in the table. Comparing up to
  // end() also requires the table to have exactly 1001 elements, the unused element 0 included.
  EXPECT_EQ(Etykiety(dane->KlasyTreningowe.begin() + 1, dane->KlasyTreningowe.end()), tysiac);

  // An input error inside the object that has no row leaves no count beyond the table.
  EXPECT_FALSE(Wczytaj(Obiekty(1000) + "1001 x\n", "5 1\n"));
  EXPECT_EQ(okno.Dziennik, OdmowaIWyczyszczenie("Invalid numeric input"));
  EXPECT_EQ(dane->LiczbaObiektow, 0);
}

TEST_F(Wczytywanie, TakesNineHundredNinetyNineTestObjectsAndRefusesAThousand) {
  // The second text adds an object with a value but no label; it is dropped, so it does not count
  // towards the limit.
  for (const std::string& test : {Obiekty(999), Obiekty(999) + "1000"}) {
    ASSERT_TRUE(Wczytaj("0.5 1\n", test));
    EXPECT_EQ(dane->LiczbaTestowych, 999);
    EXPECT_EQ(dane->KlasyTestowe[999], 1);
  }
  EXPECT_FALSE(Wczytaj("0.5 1\n", Obiekty(1000)));
  EXPECT_EQ(okno.Dziennik, OdmowaIWyczyszczenie("Zbyt duża liczba obiektów."));
  OczekujWyczyszczonegoObszaru();
  EXPECT_EQ(dane->LiczbaTestowych, 0);
  // The training data was complete before the test file was refused, so its count stays.
  EXPECT_EQ(dane->LiczbaObiektow, 1);
  EXPECT_EQ(dane->Testowe[1000][0], 1000.0);  // the 1000th object had a row
}

// What the window refuses in every way at once: 1001 training objects of 130 attributes in 30 classes,
// 1000 test objects. Attribute a of object i is i + a / 1000.
std::string ZaDuzyZbior(int liczba) {
  std::string tekst;
  for (int i = 1; i <= liczba; ++i) {
    // Adding 1000 and cutting off the first digit pads the attribute number to three places:
    // object 2, attribute 7 becomes "2.007". The space after each value gives 130 spaces per line,
    // hence 130 attributes.
    for (int a = 0; a < 130; ++a) tekst += std::to_string(i) + "." + std::to_string(1000 + a).substr(1) + " ";
    tekst += std::to_string(i % 30 + 1) + "\n";
  }
  return tekst;
}

TEST_F(Wczytywanie, AStoreSizedToItsDataTakesWhatTheWindowRefusesInRowsOfExactlyItsAttributes) {
  const std::string trening = ZaDuzyZbior(1001), test = ZaDuzyZbior(1000);
  // Shows that the default store refuses this data, so the success below is due to the other
  // capacity alone.
  ASSERT_FALSE(Wczytaj(trening, test));
  dane = std::make_unique<TMagazynDanych>(PojemnoscBezGranic);
  ASSERT_TRUE(Wczytaj(trening, test)) << testing::PrintToString(okno.Komunikaty());
  EXPECT_EQ(dane->LiczbaAtrybutow, 130);
  EXPECT_EQ(dane->LiczbaObiektow, 1001);
  EXPECT_EQ(dane->LiczbaTestowych, 1000);
  EXPECT_EQ(dane->LiczbaKlas, 30);
  // 1001 is 33 times 30 plus 11, so eleven classes have 34 objects and the other nineteen have 33.
  EXPECT_EQ(dane->Najliczniejsza, 34);
  EXPECT_EQ(dane->Najmniejsza, 33);
  EXPECT_EQ(okno.Tekst(Kontrolka::lKlas), "30");
  EXPECT_EQ(dane->Treningowe.Dlugosc(), 130);
  EXPECT_EQ(dane->Treningowe.Wiersze(), 1001);
  EXPECT_EQ(dane->Testowe.Wiersze(), 1000);
  // One more than the objects, because labels start at index 1; Wiersze, in contrast, gives the
  // number of objects.
  EXPECT_EQ(dane->KlasyTreningowe.size(), 1002u);
  // An exact comparison: the number read from the text must be the same double as the literal,
  // with no rounding difference.
  EXPECT_EQ(dane->Treningowe[1001][129], 1001.129);
  EXPECT_EQ(dane->Treningowe[2][0], 2.0);
  EXPECT_EQ(dane->Testowe[1000][1], 1000.001);
  EXPECT_EQ(dane->KlasyTreningowe[1001], 1001 % 30 + 1);
  EXPECT_EQ(dane->KlasyTestowe[1000], 1000 % 30 + 1);

  // Objects of a label alone are rows of no values, and count.
  ASSERT_TRUE(Wczytaj("2\n1\n2\n", "1\n"));
  EXPECT_EQ(Treningowe(), (Etykiety{2, 1, 2, 0}));  // the line break at the end reads as a last label
  EXPECT_EQ(Testowe(), (Etykiety{1, 0}));

  // Within the window's limits both stores load the same.
  ASSERT_TRUE(Wczytaj(Przyklad, "1 2 2\n3 4 1\n"));
  const auto dziennik = okno.Dziennik;
  // The table shrinks with the data: it had 1001 rows after the large load and has 3 now.
  EXPECT_EQ(dane->Treningowe.Wiersze(), 3);
  dane = std::make_unique<TMagazynDanych>();
  ASSERT_TRUE(Wczytaj(Przyklad, "1 2 2\n3 4 1\n"));
  EXPECT_EQ(okno.Dziennik, dziennik);
}

TEST_F(Wczytywanie, AStoreSizedToItsDataNamesTheFileTheLineAndTheCauseOfARefusal) {
  dane = std::make_unique<TMagazynDanych>(PojemnoscBezGranic);
  // These are the paths Wczytaj will write to, needed beforehand because the expected messages
  // contain them.
  const std::string trening = katalog.Sciezka("tst.tab"), test = katalog.Sciezka("trn.tab");
  std::string zaDuzoAtrybutow = "1", zaDuzoKlas;
  for (int i = 0; i < 65537; ++i) zaDuzoAtrybutow += " 1";
  for (int i = 1; i <= 65537; ++i) zaDuzoKlas += "0 " + std::to_string(i) + "\n";
  const struct {
    std::string opis, trening, test, komunikat;
  } przypadki[] = {
      {"decimal comma", "1 2 1\n1,5 2 1\n", Przyklad, trening + ", line 2: \"1,5\" is not a number"},
      {"real label", "1 2 1\n\n4 5 1.0\n", Przyklad,
       trening + ", line 3: \"1.0\" is not a class label (a whole number within 32 bits)"},
      {"bad test value", "1 2 1\n", "1 2 1\n3 x 1\n", test + ", line 2: \"x\" is not a number"},
      {"attribute counts differ", "1 2 1\n", "1 2 3 1\n",
       test + ", line 1: 3 attributes, and the training file " + trening + " has 2"},
      {"empty training file", "", Przyklad,
       trening + ": no complete object (its attribute values and its class label)"},
      {"65537 attributes", zaDuzoAtrybutow + "\n", Przyklad, trening + ", line 1: more than 65536 attributes"},
      {"65537 classes", zaDuzoKlas, "1 1\n", trening + ", line 65537: the label 65537 makes more than 65536 classes"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    ASSERT_TRUE(Wczytaj(Przyklad, Przyklad));
    EXPECT_FALSE(Wczytaj(p.trening, p.test));
    EXPECT_EQ(okno.Dziennik, OdmowaIWyczyszczenie(p.komunikat));
    OczekujWyczyszczonegoObszaru();
  }
  const std::string dobry = katalog.Zapisz("dobry.tab", Przyklad);
  EXPECT_FALSE(WczytajNazwane(katalog.Sciezka("brak.tab"), dobry));
  // The reason is taken from OpisBledu instead of being spelled out, so the test does not depend
  // on one fixed wording of the system error.
  EXPECT_EQ(okno.Dziennik, OdmowaIWyczyszczenie(katalog.Sciezka("brak.tab") + ": " + OpisBledu(ENOENT)));
  EXPECT_FALSE(WczytajNazwane(dobry, katalog.Folder().string()));
  EXPECT_EQ(okno.Dziennik, OdmowaIWyczyszczenie(katalog.Folder().string() + ": not a regular file"));
}

TEST_F(Wczytywanie, TheLoadButtonAndClearingWorkThroughTheWindowLogic) {
  // The logic loads into its own store, Dane; the fixture's store takes no part in this test.
  TLogikaOkna logika(okno);
  // Wine has to stay last, because the checks after the loop read the store it leaves behind.
  const struct {
    std::string folder;
    int32_t atrybuty, obiekty, klasy, najliczniejsza, najmniejsza, testowe;
  } przyklady[] = {
      {"iris", 4, 100, 3, 34, 33, 50},
      {"wine", 13, 119, 3, 47, 32, 59},
  };
  for (const auto& p : przyklady) {
    SCOPED_TRACE(p.folder);
    // KNN_PRZYKLADY must expand to the path of the folder that holds the iris and wine samples.
    const std::string folder = std::string(KNN_PRZYKLADY) + "/" + p.folder + "/";
    okno.UstawTekst(Kontrolka::eBazaWiedzy, folder + "tst.tab");
    okno.UstawTekst(Kontrolka::eBazaTestowa, folder + "trn.tab");
    logika.Button1Click();
    EXPECT_TRUE(okno.Komunikaty().empty());
    EXPECT_EQ(logika.Dane.LiczbaAtrybutow, p.atrybuty);
    EXPECT_EQ(logika.Dane.LiczbaObiektow, p.obiekty);
    EXPECT_EQ(logika.Dane.LiczbaKlas, p.klasy);
    EXPECT_EQ(logika.Dane.Najliczniejsza, p.najliczniejsza);
    EXPECT_EQ(logika.Dane.Najmniejsza, p.najmniejsza);
    EXPECT_EQ(logika.Dane.LiczbaTestowych, p.testowe);
    EXPECT_EQ(okno.Tekst(Kontrolka::lObiektow), std::to_string(p.obiekty));
    for (const Kontrolka przycisk : PrzyciskiUruchomienia) EXPECT_TRUE(okno.Wlaczona(przycisk));
  }
  // Index 12 is the last of wine's 13 attributes, so this also shows that the row was filled to
  // its end.
  EXPECT_EQ(logika.Dane.Treningowe[1][12], 1065.0);  // wine's first object, as written in the source

  okno.Dziennik.clear();
  logika.WyczyscAnalize();
  std::vector<std::string> wyczyszczenie = OdmowaIWyczyszczenie("");
  // Clearing on request shows no message, so the first entry is removed and the remaining steps
  // must be the same as after a refusal.
  wyczyszczenie.erase(wyczyszczenie.begin());
  EXPECT_EQ(okno.Dziennik, wyczyszczenie);
  OczekujWyczyszczonegoObszaru();
  EXPECT_EQ(logika.Dane.LiczbaObiektow, 119);  // the store is left as it was
}

}  // namespace
