/*
 * Gives Importuj input it must refuse and checks the exact message, then that nothing was left on
 * disk. The table holds the files, an optional change of settings and the expected text; one
 * parameterised test writes the files, runs the import and compares. The Zapis tests go on to
 * failures of the file system: folders that cannot be made, named pipes, and an output that cannot
 * be replaced. For these the contents of the folders matter as much as the message, since a
 * refused import must leave the earlier files as they were.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "BladImportu.h"
#include "Import.h"
#include "KatalogTestowy.h"
#include "TTabela.h"

namespace {

// n rows of "i,klasa" with the class named by the function.
std::string Wiersze(int n, const std::function<std::string(int)>& klasa, const std::string& naglowek = "a,klasa\n") {
  std::string tekst = naglowek;
  for (int i = 0; i < n; ++i) tekst += std::to_string(i) + "," + klasa(i) + "\n";
  return tekst;
}

// The text n times over.
std::string Razy(const std::string& tekst, std::size_t n) {
  // The separator is part of the repeated text, so n copies of "1," and a final "x" make n + 1
  // fields: 20000 copies give the 20001 in the messages.
  std::string razy;
  for (std::size_t i = 0; i < n; ++i) razy += tekst;
  return razy;
}

const std::string NaglowekArff = "@relation r\n@attribute a numeric\n@attribute k {x}\n@data\n";

// Makes n attributes and the class column, n + 1 columns in all. With MaksKolumnPliku - 1 the file
// is exactly at the column limit, so it passes that check and is refused for its 9999 attributes.
// No data rows follow, so the refusal has to come from the header.
std::string NaglowekAtrybutow(int n) {
  std::string tekst;
  for (int i = 1; i <= n; ++i) tekst += "a" + std::to_string(i) + ",";
  return tekst + "klasa\n";
}

struct PrzypadekOdmowy {
  const char* opis;
  // Written in the folder: "dane.csv" is the input; "test.csv", when there is one, the test file.
  std::map<std::string, std::string> pliki;
  // Left empty when the default settings will do. It runs after the paths are set, so it changes
  // only what the case is about.
  std::function<void(TUstawieniaImportu&)> ustaw;
  // The whole message is compared, so a change of wording in the importer has to be repeated here.
  std::string komunikat;  // with "F/" standing for the folder
};

// Lengths are chosen to pass the limit of 1048576 bytes narrowly. "y\r\n" is repeated 1048576 / 3
// + 1 = 349526 times, which makes 1048578 bytes; "12345678," is repeated 116509 times, 1048581
// bytes. The line named is the one where the row starts. In the split of 1501 rows the classes
// have 751 and 750 objects and give 250 each to the test part, which leaves 1001 for training, one
// too many. Cases with a "test.csv" are not split, so their limits apply to each file by itself.
const PrzypadekOdmowy Przypadki[] = {
    {"an empty field",
     {{"dane.csv", "a,b,klasa\n1,,x\n"}},
     {},
     "F/dane.csv, linia 2, kolumna 2 (b): brak wartości (puste pole)"},
    {"a question mark",
     {{"dane.csv", "a,klasa\n1,x\n ? ,y\n"}},
     {},
     "F/dane.csv, linia 3, kolumna 1 (a): brak wartości („?”)"},
    {"NA as the class",
     {{"dane.csv", "a,klasa\n1,NA\n"}},
     {},
     "F/dane.csv, linia 2, kolumna 2 (klasa): brak wartości („NA”)"},
    {"a word among the attributes",
     {{"dane.csv", "a,kolor,klasa\n1,2,x\n1,red,x\n"}},
     {},
     "F/dane.csv, linia 3, kolumna 2 (kolor): „red” nie jest liczbą, a atrybuty muszą być liczbowe; kolumnę "
     "można pominąć (--drop kolor)"},
    {"a decimal comma in a comma-separated file",
     {{"dane.csv", "a,klasa\n\"2,5\",x\n"}},
     {},
     "F/dane.csv, linia 2, kolumna 1 (a): „2,5” nie jest liczbą, a atrybuty muszą być liczbowe; kolumnę można "
     "pominąć (--drop a)"},
    {"a row short of a field",
     {{"dane.csv", "a,b,klasa\n1,2,x\n1,2\n"}},
     {},
     "F/dane.csv, linia 3: liczba pól 2 nie zgadza się z liczbą kolumn nagłówka (3)"},
    {"a row with a field too many",
     {{"dane.csv", "a,klasa\n1,x,\n"}},
     {},
     "F/dane.csv, linia 2: liczba pól 3 nie zgadza się z liczbą kolumn nagłówka (2)"},
    {"a quote inside an unquoted field",
     {{"dane.csv", "a,klasa\n1,x\"y\n"}},
     {},
     "F/dane.csv, linia 2, znak 4: cudzysłów nie na swoim miejscu; pole w cudzysłowie ujmuje się w nie całe, a "
     "cudzysłów w nim się podwaja (\"\")"},
    {"text after a closing quote, counted in characters",
     {{"dane.csv", "ą,klasa\n\"ż\"ó,x\n"}},
     {},
     "F/dane.csv, linia 2, znak 4: cudzysłów nie na swoim miejscu; pole w cudzysłowie ujmuje się w nie całe, a "
     "cudzysłów w nim się podwaja (\"\")"},
    {"a quote never closed",
     {{"dane.csv", "a,klasa\n1,x\n2,\"y\n3,z\n"}},
     {},
     "F/dane.csv, linia 3: cudzysłów otwarty w tej linii nie jest zamknięty do końca pliku"},
    {"a header of numbers",
     {{"dane.csv", "1,2,3\n4,5,6\n"}},
     {},
     "F/dane.csv, linia 1: pierwsza linia to same liczby, a ma to być nagłówek z nazwami kolumn"},
    {"an empty file", {{"dane.csv", ""}}, {}, "F/dane.csv: plik jest pusty: brak nagłówka z nazwami kolumn"},
    {"a header alone", {{"dane.csv", "a,klasa\r\n"}}, {}, "F/dane.csv: brak wierszy danych"},
    {"no attribute left",
     {{"dane.csv", "a,klasa\n1,x\n"}},
     [](auto& u) { u.kolumny.pominiete = {"a"}; },
     "F/dane.csv, linia 1: poza kolumną klas nie ma żadnego atrybutu"},
    {"101 attributes",
     {{"dane.csv", NaglowekAtrybutow(101)}},
     {},
     "F/dane.csv, linia 1: liczba atrybutów 101 przekracza 100; kolumny pomija --drop"},
    {"10001 columns",
     {{"dane.csv", Razy("a,", MaksKolumnPliku) + "klasa\n1\n"}},
     {},
     "F/dane.csv, linia 1: to 10001. kolumna, a import przyjmuje najwyżej 10000 kolumn (100 atrybutów, kolumnę "
     "klas i kolumny pominięte)"},
    {"10000 columns are read",
     {{"dane.csv", NaglowekAtrybutow(static_cast<int>(MaksKolumnPliku) - 1)}},
     {},
     "F/dane.csv, linia 1: liczba atrybutów 9999 przekracza 100; kolumny pomija --drop"},
    {"a row of many fields too many, counted to the end",
     {{"dane.csv", "a,klasa\n" + Razy("1,", 20000) + "x\n"}},
     {},
     "F/dane.csv, linia 2: liczba pól 20001 nie zgadza się z liczbą kolumn nagłówka (2)"},
    {"a data line longer than a line may be",
     {{"dane.csv", "a,klasa\n1,x\n" + std::string(MaksBajtowLinii, '1') + ",x\n"}},
     {},
     "F/dane.csv, linia 3: linia ma ponad 1048576 bajtów, a import przyjmuje najwyżej tyle"},
    {"a quoted field over lines longer than a line may be, from the line it starts on",
     {{"dane.csv", "a,klasa\n1,x\n\"" + Razy("y\r\n", MaksBajtowLinii / 3 + 1) + "\",x\n"}},
     {},
     "F/dane.csv, linia 3: linia ma ponad 1048576 bajtów, a import przyjmuje najwyżej tyle"},
    {"a row of fields that together pass the length",
     {{"dane.csv", "a,klasa\n1,x\n" + Razy("12345678,", MaksBajtowLinii / 9 + 1) + "x\n"}},
     {},
     "F/dane.csv, linia 3: linia ma ponad 1048576 bajtów, a import przyjmuje najwyżej tyle"},
    {"a header line longer than a line may be",
     {{"dane.csv", "\n\n" + std::string(MaksBajtowLinii + 1, 'a') + "\n1\n"}},
     {},
     "F/dane.csv, linia 3: linia ma ponad 1048576 bajtów, a import przyjmuje najwyżej tyle"},
    {"a class name with a tab",
     {{"dane.csv", "a,klasa\n1,\"x\ty\"\n"}},
     {},
     "F/dane.csv, linia 2, kolumna 2 (klasa): nazwa klasy zawiera tabulator lub koniec linii"},
    {"an attribute name with a line break",
     {{"dane.csv", "\"a\nb\",klasa\n1,x\n"}},
     {},
     "F/dane.csv, linia 1: nazwa kolumny 1 zawiera tabulator lub koniec linii"},
    {"a class column no header names",
     {{"dane.csv", "a,klasa\n1,x\n"}},
     [](auto& u) { u.kolumny.klasa = "gatunek"; },
     "F/dane.csv: brak kolumny „gatunek”; kolumny: a, klasa"},
    {"a class column number out of range",
     {{"dane.csv", "a,klasa\n1,x\n"}},
     [](auto& u) { u.kolumny.klasa = "3"; },
     "F/dane.csv: brak kolumny numer 3; kolumn jest 2"},
    {"a name two columns have",
     {{"dane.csv", "a,a,klasa\n1,2,x\n"}},
     [](auto& u) { u.kolumny.pominiete = {"a"}; },
     "F/dane.csv, linia 1: nazwę „a” mają kolumny 1 i 2; wskaż kolumnę numerem"},
    {"the class column left out",
     {{"dane.csv", "a,b,klasa\n1,2,x\n"}},
     [](auto& u) {
       // A column may be given by number, counted from 1, or by name.
       u.kolumny.klasa = "1";
       // The same column as number 1, so the clash shows only once both are resolved to a column
       // of the header.
       u.kolumny.pominiete = {"a"};
     },
     "F/dane.csv: kolumna „a” jest kolumną klas i nie może być pominięta"},
    {"21 classes",
     {{"dane.csv", Wiersze(42, [](int i) { return "k" + std::to_string(i % 21); })}, {"test.csv", "a,klasa\n1,k0\n"}},
     {},
     "F/dane.csv, linia 22, kolumna 2 (klasa): to 21. klasa („k20”), a najwięcej może być 20 klas"},
    {"1001 training objects in a file of their own",
     {{"dane.csv", Wiersze(1001, [](int i) { return std::to_string(i % 2); })}, {"test.csv", "a,klasa\n1,0\n"}},
     {},
     "F/dane.csv, linia 1002: to 1001. obiekt, a część treningowa mieści najwyżej 1000 obiektów"},
    {"1000 test objects in a file of their own",
     {{"dane.csv", "a,klasa\n1,0\n"}, {"test.csv", Wiersze(1000, [](int) { return "0"; })}},
     {},
     "F/test.csv, linia 1001: to 1000. obiekt, a część testowa mieści najwyżej 999 obiektów"},
    {"a split with too many training objects",
     {{"dane.csv", Wiersze(1501, [](int i) { return std::to_string(i % 2); })}},
     {},
     "F/dane.csv: liczba obiektów części treningowej (1001) przekracza 1000; --split zmienia udział części testowej"},
    {"more rows than both parts hold",
     {{"dane.csv", Wiersze(2000, [](int i) { return std::to_string(i % 2); })}},
     {},
     "F/dane.csv, linia 2001: więcej niż 1999 wierszy danych; część treningowa mieści 1000 obiektów, a testowa 999"},
    {"a split that leaves the test part empty",
     {{"dane.csv", "a,klasa\n1,x\n2,y\n"}},
     {},
     "F/dane.csv: część testowa byłaby pusta: przy tym udziale żadna klasa nie oddaje jej obiektu"},
    {"a test class the training part lacks",
     {{"dane.csv", "a,klasa\n1,x\n2,y\n"}, {"test.csv", "a,klasa\n1,x\n3,z\n"}},
     {},
     "F/test.csv, linia 3, kolumna 2 (klasa): klasy „z” nie ma w części treningowej"},
    {"a test file with other columns",
     {{"dane.csv", "a,klasa\n1,x\n"}, {"test.csv", "b,klasa\n1,x\n"}},
     {},
     "F/test.csv, linia 1: kolumna 1 to „b”, a w F/dane.csv „a”"},
    {"a test file with more columns",
     {{"dane.csv", "a,klasa\n1,x\n"}, {"test.csv", "a,b,klasa\n1,2,x\n"}},
     {},
     "F/test.csv, linia 1: kolumn jest 3, a w F/dane.csv 2"},
    {"a range beyond a double",
     {{"dane.csv", "a,klasa\n-1e308,x\n1e308,x\n"}, {"test.csv", "a,klasa\n0,x\n"}},
     [](auto& u) { u.skala = TSkala::MinMax; },
     "F/dane.csv: atrybut „a”: wartości są zbyt bliskie granic liczby double, by je skalować"},
    {"a test value scaled beyond a double",
     {{"dane.csv", "a,klasa\n0,x\n1e-300,x\n"}, {"test.csv", "a,klasa\n1e300,x\n"}},
     [](auto& u) { u.skala = TSkala::MinMax; },
     "F/test.csv, linia 2, kolumna 1 (a): wartość po skalowaniu wychodzi poza zakres liczby double"},
    {"ARFF: a nominal attribute",
     {{"dane.csv", "@relation r\n@attribute kolor {red,blue}\n@attribute k {x,y}\n@data\nred,x\n"}},
     {},
     "F/dane.csv, linia 2: atrybut „kolor” jest nominalny, a atrybuty muszą być liczbowe; kolumnę można pominąć "
     "(--drop kolor)"},
    {"ARFF: a string attribute",
     {{"dane.csv", "@relation r\n@attribute s string\n@attribute k {x}\n@data\n't',x\n"}},
     {},
     "F/dane.csv, linia 2: atrybut „s” jest tekstowy lub datą, a atrybuty muszą być liczbowe; kolumnę można "
     "pominąć (--drop s)"},
    {"ARFF: a class not declared",
     {{"dane.csv", "@relation r\n@attribute a numeric\n@attribute k {x,y}\n@data\n1,z\n"}},
     {},
     "F/dane.csv, linia 5, kolumna 2 (k): klasy „z” nie ma wśród wartości zadeklarowanych w linii 3"},
    {"ARFF: a sparse row",
     {{"dane.csv", "@relation r\n@attribute a numeric\n@attribute k {x}\n@data\n{0 1, 1 x}\n"}},
     {},
     "F/dane.csv, linia 5: wiersze rzadkie ({indeks wartość, ...}) nie są obsługiwane"},
    {"ARFF: a relational attribute",
     {{"dane.csv", "@relation r\n@attribute b relational\n"}},
     {},
     "F/dane.csv, linia 2: typ „relational” nie jest obsługiwany; atrybut ma być numeric, real, integer, {wartości}, "
     "string lub date"},
    {"ARFF: no @data",
     {{"dane.csv", "@relation r\n@attribute a numeric\n"}},
     {},
     "F/dane.csv: brak @data: plik ARFF kończy się przed danymi"},
    {"ARFF: something else in the header",
     {{"dane.csv", "@relation r\n1,2\n"}},
     {},
     "F/dane.csv, linia 2: oczekiwano @relation, @attribute lub @data, a jest „1,2”"},
    {"ARFF: a row short of a value",
     {{"dane.csv", "@relation r\n@attribute a numeric\n@attribute k {x}\n@data\nx\n"}},
     {},
     "F/dane.csv, linia 5: liczba wartości 1 nie zgadza się z liczbą atrybutów (2)"},
    {"ARFF: 10001 attributes",
     {{"dane.csv", "@relation r\n" + Razy("@attribute a numeric\n", MaksKolumnPliku + 1) + "@data\n"}},
     {},
     "F/dane.csv, linia 10002: to 10001. kolumna, a import przyjmuje najwyżej 10000 kolumn (100 atrybutów, "
     "kolumnę klas i kolumny pominięte)"},
    {"ARFF: a nominal list of 10001 values",
     {{"dane.csv", "@relation r\n@attribute k {" + Razy("v,", MaksKolumnPliku) + "v}\n@data\n"}},
     {},
     "F/dane.csv, linia 2: lista ma ponad 10000 wartości, a import przyjmuje najwyżej tyle"},
    {"ARFF: a row of many values too many, counted to the end",
     {{"dane.csv", NaglowekArff + Razy("1,", 20000) + "x\n"}},
     {},
     "F/dane.csv, linia 5: liczba wartości 20001 nie zgadza się z liczbą atrybutów (2)"},
    {"ARFF: a data line longer than a line may be",
     {{"dane.csv", NaglowekArff + "1,x\n" + std::string(MaksBajtowLinii + 1, '1') + ",x\n"}},
     {},
     "F/dane.csv, linia 6: linia ma ponad 1048576 bajtów, a import przyjmuje najwyżej tyle"},
    {"ARFF: a quote never closed",
     {{"dane.csv", "@relation r\n@attribute a numeric\n@attribute k {x}\n@data\n1, 'x\n"}},
     {},
     "F/dane.csv, linia 5, znak 4: cudzysłów nie jest zamknięty do końca linii"},
};

// Shows the description of a failing case in place of the bytes of the struct; GoogleTest finds it
// by the type of the parameter.
void PrintTo(const PrzypadekOdmowy& p, std::ostream* os) { *os << p.opis; }

class Odmowa : public testing::TestWithParam<PrzypadekOdmowy> {};

// Writes the files of the case, points the settings at them, applies the case's own change, and
// expects Importuj to throw BladImportu with exactly the expected text. Any other type of
// exception escapes the handler and fails the test.
TEST_P(Odmowa, NamesThePlaceAndWritesNothing) {
  const PrzypadekOdmowy& p = GetParam();
  KatalogTestowy katalog;
  for (const auto& [nazwa, tresc] : p.pliki) katalog.Zapisz(nazwa, tresc);
  TUstawieniaImportu ustawienia;
  ustawienia.wejscie = katalog.Sciezka("dane.csv");
  // The presence of "test.csv" decides between two separate files and a split of "dane.csv".
  if (p.pliki.contains("test.csv")) ustawienia.testowy = katalog.Sciezka("test.csv");
  // Calling an empty std::function would throw, hence the test.
  if (p.ustaw) p.ustaw(ustawienia);
  // Only a path: the folder is not created here, which gives the check at the end its meaning.
  const std::string folder = katalog.Sciezka("wynik");

  std::string komunikat = p.komunikat;
  const std::string folderPlikow = katalog.Sciezka("");
  // The search goes on behind the inserted path, not inside it; a path that itself contained "F/"
  // would otherwise be replaced again and again. Some messages name two files, so one replacement
  // is not enough. The path replaces the slash as well, so it has to end in one, and the pair "F/"
  // must not occur in a message in any other sense.
  for (std::size_t i = 0; (i = komunikat.find("F/", i)) != std::string::npos; i += folderPlikow.size()) {
    komunikat.replace(i, 2, folderPlikow);
  }
  try {
    Importuj(ustawienia, folder);
    // Reached only when the import returns normally; the failure is not fatal, so the folder is
    // still checked.
    ADD_FAILURE() << "imported";
  } catch (const BladImportu& blad) {
    EXPECT_EQ(blad.what(), komunikat);
  }
  // Holds for late refusals too, such as a test value that overflows in scaling after both files
  // have been read.
  EXPECT_FALSE(std::filesystem::exists(folder));
}

INSTANTIATE_TEST_SUITE_P(Import, Odmowa, testing::ValuesIn(Przypadki));

TEST(Zapis, AFolderThatCannotBeMadeWritesNothing) {
  KatalogTestowy katalog;
  TUstawieniaImportu ustawienia;
  // Three objects of one class are enough for the default split to give one to the test part, so
  // the data is no reason to refuse.
  ustawienia.wejscie = katalog.Zapisz("dane.csv", "a,klasa\n1,x\n2,x\n3,x\n");
  // An ordinary file, beneath which no folder can be made.
  const std::string zajety = katalog.Zapisz("plik", "");
  EXPECT_THROW(Importuj(ustawienia, zajety + "/wynik"), BladImportu);
  // Just "dane.csv" and "plik": no folder and no temporary file beside them.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(katalog.Folder()), {}), 2);
}

// Reads the bytes unchanged; a file that cannot be opened reads as empty.
std::string Tresc(const std::string& plik) {
  std::ifstream strumien(plik, std::ios::binary);
  return {std::istreambuf_iterator<char>(strumien), std::istreambuf_iterator<char>()};
}

// A set, because directory iteration has no specified order. It lists whatever is in the folder,
// so a leftover temporary file makes a comparison fail.
std::set<std::string> Nazwy(const std::string& folder) {
  std::set<std::string> nazwy;
  for (const auto& wpis : std::filesystem::directory_iterator(folder)) nazwy.insert(wpis.path().filename().string());
  return nazwy;
}

// What the system refuses is told by the file's name in its words (or ours, where it has none), and
// nothing is written.
TEST(Zapis, FilesTheSystemRefusesAreNamedAndToldInWords) {
  KatalogTestowy katalog;
  const std::string dane = katalog.Zapisz("dane.csv", "a,klasa\n1,x\n2,x\n3,x\n");
  const std::string plik = katalog.Zapisz("plik", "");
  const std::string fifo = katalog.Sciezka("potok");
  // Opening a pipe for reading normally waits for a writer, and none comes here, so an import that
  // simply opened it would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string wynik = katalog.Sciezka("wynik");
  // The output folder is made in advance so that a pipe can stand where the test part is to be
  // written.
  std::filesystem::create_directories(wynik);
  const std::string fifoWyniku = wynik + "/" + PlikTestowy;
  ASSERT_EQ(::mkfifo(fifoWyniku.c_str(), 0600), 0);
  const std::string nieDoWejscia = katalog.Sciezka("brak.csv");
  // The first four cases fail on the input, the last three on the output folder or a file in it.
  // The system's words are taken from strerror at run time; a pipe has no error number of its own,
  // so its text is spelled out.
  const struct {
    std::string wejscie;
    std::string folder;
    std::string komunikat;
  } przypadki[] = {
      {nieDoWejscia, katalog.Sciezka("w"), nieDoWejscia + ": " + std::strerror(ENOENT)},
      {plik + "/dane.csv", katalog.Sciezka("w"), plik + "/dane.csv: " + std::strerror(ENOTDIR)},
      {katalog.Sciezka(""), katalog.Sciezka("w"), katalog.Sciezka("") + ": " + std::strerror(EISDIR)},
      {fifo, katalog.Sciezka("w"), fifo + ": potok nazwany (FIFO), nie zwykły plik"},
      {dane, "", std::string("\"\": ") + std::strerror(ENOENT)},
      {dane, plik + "/wynik", plik + "/wynik: " + std::strerror(ENOTDIR)},
      {dane, wynik, fifoWyniku + ": potok nazwany (FIFO), nie zwykły plik"},
  };
  for (const auto& p : przypadki) {
    TUstawieniaImportu ustawienia;
    ustawienia.wejscie = p.wejscie;
    try {
      Importuj(ustawienia, p.folder);
      // Does not stop the loop, so the remaining cases still run.
      ADD_FAILURE() << "imported " << p.wejscie << " to " << p.folder;
    } catch (const BladImportu& blad) {
      EXPECT_EQ(blad.what(), p.komunikat);
    }
  }
  // Checked once after the loop, for what the cases may have left together: "w", the output folder
  // of the first four, must not have been created.
  EXPECT_EQ(Nazwy(katalog.Sciezka("")), (std::set<std::string>{"dane.csv", "plik", "potok", "wynik"}));
  // Only the pipe is there: the other three outputs were not written, although nothing stood in
  // their way.
  EXPECT_EQ(Nazwy(wynik), std::set<std::string>{PlikTestowy});
  // The pipe must still be a pipe, not replaced by a regular file. symlink_status looks at the
  // entry itself and would not follow a link.
  EXPECT_EQ(std::filesystem::symlink_status(fifoWyniku).type(), std::filesystem::file_type::fifo);
}

// The four files are replaced as one: when the last cannot be, the others are put back as they were.
TEST(Zapis, AFileThatCannotBeReplacedPutsTheOthersBack) {
  KatalogTestowy katalog;
  TUstawieniaImportu ustawienia;
  // Three objects of each class, so each gives one to the test part and the first import succeeds.
  ustawienia.wejscie = katalog.Zapisz("dane.csv", "a,klasa\n1,x\n2,y\n3,x\n4,y\n5,x\n6,y\n");
  const std::string wynik = katalog.Sciezka("wynik");
  Importuj(ustawienia, wynik);
  const std::string skalowanie = wynik + "/" + PlikSkalowania;
  std::filesystem::remove(skalowanie);
  // Puts a folder where the scaling file was; a file cannot be renamed over it, and the system
  // reports EISDIR. The entry inside keeps the folder from being removed as an empty one.
  std::filesystem::create_directories(skalowanie + "/zajete");
  std::map<std::string, std::string> przed;
  // Taken after the first import and before the second: the state that must come back.
  for (const char* nazwa : {PlikTreningowy, PlikTestowy, PlikKlas}) przed[nazwa] = Tresc(wynik + "/" + nazwa);

  // Another seed and another scale make the new contents differ from the old; with the same
  // settings, restored files could not be told from rewritten ones.
  ustawienia.ziarno = 2;
  ustawienia.skala = TSkala::MinMax;
  try {
    Importuj(ustawienia, wynik);
    ADD_FAILURE() << "imported";
  } catch (const BladImportu& blad) {
    EXPECT_EQ(blad.what(), skalowanie + ": " + std::strerror(EISDIR));
  }
  for (const auto& [nazwa, tresc] : przed) EXPECT_EQ(Tresc(wynik + "/" + nazwa), tresc) << nazwa;
  // The same four names as before, with no temporary or backup copy beside them.
  EXPECT_EQ(Nazwy(wynik), (std::set<std::string>{PlikTreningowy, PlikTestowy, PlikKlas, PlikSkalowania}));
  // The folder in the way is left with its contents.
  EXPECT_EQ(Nazwy(skalowanie), std::set<std::string>{"zajete"});
  // With the folder gone the same import writes the new set whole.
  std::filesystem::remove_all(skalowanie);
  // The settings are those just refused, so only the folder stood in the way.
  Importuj(ustawienia, wynik);
  // Also gives the comparison above its worth: the new files do differ from the old, so finding
  // the old contents meant they had been put back.
  EXPECT_NE(Tresc(wynik + "/" + PlikTreningowy) + Tresc(wynik + "/" + PlikTestowy),
            przed[PlikTreningowy] + przed[PlikTestowy]);
  // The first line names the scale: "minmax" and its line end are the 7 characters compared.
  EXPECT_EQ(Tresc(skalowanie).substr(0, 7), "minmax\n");
}

}  // namespace
