#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "KatalogTestowy.h"
#include "ProcesTestowy.h"

namespace {

using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::Matcher;
using Linie_ = std::vector<std::string>;

// Two attributes, two classes of three: every command gives different results for different masks
// and K (accuracies worked out by hand from the per-class sums of squared differences).
const std::string TreningPrzykladu = "3 1 1\n7 3 1\n6 7 1\n9 8 2\n5 2 2\n4 4 2\n";
// Object (8, 6) of class 1 shows the arithmetic. Its squared distances are 50, 10, 5 to class 1
// and 5, 25, 20 to class 2, and the sums of the K smallest in each class are compared. K=1 ties at
// 5 and class 1 is taken, K=2 gives 15 against 25 and again class 1, K=3 gives 65 against 50 and
// so class 2, which is wrong.
const std::string TestPrzykladu = "8 6 1\n1 2 2\n8 9 1\n0 7 2\n";
// These lines come before anything a run writes. Some tests cut the output by the size of this
// list and others by a plain 5, so both must change together.
const Linie_ Statystyki = {"Liczba obiektów: 6", "Liczba atrybutów: 2", "Liczba klas: 2", "Największa klasa: 3",
                           "Najmniejsza klasa: 3"};
// Stands for the working-time line, whose value varies.
const std::string CzasPracy = "Czas pracy: *";
// The sweep over K with every attribute.
const Linie_ PrzegladK = {"K=1   Total accuracy=0.5000",
                          "K=2   Total accuracy=0.7500",
                          "K=3   Total accuracy=0.0000",
                          "",
                          "Optymalne:",
                          "Atrybuty=11    K=2   Total accuracy=0.7500",
                          "",
                          CzasPracy};

// katalog has to stay the first member: the initialisers below it call it, and members are
// initialised in the order of their declaration.
struct KnnBatch : testing::Test {
  KatalogTestowy katalog;
  // The training data go to tst.tab and the test data to trn.tab, the same way round as in the
  // iris example. The program tells them apart by their position on the command line, training
  // first.
  std::string trening = katalog.Zapisz("tst.tab", TreningPrzykladu);
  std::string test = katalog.Zapisz("trn.tab", TestPrzykladu);

