/*
 * Runs knn-import as a child process on CSV files and checks its exit status, its two output
 * streams and the bytes it writes. The fixture supplies a nine-row CSV and the path of an output
 * folder that does not exist yet. A finished import leaves tst.tab (training part), trn.tab (test
 * part), klasy.txt and skalowanie.txt there. Exit 1 stands for refused data or files, 2 for usage
 * errors; a failed first import must leave no folder, a failed later one the earlier files. The
 * tests outside the fixture build their own runs, and two of them load the result with knn-batch.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "KatalogTestowy.h"
#include "ProcesTestowy.h"

namespace {

using testing::HasSubstr;
using Argumenty = std::vector<std::string>;

// Reads a whole file as raw bytes. A file that cannot be opened gives an empty string rather than
// an error, so tests that compare files before and after first assert that an import succeeded.
std::string Tresc(const std::string& plik) {
  std::ifstream strumien(plik, std::ios::binary);
  return {std::istreambuf_iterator<char>(strumien), std::istreambuf_iterator<char>()};
}

// Three classes of three, the class column in the middle.
const std::string Dane =
    "x;gatunek;y\n"
    "1,5;pies;10\n"
    "2;kot;20\n"
    "3;pies;30\n"
    "4;mysz;40\n"
    "5;kot;50\n"
    "6;pies;60\n"
    "7;mysz;70\n"
    "8;kot;80\n"
    "9;mysz;90\n";

// The member order matters: dane and wynik are initialized through katalog, so it has to be
// declared before them. wynik is a path alone, and the checks that a refused import creates no
// folder rely on that.
struct KnnImport : testing::Test {
  KatalogTestowy katalog;
  std::string dane = katalog.Zapisz("dane.csv", Dane);
  std::string wynik = katalog.Sciezka("wynik");

  // Puts the program's path ahead of the given arguments and runs it. The default locale "C" keeps
  // the system's own error texts in English, which the tests that compare them whole depend on.
  static TWynikProcesu Import(const Argumenty& argumenty, const std::string& lcAll = "C") {
    TUruchomienie u;
    u.argumenty = {KNN_IMPORT};
    u.argumenty.insert(u.argumenty.end(), argumenty.begin(), argumenty.end());
    u.lcAll = lcAll;
    return Uruchom(u);
  }
  std::string Plik(const std::string& nazwa) const { return Tresc(wynik + "/" + nazwa); }
};

TEST_F(KnnImport, WritesTheFilesAndPrintsTheClassesAndTheLoadsStatistics) {
  // Both rounds write to the same folder and expect the same text, so the second also shows that
  // an import replaces earlier files and that a Polish locale changes neither numbers nor
  // messages.
  for (const std::string lcAll : {"C", "pl_PL.UTF-8"}) {
    const TWynikProcesu w = Import({dane, "--class", "gatunek", "--split", "1/3", "--out", wynik}, lcAll);
    EXPECT_EQ(w.kod, 0) << w.bledy;
    EXPECT_EQ(w.bledy, "");
    // Seed 1 sends the first "pies" (line 2) to the test part, so "kot" (line 3) is the first training
    // object: worked out by hand from the first outputs of mt19937 seeded with 1.
    EXPECT_EQ(w.wyjscie,
              "1\tkot\n2\tpies\n3\tmysz\n\nLiczba obiektów: 6\nLiczba atrybutów: 2\nLiczba klas: 3\n"
              "Największa klasa: 2\nNajmniejsza klasa: 2\n");
    EXPECT_EQ(Plik("klasy.txt"), "1\tkot\n2\tpies\n3\tmysz\n");
    const std::string test = Plik("trn.tab");
    // One object from each class of three goes to the test part, which leaves two per class and
    // the six training objects of the statistics.
    EXPECT_EQ(std::count(test.begin(), test.end(), '\n'), 3);
    EXPECT_EQ(Plik("skalowanie.txt"), "none\n1\tx\t0\t1\n2\ty\t0\t1\n");
  }
}

// The issue's own case: 0.145 of 100 objects is 14.5, which rounds up, though the double nearest
// 0.145 times 100 lies below 14.5.
TEST_F(KnnImport, TheSplitsShareIsTakenExactly) {
  // One class holds all 100 rows, so the share is rounded once. Without --class the last column,
  // k, is the class.
  std::string sto = "x;k\n";
  for (int i = 0; i < 100; ++i) sto += std::to_string(i) + ";a\n";
  const TWynikProcesu w = Import({katalog.Zapisz("sto.csv", sto), "--split", "0.145", "--out", wynik});
  EXPECT_EQ(w.kod, 0) << w.bledy;
  // The file names run against the variable names on purpose of the check: trn.tab must hold the
  // 15 test objects and tst.tab the 85 training ones.
  const std::string test = Plik("trn.tab"), trening = Plik("tst.tab");
  EXPECT_EQ(std::count(test.begin(), test.end(), '\n'), 15);
  EXPECT_EQ(std::count(trening.begin(), trening.end(), '\n'), 85);
}

TEST_F(KnnImport, TheSameCommandWritesTheSameFilesWithEitherOptionForm) {
  // Runs an import and joins its files into one string; the "|" keeps text that moved from one
  // file to the next from comparing equal. The runs share a folder, so without the exit status
  // check a failed run would be compared through the files of the one before.
  const auto pliki = [&](const Argumenty& opcje) {
    Argumenty argumenty = {dane};
    argumenty.insert(argumenty.end(), opcje.begin(), opcje.end());
    const TWynikProcesu w = Import(argumenty);
    EXPECT_EQ(w.kod, 0) << w.bledy;
    return Plik("tst.tab") + "|" + Plik("trn.tab") + "|" + Plik("skalowanie.txt");
  };
  // Columns are counted from 1, so --class 2 names gatunek.
  const std::string pierwsze = pliki({"--class", "2", "--seed", "7", "--scale", "zscore", "--out", wynik});
  EXPECT_EQ(pliki({"--class=2", "--seed=7", "--scale=zscore", "--out=" + wynik}), pierwsze);
  // Another seed must change the files, or the equality above would hold even if --seed were
  // ignored.
  EXPECT_NE(pliki({"--class=2", "--seed=8", "--scale=zscore", "--out=" + wynik}), pierwsze);
}

TEST_F(KnnImport, ATestFileAndDroppedColumns) {
  const std::string test = katalog.Zapisz("test.csv", "x;gatunek;y\n0;kot;0\n");
  // With --test there is no split: all nine rows of dane stay in training in file order. --drop y
  // applies to the test file too, which is why its row keeps a single attribute.
  const TWynikProcesu w = Import({dane, "--test", test, "--class", "gatunek", "--drop", "y", "--out", wynik});
  EXPECT_EQ(w.kod, 0) << w.bledy;
  EXPECT_THAT(w.wyjscie, HasSubstr("Liczba obiektów: 9\nLiczba atrybutów: 1\n"));
  // Classes are numbered by first appearance in the training part: pies 1, kot 2, mysz 3. The test
  // row "0;kot;0" without y therefore becomes "0 2".
  EXPECT_EQ(Plik("trn.tab"), "0 2\n");
  // The decimal comma of "1,5" is written as a point.
  EXPECT_EQ(Plik("tst.tab"), "1.5 1\n2 2\n3 1\n4 3\n5 2\n6 1\n7 3\n8 2\n9 3\n");
}

TEST_F(KnnImport, RefusedDataPrintTheMessageAloneWriteNothingAndExitWithOne) {
  const struct {
    std::string bajty;
    std::string komunikat;
  } przypadki[] = {
      {"x;gatunek;y\n1;pies;NA\n", ", linia 2, kolumna 3 (y): brak wartości („NA”)"},
      {"x;gatunek;y\n1;pies;czarny\n", ", linia 2, kolumna 3 (y): „czarny” nie jest liczbą"},
      {"x;gatunek;y\n1;pies\n", ", linia 2: liczba pól 2 nie zgadza się z liczbą kolumn nagłówka (3)"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.komunikat);
    const std::string plik = katalog.Zapisz("zle.csv", p.bajty);
    const TWynikProcesu w = Import({plik, "--class", "gatunek", "--out", wynik});
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.wyjscie, "");
    // The path comes first in the message. Only the start is compared, and the newline count below
    // makes sure that nothing but one line was printed.
    EXPECT_THAT(w.bledy, testing::StartsWith(plik + p.komunikat));
    EXPECT_EQ(std::count(w.bledy.begin(), w.bledy.end(), '\n'), 1);
    EXPECT_FALSE(std::filesystem::exists(wynik));
  }
  const TWynikProcesu brak = Import({katalog.Sciezka("brak.csv"), "--out", wynik});
  EXPECT_EQ(brak.kod, 1);
  EXPECT_EQ(brak.bledy, katalog.Sciezka("brak.csv") + ": No such file or directory\n");
  // The empty name gives the path of the test folder itself, an input that exists but cannot be
  // read as a file.
  const TWynikProcesu folder = Import({katalog.Sciezka(""), "--out", wynik});
  EXPECT_EQ(folder.kod, 1);
  EXPECT_EQ(folder.bledy, katalog.Sciezka("") + ": Is a directory\n");
}

// A file of an earlier import that cannot be replaced (a folder where skalowanie.txt was) fails the
// new import whole: the three others are put back as they were.
TEST_F(KnnImport, AFileThatCannotBeReplacedLeavesTheEarlierFilesAsTheyWere) {
  ASSERT_EQ(Import({dane, "--class", "gatunek", "--out", wynik}).kod, 0);
  const std::string przed = Plik("tst.tab") + Plik("trn.tab") + Plik("klasy.txt");
  std::filesystem::remove(wynik + "/skalowanie.txt");
  // The inner folder keeps skalowanie.txt from being empty, so it cannot be cleared away by a
  // plain removal of an empty directory either.
  std::filesystem::create_directories(wynik + "/skalowanie.txt/zajete");
  // With the options of the first import the new files would equal the old ones and the comparison
  // below would prove nothing, hence another seed and scaling.
  const TWynikProcesu w = Import({dane, "--class", "gatunek", "--seed", "9", "--scale", "zscore", "--out", wynik});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.wyjscie, "");
  EXPECT_EQ(w.bledy, wynik + "/skalowanie.txt: Is a directory\n");
  EXPECT_EQ(Plik("tst.tab") + Plik("trn.tab") + Plik("klasy.txt"), przed);
  // Three files and the folder in place of the fourth; a temporary or backup file left behind
  // would raise the count.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(wynik), {}), 4);
}

TEST_F(KnnImport, ARunawayLineIsRefusedByAProcessOfLittleMemory) {
  // 256 MiB of line, most of it a hole of zero bytes that takes no disk: a data line, and a header of
  // millions of columns.
  constexpr off_t Dziura = 256LL << 20;
  std::string kolumny;
  // 2 << 20 is 2097152 columns of two bytes, 4 MiB of header, which is past the limit of 1048576
  // bytes before the hole even begins.
  for (int i = 0; i < (2 << 20); ++i) kolumny += "a,";
  const struct {
    std::string przed;
    const char* linia;
  } przypadki[] = {{"x,klasa\n1,a\n1", ", linia 3"}, {kolumny, ", linia 1"}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.linia);
    // The text after the hole ends the long line, so the file is well formed in its line ends and
    // the length is what gets refused. An empty path means the file could not be made.
    const std::string plik = katalog.ZapiszZDziura("dlugi.csv", p.przed, Dziura, ",x\n");
    ASSERT_FALSE(plik.empty());
    const TWynikProcesu w = Import({plik, "--out", wynik});
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.bledy, plik + p.linia + ": linia ma ponad 1048576 bajtów, a import przyjmuje najwyżej tyle\n");
    EXPECT_FALSE(std::filesystem::exists(wynik));
  }
  // The largest peak of the processes this test has waited for.
  rusage zuzycie{};
  // RUSAGE_CHILDREN gives the largest single child, not a sum, and on Linux in kB. The bound is 64
  // MiB, a quarter of the hole. Children of tests run earlier in the same process count as well.
  ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &zuzycie), 0);
  EXPECT_LT(zuzycie.ru_maxrss, 64 * 1024) << "kB at the peak of knn-import";
}

TEST_F(KnnImport, ARefusalLeavesTheFilesOfAnEarlierImportAsTheyWere) {
  ASSERT_EQ(Import({dane, "--class", "gatunek", "--out", wynik}).kod, 0);
  const std::string przed = Plik("tst.tab") + Plik("trn.tab") + Plik("klasy.txt") + Plik("skalowanie.txt");
  const std::string zle = katalog.Zapisz("zle.csv", Dane + "10;pies;?\n");
  EXPECT_EQ(Import({zle, "--class", "gatunek", "--out", wynik}).kod, 1);
  EXPECT_EQ(Plik("tst.tab") + Plik("trn.tab") + Plik("klasy.txt") + Plik("skalowanie.txt"), przed);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(wynik), {}), 4);
}

// An import has nothing to stop at: Ctrl+C, SIGTERM and SIGHUP end it as their default action would (here
// each waiting as the program starts), and the files of an earlier import stay as they were.
TEST_F(KnnImport, ASignalEndsTheImportAndLeavesTheEarlierFiles) {
  ASSERT_EQ(Import({dane, "--class", "gatunek", "--out", wynik}).kod, 0);
  const std::string przed = Plik("tst.tab") + Plik("trn.tab") + Plik("klasy.txt") + Plik("skalowanie.txt");
  // The tenth object would change the files if the import ran to its end, so unchanged files show
  // that it did not.
  const std::string inne = katalog.Zapisz("inne.csv", Dane + "10;pies;100\n");
  for (const int sygnal : {SIGINT, SIGTERM, SIGHUP}) {
    TUruchomienie u;
    u.argumenty = {KNN_IMPORT, inne, "--class", "gatunek", "--out", wynik};
    u.sygnal = sygnal;
    u.przedStartem = true;
    const TWynikProcesu w = Uruchom(u);
    // The process must be reported as killed by the signal itself, not as having exited with a
    // status of its own.
    EXPECT_EQ(w.sygnal, sygnal);
    EXPECT_EQ(w.wyjscie, "");
    EXPECT_EQ(Plik("tst.tab") + Plik("trn.tab") + Plik("klasy.txt") + Plik("skalowanie.txt"), przed);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(wynik), {}), 4);
  }
}

TEST_F(KnnImport, UsageErrorsAreOneLineOnStandardErrorWithExitTwo) {
  // DANE stands for the fixture's valid CSV, so the fault lies in the options alone. The split
  // must lie strictly between 0 and 1, and 4294967296 is 2^32, one more than a 32-bit seed can
  // hold.
  const struct {
    Argumenty argumenty;
    std::string fragment;
  } przypadki[] = {
      {{}, "INPUT is required"},
      {{"DANE", "--bogus"}, "--bogus"},
      {{"DANE", "drugi"}, "drugi"},
      {{"DANE", "--split", "0"}, "--split: bad value '0'"},
      {{"DANE", "--split", "1"}, "--split: bad value '1'"},
      {{"DANE", "--split", "2/1"}, "--split: bad value '2/1'"},
      {{"DANE", "--split=1/0"}, "--split: bad value '1/0'"},
      {{"DANE", "--split", "1/3", "--test", "DANE"}, "--test and --split exclude each other"},
      {{"DANE", "--seed", "-1"}, "--seed: bad value '-1'"},
      {{"DANE", "--seed", "4294967296"}, "--seed: bad value '4294967296'"},
      {{"DANE", "--scale", "z-score"}, "--scale: bad value 'z-score'"},
      {{"DANE", "--out"}, "--out"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.fragment);
    Argumenty argumenty = p.argumenty;
    for (std::string& a : argumenty)
      if (a == "DANE") a = dane;
    argumenty.insert(argumenty.end(), {"--out", wynik});
    // The case of --out without a value must end there: {dane, --out, --out, wynik} is cut back to
    // {dane, --out}. The size is tested first because the first case has no arguments to index.
    if (p.argumenty.size() == 2 && p.argumenty[1] == "--out") argumenty.resize(2);
    const TWynikProcesu w = Import(argumenty);
    EXPECT_EQ(w.kod, 2);
    EXPECT_EQ(w.wyjscie, "");
    EXPECT_THAT(w.bledy, testing::StartsWith("knn-import: "));
    EXPECT_THAT(w.bledy, HasSubstr(p.fragment));
    EXPECT_THAT(w.bledy, testing::EndsWith(" (see knn-import --help)\n"));
    EXPECT_EQ(std::count(w.bledy.begin(), w.bledy.end(), '\n'), 1);
    EXPECT_FALSE(std::filesystem::exists(wynik));
  }
}

TEST_F(KnnImport, HelpAndVersionAreForHelp2man) {
  const TWynikProcesu pomoc = Import({"--help"});
  EXPECT_EQ(pomoc.kod, 0);
  EXPECT_THAT(pomoc.wyjscie, testing::StartsWith("Usage: knn-import [OPTIONS] INPUT\n"));
  // The two leading spaces and the space after each name tie the match to an option's own entry in
  // the list, not to a mention within a sentence.
  for (const char* opcja : {"  -h, --help ", "  --version ", "  --test INPUT2 ", "  --split FRACTION ", "  --seed N ",
                            "  --class NAME|NUMBER ", "  --drop NAME|NUMBER ", "  --scale METHOD ", "  --out DIR "})
    EXPECT_THAT(pomoc.wyjscie, HasSubstr(opcja));
  EXPECT_EQ(Import({"-h"}).wyjscie, pomoc.wyjscie);

  const TWynikProcesu wersja = Import({"--version"});
  EXPECT_EQ(wersja.kod, 0);
  EXPECT_EQ(wersja.wyjscie, std::string("knn-import ") + KNN_WERSJA + "\n");
}

TEST(KnnImportPrzyklady, IrisRoundTripsToKnnBatch) {
  KatalogTestowy katalog;
  const std::string folder = katalog.Sciezka("iris-data");
  TUruchomienie import;
  import.argumenty = {KNN_IMPORT, KNN_PRZYKLADY "/iris.csv", "--out", folder};
  const TWynikProcesu zaimportowane = Uruchom(import);
  ASSERT_EQ(zaimportowane.kod, 0) << zaimportowane.bledy;
  TUruchomienie wsad;
  // knn-batch takes the training file first and the test file second.
  wsad.argumenty = {KNN_BATCH, folder + "/tst.tab", folder + "/trn.tab"};
  const TWynikProcesu wczytane = Uruchom(wsad);
  EXPECT_EQ(wczytane.kod, 0);
  // The statistics knn-import printed are those of the load.
  EXPECT_EQ("1\tsetosa\n2\tversicolor\n3\tvirginica\n\n" + wczytane.wyjscie, zaimportowane.wyjscie);
}

// 1600 rows of 120 attributes in 25 classes: more attributes and classes than the window takes, and a
// training part of more than 1000 objects.
TEST(KnnImportBezGranic, NoLimitsWritesWhatTheWindowRefusesAndKnnBatchLoadsItWithTheSameOption) {
  KatalogTestowy katalog;
  std::string csv;
  for (int a = 1; a <= 120; ++a) csv += "a" + std::to_string(a) + ",";
  csv += "klasa\n";
  // Values run from 0 to 100, for example (1 * 7 + 1 * 13) % 101 = 20 for i = 1, a = 1. Classes
  // take turns, which gives each of the 25 exactly 64 rows.
  for (int i = 0; i < 1600; ++i) {
    for (int a = 1; a <= 120; ++a) csv += std::to_string((i * 7 + a * 13) % 101) + ",";
    csv += "k" + std::to_string(i % 25) + "\n";
  }
  const std::string dane = katalog.Zapisz("duze.csv", csv);
  const std::string folder = katalog.Sciezka("duze");
  TUruchomienie import;
  import.argumenty = {KNN_IMPORT, dane, "--out", folder};
  // The same command is run first without --no-limits, so the refusal and the later success differ
  // in that option alone.
  const TWynikProcesu odmowa = Uruchom(import);
  EXPECT_EQ(odmowa.kod, 1);
  EXPECT_EQ(odmowa.bledy, dane + ", linia 1: liczba atrybutów 120 przekracza 100; kolumny pomija --drop\n");

  import.argumenty.push_back("--no-limits");
  const TWynikProcesu zaimportowane = Uruchom(import);
  ASSERT_EQ(zaimportowane.kod, 0) << zaimportowane.bledy;
  TUruchomienie wsad;
  wsad.argumenty = {KNN_BATCH, folder + "/tst.tab", folder + "/trn.tab", "--no-limits"};
  const TWynikProcesu wczytane = Uruchom(wsad);
  EXPECT_EQ(wczytane.kod, 0) << wczytane.bledy;
  // 1075 is 25 times 43: 43 of the 64 rows of a class stay in training and 21 go to the test part.
  EXPECT_THAT(wczytane.wyjscie, testing::StartsWith("Liczba obiektów: 1075\nLiczba atrybutów: 120\nLiczba klas: 25\n"));
  EXPECT_THAT(zaimportowane.wyjscie, testing::EndsWith("\n" + wczytane.wyjscie));
  // Class numbers depend on which rows the split leaves first in training, so the check asks for a
  // 25th class and not for its full name.
  EXPECT_THAT(zaimportowane.wyjscie, HasSubstr("\n25\tk"));
}

// The text of a file is not what an import holds: 40 000 rows of four values a thousand digits long
// each, 160 MB of text and 1.3 MB of doubles, imported in a small part of the text's size.
TEST(KnnImportBezGranic, MemoryGrowsWithTheValuesAndNotWithTheirText) {
  KatalogTestowy katalog;
  // Written a row at a time: the child's peak counts what this process holds when it forks.
  const std::string dane = katalog.Sciezka("dlugie.csv");
  {
    std::ofstream csv(dane);
    const std::string dlugaLiczba = std::string("1.").append(998, '0');
    csv << "a,b,c,d,klasa\n";
    for (int i = 0; i < 40000; ++i) {
      // The literal is "1." and 998 zeros, 1000 characters. The digit added to the first column is
      // the 999th decimal, far below a double's precision, so texts differ while the value stays
      // 1.
      for (int a = 0; a < 4; ++a) csv << dlugaLiczba << (a == 0 ? std::to_string(i % 10) : "") << ",";
      csv << "k" << i % 3 << "\n";
    }
    // The flush brings out a failed write, such as on a full disk, and the end of this block
    // closes the file before the import reads it.
    ASSERT_TRUE(csv.flush()) << dane;
  }
  TUruchomienie import;
  import.argumenty = {KNN_IMPORT, dane, "--no-limits", "--out", katalog.Sciezka("wynik")};
  // Under the address sanitizer the freed fields' texts would wait in its quarantine, up to 256 MB.
  const char* const opcje = std::getenv("ASAN_OPTIONS");
  import.zmienne = {"ASAN_OPTIONS=" + std::string(opcje ? opcje : "") + ":quarantine_size_mb=1"};
  const TWynikProcesu wynik = Uruchom(import);
  ASSERT_EQ(wynik.kod, 0) << wynik.bledy;
  EXPECT_THAT(wynik.wyjscie, HasSubstr("Liczba atrybutów: 4\n"));
  rusage zuzycie{};
  ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &zuzycie), 0);
  // 64 MiB is less than half of the 160 MB of text, so an import that kept the fields as strings
  // would exceed it.
  EXPECT_LT(zuzycie.ru_maxrss, 64 * 1024) << "kB at the peak of knn-import";
}

}  // namespace