  // The program's path goes first and the caller's arguments follow unchanged, so a test can also
  // leave the data files out. The locale is "C" unless a test asks for another, which keeps the
  // decimal point a '.' in the expected lines.
  static TWynikProcesu Wsad(const Linie_& argumenty, const std::string& lcAll = "C") {
    TUruchomienie u;
    u.argumenty = {KNN_BATCH};
    u.argumenty.insert(u.argumenty.end(), argumenty.begin(), argumenty.end());
    u.lcAll = lcAll;
    return Uruchom(u);
  }
  // Puts the options after the two example files. Tests that need an option before the files, or
  // other files, call Wsad directly.
  TWynikProcesu NaPrzykladzie(const Linie_& opcje, const std::string& lcAll = "C") const {
    Linie_ argumenty = {trening, test};
    argumenty.insert(argumenty.end(), opcje.begin(), opcje.end());
    return Wsad(argumenty, lcAll);
  }
};

// Works on its own copy and replaces each '.' in it. That suits the log lines here, whose only
// dots are decimal points; the CzasPracy placeholder has none, so it comes back unchanged and
// Oczekiwane still recognises it.
std::string ZSeparatorem(std::string linia, char separator) {
  std::replace(linia.begin(), linia.end(), '.', separator);
  return linia;
}

// Exact lines, but the working time only by its form.
std::vector<Matcher<std::string>> Oczekiwane(const Linie_& linie, char separator = '.') {
  // A '.' has to be escaped or the pattern would accept any character in its place; a comma stands
  // for itself.
  const std::string s = separator == '.' ? "\\." : std::string(1, separator);
  std::vector<Matcher<std::string>> wzorce;
  for (const std::string& linia : linie) {
    // The placeholder is recognised by its whole text and gives a pattern in which hours and
    // minutes are optional, so both "Czas pracy: 0.02 s." and "Czas pracy: 2 min. 5.07 s." match.
    // Other lines must be equal to the last space.
    if (linia == CzasPracy)
      wzorce.push_back(
          testing::MatchesRegex("Czas pracy: ([0-9]+ godz\\. )?([0-9]+ min\\. )?[0-9]+" + s + "[0-9]{2} s\\."));
    else
      wzorce.push_back(testing::Eq(linia));
  }
  // There is one matcher per expected line, so ElementsAreArray also fails on a missing or an
  // extra line.
  return wzorce;
}

// The first list is taken by value, so the shared Statystyki is not changed by the append.
Linie_ Razem(Linie_ a, const Linie_& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Without --run the program ends after the load: no accuracy and no working-time line may follow.
// The class sizes 34 and 33 fit 100 objects in three classes as 34 + 33 + 33.
TEST(KnnBatchPrzyklady, IrisStatisticsAreTheFiveLinesOfTheLoad) {
  TUruchomienie u;
  u.argumenty = {KNN_BATCH, KNN_PRZYKLADY "/iris/tst.tab", KNN_PRZYKLADY "/iris/trn.tab"};
  const TWynikProcesu wynik = Uruchom(u);
  EXPECT_EQ(wynik.kod, 0);
  EXPECT_EQ(wynik.wyjscie,
            "Liczba obiektów: 100\nLiczba atrybutów: 4\nLiczba klas: 3\nNajwiększa klasa: 34\nNajmniejsza klasa: 33\n");
  EXPECT_EQ(wynik.bledy, "");
}

TEST_F(KnnBatch, ARefusedLoadPrintsTheMessageAloneAndExitsWithOne) {
  // An empty trening stands for a training file that does not exist, not for an empty file.
  struct Przypadek {
    std::string trening, test, komunikat;
  };
  // Each row breaks the load in another way: no file, one attribute in the test file against two
  // in the training file, a value that is not a number, and a line with 101 spaces between its two
  // values where the message gives 100 as the limit.
  const Przypadek przypadki[] = {
      {"", TestPrzykladu, "File not found"},
      {TreningPrzykladu, "1 2\n", "Niezgadza sie liczba atrybutów w bazie wiedzy i bazie testowej."},
      {"1 x 1\n", "1 1 1\n", "Invalid numeric input"},
      {std::string("1").append(101, ' ').append("1\n"), TestPrzykladu, "Maksymalna liczba atrybutow wynosi: 100"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.komunikat);
    const std::string plikTreningu =
        p.trening.empty() ? katalog.Sciezka("brak.tab") : katalog.Zapisz("a.tab", p.trening);
    // A run is requested on purpose: the empty standard output below then shows that the refusal
    // comes before both the statistics and the run.
    const TWynikProcesu wynik = Wsad({plikTreningu, katalog.Zapisz("b.tab", p.test), "--run", "single"});
    EXPECT_EQ(wynik.kod, 1);
    EXPECT_EQ(wynik.wyjscie, "");
    EXPECT_EQ(wynik.bledy, p.komunikat + "\n");
  }
}

TEST_F(KnnBatch, UsageErrorsAreOneLineOnStandardErrorWithExitTwo) {
  struct Przypadek {
    Linie_ opcje;
    std::string blad;
  };
  const Przypadek przypadki[] = {
      {{"--bogus"}, "The following argument was not expected: --bogus"},
      {{"-k"}, "The following argument was not expected: -k"},
      {{"trzeci"}, "The following argument was not expected: trzeci"},
      {{"--k"}, "--k: 1 required K missing"},
      {{"--k", "x1"}, "--k: bad value 'x1' (expected digits)"},
      {{"--k", "-1"}, "--k: bad value '-1' (expected digits)"},
      {{"--k", " 7"}, "--k: bad value ' 7' (expected digits)"},
      {{"--k=x1"}, "--k: bad value 'x1' (expected digits)"},
      {{"--threads", "3"}, "--threads: bad value '3' (expected 1, 2, 4, 8 or 16)"},
      {{"--distance", "Kartezjańska"}, "--distance: bad value 'Kartezjańska' (expected kartezjanska or miejska)"},
      {{"--run", "all"}, "--run: bad value 'all' (expected single, sweep, subsets or subsets-all-k)"},
      {{"--mask", "1a"}, "--mask: bad value '1a' (expected '0' and '1', one per attribute)"},
      {{"--mask", "101"}, "--mask must have 2 characters, one per attribute of the training file"},
      {{"--mask=1"}, "--mask must have 2 characters, one per attribute of the training file"},
      {{"--no-log", "--no-log"}, "--no-log: At Most 1 required but received 2"},
      {{"--k", "1", "--k=2"}, "--k: At Most 1 required but received 2"},
      {{"--run", "single", "--run", "sweep"}, "--run: At Most 1 required but received 2"},
      {{"--run", "single", "--rule", "vote"},
       "--rule: bad value 'vote' (expected suma, glosowanie, wazone or srednia)"},
      {{"--rule", "glosowanie"}, "--rule needs --run single or sweep"},
      {{"--run", "subsets", "--rule", "wazone"},
       "--rule wazone works with --run single or sweep; subsets decides by suma alone"},
      {{"--run", "subsets-all-k", "--compare"}, "--compare goes with --run single or sweep, or alone"},
      {{"--compare", "--run", "single", "--format", "tsv"},
       "--format tsv writes one table: give --run or --compare, not both"},
      {{"--run", "single", "--cv", "1"}, "--cv: bad value '1' (expected a number of folds from 2, or loo)"},
      {{"--run", "single", "--cv", "ten"}, "--cv: bad value 'ten' (expected a number of folds from 2, or loo)"},
      {{"--run", "sweep", "--cv", "4"},
       "--cv: 4 folds are more than the smallest class of the training file has objects (3): every fold must hold "
       "every class"},
      {{"--cv", "2"}, "--cv needs --run: it cross-validates the run's choice"},
      {{"--run", "sweep", "--cv", "2", "--rule", "srednia"},
       "--rule srednia does not take --cv: the folds are classified by suma"},
      {{"--run", "sweep", "--metrics"}, "--metrics needs --run single, or --cv: the figures are a single evaluation's"},
      {{"--run", "single", "--seed", "3"}, "--seed needs --cv"},
      {{"--run", "single", "--cv", "2", "--seed", "-3"},
       "--seed: bad value '-3' (expected a whole number from 0 to 4294967295)"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.blad);
    const TWynikProcesu wynik = NaPrzykladzie(p.opcje);
    EXPECT_EQ(wynik.kod, 2);
    EXPECT_EQ(wynik.wyjscie, "");
    EXPECT_EQ(wynik.bledy, "knn-batch: " + p.blad + " (see knn-batch --help)\n");
  }
  for (const Linie_& bezPlikow : {Linie_{}, Linie_{trening}}) {
    const TWynikProcesu wynik = Wsad(bezPlikow);
    EXPECT_EQ(wynik.kod, 2);
    EXPECT_EQ(wynik.wyjscie, "");
    EXPECT_EQ(wynik.bledy, std::string("knn-batch: ") + (bezPlikow.empty() ? "TRAIN" : "TEST") +
                               " is required (see knn-batch --help)\n");
  }
}

TEST_F(KnnBatch, HelpAndVersionArePrintedOnStandardOutputWhateverElseIsGiven) {
  const TWynikProcesu pomoc = Wsad({"--help"});
  EXPECT_EQ(pomoc.kod, 0);
  EXPECT_EQ(pomoc.bledy, "");
  const Linie_ linie = Linie(pomoc.wyjscie);
  // Stops the test here if there is no output, because the next check reads the first line.
  ASSERT_FALSE(linie.empty());
  EXPECT_EQ(linie[0], "Usage: knn-batch [OPTIONS] TRAIN TEST");
  // Every option on a line of its own, as help2man reads them for the manual page.
  for (const char* opcja :
       {"  -h, --help ", "  --version ", "  --mask BITS ", "  --k K ", "  --distance NAME ", "  --threads N ",
        "  --no-log ", "  --run MODE ", "  --format FORMAT ", "  --output FILE ", "  --top N "}) {
    // The two leading spaces tie the option to the start of its line, and the trailing space
    // requires the line to go on after the option's name and value.
    EXPECT_THAT(linie, testing::Contains(testing::StartsWith(opcja)));
  }
  EXPECT_THAT(pomoc.wyjscie, HasSubstr("subsets-all-k (the lower \"Kombinacje\""));
  EXPECT_THAT(pomoc.wyjscie, HasSubstr("\nExit status:\n  0    done\n"));

  // Help wins over a run and even over an unknown option: "--bogus --help" has to exit with 0 and
  // print the same text as "--help" alone.
  for (const Linie_& inne : {Linie_{"-h"}, Linie_{trening, "-h", "--run", "single"}, Linie_{"--bogus", "--help"}}) {
    const TWynikProcesu wynik = Wsad(inne);
    EXPECT_EQ(wynik.kod, 0);
    EXPECT_EQ(wynik.wyjscie, pomoc.wyjscie);
  }

  // The second form has everything needed for a run, so output equal to the version line alone
  // shows that neither the load's statistics nor a run's log is printed.
  for (const Linie_& wersja : {Linie_{"--version"}, Linie_{trening, test, "--run", "single", "--version"}}) {
    const TWynikProcesu wynik = Wsad(wersja);
    EXPECT_EQ(wynik.kod, 0);
    EXPECT_EQ(wynik.wyjscie, "knn-batch " KNN_WERSJA "\n");
    EXPECT_EQ(wynik.bledy, "");
  }
}

TEST_F(KnnBatch, OptionsTakeTheirValueAfterAnEqualsSignAsWell) {
  // Each pair holds the same command in two spellings. The subset search uses one thread because
  // with two the order of its lines may differ between the two runs. The empty --k value is
  // written as a separate argument in both spellings.
  const std::pair<Linie_, Linie_> przypadki[] = {
      {{"--run", "sweep", "--k", "1"}, {"--run=sweep", "--k=1"}},
      {{"--run", "sweep", "--no-log", "--mask", "01", "--distance", "miejska"},
       {"--run=sweep", "--no-log", "--mask=01", "--distance=miejska"}},
      {{"--run", "subsets", "--threads", "1", "--k", "2"}, {"--threads=1", "--k=2", "--run=subsets"}},
      {{"--run", "single", "--k", ""}, {"--run=single", "--k", ""}},
  };
  for (const auto& [zeSpacja, zeZnakiemRownosci] : przypadki) {
    SCOPED_TRACE(zeZnakiemRownosci[0]);
    const TWynikProcesu oczekiwany = NaPrzykladzie(zeSpacja);
    const TWynikProcesu wynik = NaPrzykladzie(zeZnakiemRownosci);
    EXPECT_EQ(wynik.kod, 0);
    EXPECT_EQ(wynik.bledy, "");
    // The output of the first spelling becomes the expectation for the second. Its last line is
    // the working time, which differs between runs, so it is replaced by the placeholder. The size
    // check before that makes sure there is a run's output after the statistics; two equally empty
    // outputs would otherwise prove nothing.
    Linie_ linie = Linie(oczekiwany.wyjscie);
    ASSERT_GT(linie.size(), Statystyki.size() + 1);
    linie.back() = CzasPracy;
    EXPECT_THAT(Linie(wynik.wyjscie), ElementsAreArray(Oczekiwane(linie)));
  }
}

TEST_F(KnnBatch, SingleRunPrintsTheFinalLogWithTheUsersDecimalSeparator) {
  struct Przypadek {
    Linie_ opcje;
    Linie_ log;
  };
  // Object 3 of the first case is (8, 9): its two smallest squared distances add up to 8 + 37 = 45
  // in class 1 and 2 + 41 = 43 in class 2, so it goes to class 2 although it belongs to class 1,
  // and 3 right of 4 give 0.7500. In the second case objects 1 and 3 give 3 against 4, while
  // objects 2 and 4 tie at 7 and at 9 and are expected in class 1.
  const Przypadek przypadki[] = {
      {{"--k", "2", "--run", "single"},
       {"Badanie obiektu: 1", "   Sklasyfikowano do klasy: 1 (Poprawna: 1)", "Badanie obiektu: 2",
        "   Sklasyfikowano do klasy: 2 (Poprawna: 2)", "Badanie obiektu: 3",
        "   Sklasyfikowano do klasy: 2 (Poprawna: 1)", "Badanie obiektu: 4",
        "   Sklasyfikowano do klasy: 2 (Poprawna: 2)", "", "Liczba obiektów przetworzonych: 4", "",
        "Total accuracy=0.7500", "Total coverage=1.0000", "", "Atrybuty=11", "", CzasPracy}},
      // The mask's check marks and the city-block measure: the first attribute alone ties every sum.
      {{"--run", "single", "--mask", "10", "--distance", "miejska", "--k", "2"},
       {"Badanie obiektu: 1", "   Sklasyfikowano do klasy: 1 (Poprawna: 1)", "Badanie obiektu: 2",
        "   Sklasyfikowano do klasy: 1 (Poprawna: 2)", "Badanie obiektu: 3",
        "   Sklasyfikowano do klasy: 1 (Poprawna: 1)", "Badanie obiektu: 4",
        "   Sklasyfikowano do klasy: 1 (Poprawna: 2)", "", "Liczba obiektów przetworzonych: 4", "",
        "Total accuracy=0.5000", "Total coverage=1.0000", "", "Atrybuty=10", "", CzasPracy}},
      // "5" in the K field becomes 3, the smallest class; no per-object lines without "Loguj".
      {{"--no-log", "--run", "single"},
       {"", "Liczba obiektów przetworzonych: 4", "", "Total accuracy=0.0000", "Total coverage=1.0000", "",
        "Atrybuty=11", "", CzasPracy}},
  };
  // The same cases run under both locales, as only the separator in the accuracies, the coverage
  // and the working time may change.
  for (const auto& [lcAll, separator] : {std::pair{"C", '.'}, std::pair{"pl_PL.UTF-8", ','}}) {
    for (const auto& p : przypadki) {
      // The third line from the end is the mask, which labels the case. The parentheses are
      // needed: lcAll is a plain character pointer here, and adding the literal to it directly
      // would not compile.
      SCOPED_TRACE(lcAll + (" " + p.log[p.log.size() - 3]));
      const TWynikProcesu wynik = NaPrzykladzie(p.opcje, lcAll);
      EXPECT_EQ(wynik.kod, 0);
      EXPECT_EQ(wynik.bledy, "");
      Linie_ log;
      for (const std::string& linia : p.log) log.push_back(ZSeparatorem(linia, separator));
      EXPECT_THAT(Linie(wynik.wyjscie), ElementsAreArray(Oczekiwane(Razem(Statystyki, log), separator)));
    }
  }
}

// --cv after the single run's own lines: the folds' figures, then the held-out score with its interval
// and, with --metrics, both evaluations' figures. K 5 becomes 3 (the smallest class), then 2: every
// fold's training part keeps 2 objects of each class. The held-out figures are the K = 2 run's above
// (classes 1, 2, 2, 2 given for 1, 2, 1, 2): Wilson's interval of 3 of 4, precision 1 and 2/3, recall
// 1/2 and 1, kappa (0.75 - 0.5) / 0.5.
TEST_F(KnnBatch, CrossValidatedSingleRunAddsTheFoldsAndTheHeldOutFiguresAfterItsLines) {
  const TWynikProcesu wynik = NaPrzykladzie({"--run", "single", "--no-log", "--k", "5", "--cv", "3", "--metrics"});
  EXPECT_EQ(wynik.kod, 0);
  EXPECT_EQ(wynik.bledy, "");
  const std::string liczba = "[01]\\.[0-9]{4}";
  const auto wzor = [](const std::string& w) -> Matcher<std::string> { return testing::MatchesRegex(w); };
  std::vector<Matcher<std::string>> wzorce = Oczekiwane(Razem(
      Statystyki,
      {"", "Liczba obiektów przetworzonych: 4", "", "Total accuracy=0.7500", "Total coverage=1.0000", "", "Atrybuty=11",
       "", CzasPracy, "", "Cross-validation on the training file: 3 stratified folds, seed 1, K=2, Atrybuty=11"}));
  wzorce.push_back(
      wzor("Cross-validated accuracy=" + liczba + " \\([0-6] of 6; 95% interval " + liczba + " to " + liczba + "\\)"));
  wzorce.push_back(wzor("Mean over folds=" + liczba + "   Standard deviation=" + liczba));
  for (const char* linia :
       {"Held-out accuracy=0.7500 (3 of 4; 95% interval 0.3006 to 0.9544)",
        "The held-out accuracy is the honest figure, unless the test file helped choose this K and these attributes.",
        "", "Held-out metrics:", "Class         Precision   Recall   F1       Support",
        "1             1.0000      0.5000   0.6667   2", "2             0.6667      1.0000   0.8000   2",
        "Macro avg     0.8333      0.7500   0.7333   4", "Weighted avg  0.8333      0.7500   0.7333   4",
        "Balanced accuracy=0.7500", "Cohen's kappa=0.5000", "",
        "Cross-validated metrics:", "Class         Precision   Recall   F1       Support"})
    wzorce.push_back(testing::Eq(linia));
  for (const std::string klasa : {"1", "2"})
    wzorce.push_back(wzor(klasa + "             " + liczba + "      " + liczba + "   " + liczba + "   3"));
  for (const std::string srednia : {"Macro avg     ", "Weighted avg  "})
    wzorce.push_back(wzor(srednia + liczba + "      " + liczba + "   " + liczba + "   6"));
  wzorce.push_back(wzor("Balanced accuracy=" + liczba));
  wzorce.push_back(wzor("Cohen's kappa=-?" + liczba));
  EXPECT_THAT(Linie(wynik.wyjscie), ElementsAreArray(wzorce));
}

TEST_F(KnnBatch, SweepPrintsEveryKThenTheBest) {
  // A --k of 1 must not shorten the sweep: the expected lines still run from K=1 to K=3.
  const TWynikProcesu wynik = NaPrzykladzie({"--run", "sweep", "--k", "1"});
  EXPECT_EQ(wynik.kod, 0);
  EXPECT_EQ(wynik.bledy, "");
  EXPECT_THAT(Linie(wynik.wyjscie), ElementsAreArray(Oczekiwane(Razem(Statystyki, PrzegladK))));

  // With --no-log the lines for each K disappear, but the blank line and the summary stay.
  const TWynikProcesu cichy = NaPrzykladzie({"--run", "sweep", "--no-log", "--mask", "01", "--distance", "miejska"});
  EXPECT_EQ(cichy.kod, 0);
  EXPECT_THAT(Linie(cichy.wyjscie),
              ElementsAreArray(Oczekiwane(
                  Razem(Statystyki, {"", "Optymalne:", "Atrybuty=01    K=1   Total accuracy=0.5000", "", CzasPracy}))));
}

TEST_F(KnnBatch, SubsetSearchWithOneThreadPrintsTheMasksInOrderThenTheBest) {
  // One thread makes the order of the lines fixed. The leftmost character of the mask changes
  // fastest: 00, 10, 01, 11. Under mask 00 all distances are zero, so each object ties and goes to
  // class 1, which is right for 2 of 4.
  const TWynikProcesu wynik = NaPrzykladzie({"--run", "subsets", "--threads", "1", "--k", "2"});
  EXPECT_EQ(wynik.kod, 0);
  EXPECT_EQ(wynik.bledy, "");
  EXPECT_THAT(
      Linie(wynik.wyjscie),
      ElementsAreArray(Oczekiwane(
          Razem(Statystyki, {"Atrybuty=00    K=2   Total accuracy=0.5000", "Atrybuty=10    K=2   Total accuracy=1.0000",
                             "Atrybuty=01    K=2   Total accuracy=0.2500", "Atrybuty=11    K=2   Total accuracy=0.7500",
                             "", "Optymalne:", "Atrybuty=10   K=2   Total accuracy=1.0000", "", CzasPracy}))));

  // The K field's text as the command turns it into K: 3 is the smallest class size.
  const std::pair<Linie_, std::string> teksty[] = {
      {{}, "3"}, {{"--k", ""}, "3"}, {{"--k", "0"}, "1"}, {{"--k", "99999999999"}, "3"}};
  // K is brought into the range 1 to 3, even from a text too large for a 32-bit number, and an
  // empty text behaves like no --k. For K=1 all four masks reach 0.5000, so the expected 00 also
  // fixes which of equal results is reported.
  for (const auto& [k, oczekiwaneK] : teksty) {
    const TWynikProcesu zK = NaPrzykladzie(Razem({"--run", "subsets", "--no-log"}, k));
    EXPECT_EQ(zK.kod, 0);
    EXPECT_THAT(Linie(zK.wyjscie),
                ElementsAreArray(Oczekiwane(
                    Razem(Statystyki, {"", "Optymalne:", "Atrybuty=00   K=" + oczekiwaneK + "   Total accuracy=0.5000",
                                       "", CzasPracy}))));
  }
}

TEST_F(KnnBatch, SubsetSearchWithTwoThreadsKeepsEachWorkersOrder) {
  const TWynikProcesu wynik = NaPrzykladzie({"--run", "subsets", "--k", "2"});
  EXPECT_EQ(wynik.kod, 0);
  Linie_ linie = Linie(wynik.wyjscie);
  // Four mask lines and five closing lines follow the statistics. The iterator arithmetic below
  // relies on this count, hence the assertion.
  ASSERT_EQ(linie.size(), Statystyki.size() + 4 + 5);
  const Linie_ koniec(linie.end() - 5, linie.end());
  EXPECT_THAT(koniec, ElementsAreArray(
                          Oczekiwane({"", "Optymalne:", "Atrybuty=10   K=2   Total accuracy=1.0000", "", CzasPracy})));
  // Worker 0 owns the masks that begin with '0', worker 1 those with '1'; each keeps its own order.
  const Linie_ maski(linie.begin() + 5, linie.begin() + 9);
  // A line that is not found gets the position 4, past the end; the check that all four lines are
  // present keeps this from passing unnoticed.
  const auto pozycja = [&](const std::string& linia) {
    return std::find(maski.begin(), maski.end(), linia) - maski.begin();
  };
  EXPECT_THAT(maski, testing::UnorderedElementsAre(
                         "Atrybuty=00    K=2   Total accuracy=0.5000", "Atrybuty=10    K=2   Total accuracy=1.0000",
                         "Atrybuty=01    K=2   Total accuracy=0.2500", "Atrybuty=11    K=2   Total accuracy=0.7500"));
  // Only the order within one worker is compared, 00 before 01 and 10 before 11, because the lines
  // of the two workers may interleave freely.
  EXPECT_LT(pozycja("Atrybuty=00    K=2   Total accuracy=0.5000"),
            pozycja("Atrybuty=01    K=2   Total accuracy=0.2500"));
  EXPECT_LT(pozycja("Atrybuty=10    K=2   Total accuracy=1.0000"),
            pozycja("Atrybuty=11    K=2   Total accuracy=0.7500"));
}

TEST_F(KnnBatch, SubsetSearchOverEveryKPrintsEachMaskWithEachK) {
  const TWynikProcesu wynik = NaPrzykladzie({"--run", "subsets-all-k", "--threads", "1", "--distance", "miejska"});
  EXPECT_EQ(wynik.kod, 0);
  EXPECT_EQ(wynik.bledy, "");
  Linie_ log;
  // One row per mask in the order of the search, with the accuracies for K=1, 2 and 3 under the
  // city-block measure.
  const std::pair<std::string, Linie_> dokladnosci[] = {{"00", {"0.5000", "0.5000", "0.5000"}},
                                                        {"10", {"0.5000", "0.5000", "0.5000"}},
                                                        {"01", {"0.5000", "0.2500", "0.2500"}},
                                                        {"11", {"0.2500", "0.7500", "0.0000"}}};
  // All Ks of one mask come before the next mask. The bound 3 is both the smallest class size and
  // the length of each row above.
  for (const auto& [maska, poK] : dokladnosci)
    for (int k = 1; k <= 3; ++k)
      log.push_back("Atrybuty=" + maska + "    K=" + std::to_string(k) + "   Total accuracy=" + poK[k - 1]);
  // The summary has three spaces after the mask where the log lines have four; the comparison is
  // exact, so the difference matters.
  log.insert(log.end(), {"", "Optymalne:", "Atrybuty=11   K=2   Total accuracy=0.7500", "", CzasPracy});
  EXPECT_THAT(Linie(wynik.wyjscie), ElementsAreArray(Oczekiwane(Razem(Statystyki, log))));
}

TEST_F(KnnBatch, AnErrorDuringARunFollowsTheLinesWrittenSoFarWithExitOne) {
  // The squared difference of the two values is beyond the range of a double.
  const std::string treningTestu = katalog.Zapisz("nadmiar.tab", "1e200 1\n-1e200 2\n");
  // The file serves as both training and test data. The difference is 2e200 and its square 4e400,
  // while a double ends near 1.8e308. The line announcing object 1 is already written by then, and
  // no summary follows it.
  const TWynikProcesu wynik = Wsad({treningTestu, treningTestu, "--run", "single"});
  EXPECT_EQ(wynik.kod, 1);
  EXPECT_EQ(wynik.wyjscie,
            "Liczba obiektów: 2\nLiczba atrybutów: 1\nLiczba klas: 2\nNajwiększa klasa: 1\nNajmniejsza klasa: 1\n"
            "Badanie obiektu: 1\n");
  EXPECT_EQ(wynik.bledy, "Floating point overflow\n");
}

// A worker that an overflow ends goes no further, the others go on; the result covers what was
// evaluated, and standard error says that it is partial.
TEST_F(KnnBatch, WorkersEndedByAnOverflowAreToldOnStandardError) {
  // Only the masks with the first attribute overflow: worker 1 of two at once, worker 0 of one at its
  // second mask.
  const std::string treningTestu = katalog.Zapisz("nadmiar.tab", "1e200 0 1\n-1e200 1 2\n");
  // The masks come in the order 00, 10, 01, 11. One worker finishes 00 and stops at 10, so 01 is
  // not tried and 00 wins with 0.5000. With two, worker 0 finishes 00 and 01 and finds 1.0000,
  // while worker 1 stops at 10. Only one worker writes lines in either case, so the order can be
  // compared exactly.
  const struct {
    const char* watki;
    Linie_ log;
    const char* bledy;
  } przypadki[] = {
      {"1",
       {"Atrybuty=00    K=1   Total accuracy=0.5000", "", "Optymalne:", "Atrybuty=00   K=1   Total accuracy=0.5000", "",
        CzasPracy},
       "knn-batch: 1 of 1 workers ended early at a floating-point overflow; the result covers only the combinations "
       "evaluated before it\n"},
      {"2",
       {"Atrybuty=00    K=1   Total accuracy=0.5000", "Atrybuty=01    K=1   Total accuracy=1.0000", "",
        "Optymalne:", "Atrybuty=01   K=1   Total accuracy=1.0000", "", CzasPracy},
       "knn-batch: 1 of 2 workers ended early at a floating-point overflow; the result covers only the combinations "
       "evaluated before it\n"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.watki);
    const TWynikProcesu wynik =
        Wsad({treningTestu, treningTestu, "--run", "subsets", "--k", "1", "--threads", p.watki});
    // Unlike in a single run, an overflow here still ends with 0, because there is a result to
    // print; only standard error tells the difference.
    EXPECT_EQ(wynik.kod, 0);
    EXPECT_EQ(wynik.bledy, p.bledy);
    EXPECT_THAT(Linie(wynik.wyjscie),
                ElementsAreArray(Oczekiwane(Razem({"Liczba obiektów: 2", "Liczba atrybutów: 2", "Liczba klas: 2",
                                                   "Największa klasa: 1", "Najmniejsza klasa: 1"},
                                                  p.log))));
  }
}

// Objects of two alternating classes with `atrybuty` whole values each.
std::string DuzyZbior(int obiekty, int ziarno, int atrybuty) {
  std::string tekst;
  // The arithmetic has to be unsigned: it wraps around at 32 bits by definition, so a given seed
  // gives the same file on each run.
  uint32_t x = static_cast<uint32_t>(ziarno);
  for (int i = 0; i < obiekty; ++i) {
    for (int j = 0; j < atrybuty; ++j) {
      x = x * 1664525u + 1013904223u;
      // The shift keeps the upper 10 bits, so the values lie between 0 and 1023. Seed 1 first
      // gives 1015568748 and so the value 242.
      tekst += std::to_string(x >> 22) + " ";
    }
    // Classes alternate 1, 2, 1, 2, so an even number of objects gives two classes of equal size,
    // and 999 objects give 500 and 499.
    tekst += std::to_string(i % 2 + 1) + "\n";
  }
  return tekst;
}

// The output without what varies from run to run: the working time and the JSON document's seconds.
std::string BezCzasu(const std::string& wyjscie) {
  static const std::regex czas("Czas pracy: [^\n]*|\"elapsed_s\": *[0-9.e+-]+");
  return std::regex_replace(wyjscie, czas, "");
}

TEST_F(KnnBatch, NoLimitsGivesTheSameOutputOfEveryRunWithinTheWindowsLimits) {
  const std::string duzyTrening = katalog.Zapisz("duzy-tst.tab", DuzyZbior(120, 5, 5));
  const std::string duzyTest = katalog.Zapisz("duzy-trn.tab", DuzyZbior(80, 6, 5));
  int porownane = 0;
  for (const char* tryb : {"single", "sweep", "subsets", "subsets-all-k"}) {
    for (const char* format : {"text", "json", "tsv"}) {
      SCOPED_TRACE(std::string(tryb) + " " + format);
      const Linie_ opcje = {duzyTrening, duzyTest, "--run", tryb, "--format", format, "--threads", "1", "--k", "4"};
      const TWynikProcesu zwykly = Wsad(opcje);
      const TWynikProcesu bezGranic = Wsad(Razem(opcje, {"--no-limits"}));
      ASSERT_EQ(zwykly.kod, 0) << zwykly.bledy;
      EXPECT_EQ(bezGranic.kod, 0);
      EXPECT_EQ(BezCzasu(bezGranic.wyjscie), BezCzasu(zwykly.wyjscie));
      EXPECT_EQ(bezGranic.bledy, zwykly.bledy);
      porownane += zwykly.wyjscie.size() > 200;
    }
  }
  EXPECT_EQ(porownane, 12);
}

TEST_F(KnnBatch, NoLimitsLoadsWhatTheWindowRefusesAndNamesTheLineOfABadValue) {
  // 1001 training objects of 130 attributes, masks far beyond 64 characters.
  const std::string duzyTrening = katalog.Zapisz("duzy-tst.tab", DuzyZbior(1001, 7, 130));
  const std::string duzyTest = katalog.Zapisz("duzy-trn.tab", DuzyZbior(30, 8, 130));
  const TWynikProcesu odmowa = Wsad({duzyTrening, duzyTest});
  EXPECT_EQ(odmowa.kod, 1);
  EXPECT_EQ(odmowa.bledy, "Maksymalna liczba atrybutow wynosi: 100\n");

  std::string maska(130, '1');
  maska[3] = '0';
  const TWynikProcesu pojedynczy =
      Wsad({duzyTrening, duzyTest, "--no-limits", "--run", "single", "--no-log", "--k", "3", "--mask", maska});
  EXPECT_EQ(pojedynczy.kod, 0) << pojedynczy.bledy;
  EXPECT_THAT(Linie(pojedynczy.wyjscie),
              testing::IsSupersetOf(Linie_{"Liczba obiektów: 1001", "Liczba atrybutów: 130",
                                           "Liczba obiektów przetworzonych: 30", "Atrybuty=" + maska}));
  const TWynikProcesu przeglad = Wsad({duzyTrening, duzyTest, "--no-limits", "--run", "sweep", "--format", "json"});
  EXPECT_EQ(przeglad.kod, 0) << przeglad.bledy;
  EXPECT_THAT(przeglad.wyjscie, HasSubstr("\"mask\": \"" + std::string(130, '1') + "\""));
  const TWynikProcesu kombinacje = Wsad({duzyTrening, duzyTest, "--no-limits", "--run", "subsets"});
  EXPECT_EQ(kombinacje.kod, 1);
  EXPECT_THAT(kombinacje.bledy, HasSubstr("2^130"));

  const std::string zly = katalog.Zapisz("zly.tab", "1 2 1\n3 x 1\n");
  const TWynikProcesu blad = Wsad({zly, zly, "--no-limits"});
  EXPECT_EQ(blad.kod, 1);
  EXPECT_EQ(blad.bledy, zly + ", line 2: \"x\" is not a number\n");
}

TEST_F(KnnBatch, CtrlCStopsALongRunLikeTheStopButtonAndPrintsItsResult) {
  // The subset searches: 12 attributes, two classes of 200 training objects, 400 test objects, many
  // seconds' work, stopped once the run has written its first line. The sweep computes every K at its
  // first, so it is stopped as it starts, on data that keep that first K busy for a while: 100
  // attributes, two classes of 500, 999 test objects.
  const std::string treningTestu = katalog.Zapisz("duzy-treningTestu.tab", DuzyZbior(400, 1, 12));
  const std::string testowy = katalog.Zapisz("duzy-test.tab", DuzyZbior(400, 2, 12));
  const std::string treningK = katalog.Zapisz("duzy-treningTestu-k.tab", DuzyZbior(1000, 3, 100));
  const std::string testowyK = katalog.Zapisz("duzy-test-k.tab", DuzyZbior(999, 4, 100));
  struct Przypadek {
    std::string tryb, wzorzecKroku;
    int krokow;  // in a run that is not stopped
    int linieDoPrzerwania;
  };
  const Przypadek przypadki[] = {
      {"sweep", "K=[0-9]+   Total accuracy=[01]\\.[0-9]{4}", 500, 5},
      {"subsets", "Atrybuty=[01]{12}    K=5   Total accuracy=[01]\\.[0-9]{4}", 4096, 6},
      {"subsets-all-k", "Atrybuty=[01]{12}    K=[0-9]+   Total accuracy=[01]\\.[0-9]{4}", 4096 * 200, 6},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.tryb);
    TUruchomienie u;
    const bool przeglad = p.tryb == "sweep";
    u.argumenty = {KNN_BATCH, przeglad ? treningK : treningTestu, przeglad ? testowyK : testowy, "--run", p.tryb};
    u.przerwijGdy = [&p](const TWynikProcesu& dotad) {
      return std::count(dotad.wyjscie.begin(), dotad.wyjscie.end(), '\n') >= p.linieDoPrzerwania;
    };
    const TWynikProcesu wynik = Uruchom(u);
    ASSERT_TRUE(wynik.przerwany);
    EXPECT_EQ(wynik.kod, 130);

    const Linie_ linie = Linie(wynik.wyjscie);
    ASSERT_GE(linie.size(), 5u + 1 + 5);
    const Linie_ kroki(linie.begin() + 5, linie.end() - 5);
    EXPECT_LT(static_cast<int>(kroki.size()), p.krokow);
    // Standard error says how much was done: the Ks, or the masks with a line for every K (200 in the
    // smaller class), not those the stop cut short after their first Ks.
    std::map<std::string, int> linieMaski;
    for (const std::string& krok : kroki) ++linieMaski[krok.substr(0, krok.find(' '))];
    const int kMaski = p.tryb == "subsets-all-k" ? 200 : 1;
    const auto cale =
        std::count_if(linieMaski.begin(), linieMaski.end(), [&](const auto& m) { return m.second == kMaski; });
    EXPECT_EQ(wynik.bledy,
              przeglad ? "knn-batch: stopped: K from 1 to " + std::to_string(kroki.size()) + " of 500 evaluated\n"
                       : "knn-batch: stopped: " + std::to_string(cale) + " of 4096 combinations evaluated\n");
    EXPECT_THAT(kroki, testing::Each(testing::MatchesRegex(p.wzorzecKroku)));
    if (p.tryb == "sweep") {
      for (std::size_t k = 0; k < kroki.size(); ++k)
        EXPECT_THAT(kroki[k], testing::StartsWith("K=" + std::to_string(k + 1) + " "));
    }
    EXPECT_THAT(Linie_(linie.end() - 5, linie.end()),
                ElementsAreArray(Oczekiwane({"", "Optymalne:", linie[linie.size() - 3], "", CzasPracy})));
    EXPECT_THAT(linie[linie.size() - 3],
                testing::MatchesRegex("Atrybuty=[01]+ +K=[0-9]+   Total accuracy=[01]\\.[0-9]{4}"));
  }
}

// Ctrl+C in --compare: the rules done are printed, each line as its rule was done, and so, with --cv,
// are the rules done over every fold; the exit status 130, and how far it got on standard error. Sent
// once a rule's line is out, on data that keep each rule busy for a second or more: on the test file
// 3000 objects of 100 attributes each side, stopped after the sum; with --cv 6000 training objects (the
// test file's 20 are soon done), stopped once the test file's comparison is whole.
TEST_F(KnnBatch, CtrlCStopsTheComparisonAndPrintsTheRulesDone) {
  const Linie_ reguly = {"suma", "glosowanie", "wazone", "srednia"};
  const struct {
    std::string trening, test;
    Linie_ opcje;
    std::string przerwijPo;  // the line of this rule
  } przypadki[] = {
      {katalog.Zapisz("por-trening.tab", DuzyZbior(3000, 3, 100)),
       katalog.Zapisz("por-test.tab", DuzyZbior(3000, 4, 100)),
       {},
       "suma"},
      {katalog.Zapisz("por-trening-cv.tab", DuzyZbior(6000, 3, 100)),
       katalog.Zapisz("por-test-cv.tab", DuzyZbior(20, 4, 100)),
       {"--run", "single", "--cv", "5"},
       "srednia"},
  };
  // How many lines from `od` on name the rules in their order.
  const auto wierszeRegul = [&](const Linie_& linie, std::size_t od) {
    std::size_t r = 0;
    while (r < reguly.size() && od + r < linie.size() && linie[od + r].starts_with(reguly[r] + " ")) ++r;
    return r;
  };
  for (const auto& p : przypadki) {
    const bool zWalidacja = !p.opcje.empty();
    SCOPED_TRACE(zWalidacja ? "--cv" : "the test file");
    TUruchomienie u;
    u.argumenty = {KNN_BATCH, p.trening, p.test, "--compare", "--no-log", "--no-limits"};
    u.argumenty.insert(u.argumenty.end(), p.opcje.begin(), p.opcje.end());
    u.przerwijGdy = [&p](const TWynikProcesu& dotad) {
      return dotad.wyjscie.find("\n" + p.przerwijPo + " ") != std::string::npos;
    };
    const TWynikProcesu wynik = Uruchom(u);
    ASSERT_TRUE(wynik.przerwany);
    EXPECT_EQ(wynik.kod, 130);

    const Linie_ linie = Linie(wynik.wyjscie);
    const auto naglowek = std::find(linie.begin(), linie.end(), "Porównanie reguł:");
    ASSERT_NE(naglowek, linie.end());
    const auto poNaglowku = static_cast<std::size_t>(naglowek - linie.begin()) + 3;
    const std::size_t naPliku = wierszeRegul(linie, poNaglowku);
    std::size_t koniec = poNaglowku + naPliku;
    if (!zWalidacja) {
      EXPECT_GE(naPliku, 1u);
      EXPECT_LT(naPliku, 4u);
      EXPECT_EQ(wynik.bledy, "knn-batch: stopped: " + std::to_string(naPliku) + " of 4 rules compared\n");
    } else {
      EXPECT_EQ(naPliku, 4u);
      // The folds' comparison only of the rules done over every fold, when there are any: its heading, its
      // lines, and each one's differences fold by fold.
      std::size_t wCzesciach = 0;
      if (koniec < linie.size()) {
        ASSERT_GE(linie.size(), koniec + 5);
        EXPECT_EQ(linie[koniec + 1], "Porównanie reguł w walidacji krzyżowej: 5 części warstwowych, ziarno 1");
        wCzesciach = wierszeRegul(linie, koniec + 4);
        EXPECT_GE(wCzesciach, 1u);
        koniec += 4 + wCzesciach;
        ASSERT_LT(koniec, linie.size());
        EXPECT_EQ(linie[koniec], "Różnice w częściach (obiekty, reguła - suma):");
        EXPECT_EQ(wierszeRegul(linie, koniec + 1), wCzesciach);
        koniec += 1 + wCzesciach;
      }
      EXPECT_LT(wCzesciach, 4u);
      EXPECT_EQ(wynik.bledy,
                "knn-batch: stopped: 4 of 4 rules compared, " + std::to_string(wCzesciach) + " of 4 over the folds\n");
    }
    EXPECT_EQ(koniec, linie.size()) << wynik.wyjscie;
  }
}

// With --progress, a standard error that is no terminal gets a line at that pace while a run works:
// done of all, the pace, the time left and the best so far; without the option, nothing (the tests above).
TEST_F(KnnBatch, WithProgressAPipedStandardErrorGetsAProgressLineAtItsPace) {
  TUruchomienie u;
  u.argumenty = {KNN_BATCH,
                 katalog.Zapisz("duzy-trening.tab", DuzyZbior(400, 1, 12)),
                 katalog.Zapisz("duzy-test.tab", DuzyZbior(400, 2, 12)),
                 "--run",
                 "subsets-all-k",
                 "--no-log",
                 "--progress",
                 "1"};
  u.przerwijGdy = [](const TWynikProcesu& dotad) { return dotad.bledy.find('\n') != std::string::npos; };
  const TWynikProcesu wynik = Uruchom(u);
  ASSERT_TRUE(wynik.przerwany);
  EXPECT_EQ(wynik.kod, 130);
  EXPECT_THAT(Linie(wynik.bledy).front(),
              testing::MatchesRegex("knn-batch: [0-9]+ of 4095 done \\([0-9]+ %\\), [0-9.]+ a second, [0-9]+ (s|min) "
                                    "left; best so far Atrybuty=[01]{12}   K=[0-9]+   Total accuracy=[01]\\.[0-9]{4}"));
}

// A long pass over the test objects tells how far it has come, where the steps would not move: the single
// run's one step, and the sweep's first, which works out every K. Its own time left stands in for the
// steps' pace, which would take the pass for the pace of every step to come.
TEST_F(KnnBatch, WithProgressALongPassOverTheTestObjectsTellsTheShareOfThemDone) {
  const std::string treningowy = katalog.Zapisz("dlugi-trening.tab", DuzyZbior(40000, 3, 64));
  const std::string testowy = katalog.Zapisz("dlugi-test.tab", DuzyZbior(10000, 4, 64));
  for (const auto& [tryb, linia] : {std::pair{"single", "0 of 1"}, std::pair{"sweep", "1 of 20000"}}) {
    SCOPED_TRACE(tryb);
    TUruchomienie u;
    u.argumenty = {KNN_BATCH,  treningowy,  testowy, "--no-limits", "--run", tryb,
                   "--no-log", "--threads", "1",     "--progress",  "1"};
    u.przerwijGdy = [](const TWynikProcesu& dotad) { return dotad.bledy.find('\n') != std::string::npos; };
    // Ctrl+C would wait for the pass to end.
    u.sygnal = SIGKILL;
    const TWynikProcesu wynik = Uruchom(u);
    ASSERT_TRUE(wynik.przerwany) << wynik.bledy;
    EXPECT_THAT(Linie(wynik.bledy).front(),
                testing::MatchesRegex(std::string("knn-batch: ") + linia +
                                      " done \\(0 %\\); test objects [0-9]+ % done(, [0-9]+ (s|min) left)?"));
  }
}

TEST_F(KnnBatch, OnATerminalTheProgressBarIsDrawnOnStandardErrorAndErasedBeforeTheLines) {
  TUruchomienie u;
  u.argumenty = {KNN_BATCH, trening, test, "--run", "sweep"};
  u.kolumnyTerminala = 120;
  const TWynikProcesu wynik = Uruchom(u);
  EXPECT_EQ(wynik.kod, 0);
  // Standard output has to be the same as without a terminal, so no part of the bar may end up
  // among the result lines.
  EXPECT_THAT(Linie(wynik.wyjscie), ElementsAreArray(Oczekiwane(Razem(Statystyki, PrzegladK))));
  // The sweep sets the bar's maximum to the smallest class size before its first K.
  EXPECT_THAT(wynik.bledy, testing::StartsWith(std::string("[").append(30, '.').append("] 0%  0/3")));
  // A carriage return followed by the terminal's erase-to-end-of-line sequence must be the last
  // thing written, so nothing of the bar is left on the screen.
  EXPECT_TRUE(wynik.bledy.ends_with("\r\x1b[K"));
}

}  // namespace

namespace {

// Started by a launcher whose ranks Open MPI's module cannot join, as one of several: each would run the
// whole search, so the program refuses, rank 0 saying why; a single task, or a batch script, runs.
TEST_F(KnnBatch, ALauncherWhoseRankCountCannotBeKnownIsRefused) {
  const std::string odmowa =
      ", so it cannot know the other ranks and each would run the whole search; start it "
      "with mpirun or srun --mpi=pmix, or as a single task\n";
  const struct {
    std::vector<std::string> zmienne;
    std::string bledy;  // empty: runs
    bool odmowa = true;
  } przypadki[] = {
      {{"PMI_RANK=0", "PMI_SIZE=2"},
       "knn-batch: started as rank 0 of 2 by an MPICH-style launcher (Hydra's mpiexec, srun --mpi=pmi2) (PMI_RANK, "
       "PMI_SIZE), but this knn-batch takes its ranks only from Open MPI (mpirun, or srun --mpi=pmix)" +
           odmowa},
      {{"PMI_RANK=1", "PMI_SIZE=2"}, ""},
      {{"SLURM_PROCID=0", "SLURM_STEP_NUM_TASKS=3", "SLURM_NTASKS=3"},
       "knn-batch: started as rank 0 of 3 by SLURM's srun (SLURM_PROCID, SLURM_STEP_NUM_TASKS), but this knn-batch "
       "takes its ranks only from Open MPI (mpirun, or srun --mpi=pmix)" +
           odmowa},
      {{"SLURM_PROCID=0", "SLURM_STEP_NUM_TASKS=1"}, "", false},
      {{"SLURM_PROCID=0", "SLURM_NTASKS=4"}, "", false},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.zmienne.front() + " " + p.zmienne.back());
    TUruchomienie u;
    u.argumenty = {KNN_BATCH, trening, test};
    u.zmienne = p.zmienne;
    const TWynikProcesu wynik = Uruchom(u);
    EXPECT_EQ(wynik.bledy, p.bledy);
    EXPECT_EQ(wynik.kod, p.odmowa ? 1 : 0);
    EXPECT_EQ(wynik.wyjscie, p.odmowa ? "" : NaPrzykladzie({}).wyjscie);
  }
}

}  // namespace
