/*
 * Checks the table readers against literal CSV and ARFF contents: each case is written to disk,
 * read back, and its column names, fields and line numbers are compared with those expected.
 * Czytaj drives the full read and gathers the rows the callback receives, while CzytajNaglowek is
 * run on the same file to show that the header alone gives the same names. The tests after the
 * tables cover declared column kinds, the choice of separator, input that outgrows one read piece,
 * and lines too long to accept. That last test also bounds the growth in memory while the line is
 * refused.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BladImportu.h"
#include "CzytajTabele.h"
#include "CzytnikCsv.h"
#include "KatalogTestowy.h"
#include "ZasobyProcesu.h"

namespace {

using Pola = std::vector<std::string>;

// Equality takes in the line as well as the fields, so a row with the right text reported on the
// wrong line fails a comparison.
struct Wiersz {
  TNumerLinii linia;
  Pola pola;
  bool operator==(const Wiersz&) const = default;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Wiersz; without it a mismatch would be printed as raw bytes.
void PrintTo(const Wiersz& w, std::ostream* os) {
  *os << "linia " << w.linia << ": " << testing::PrintToString(w.pola);
}

// The file read whole, its rows kept as the reader gives them.
struct Odczyt {
  TTabela tabela;
  std::vector<Wiersz> wiersze;
};

Odczyt Czytaj(const std::string& plik) {
  Odczyt odczyt;
  odczyt.tabela = CzytajTabele(plik, [&](const TTabela& tabela, TWierszTabeli& w) {
    // The count is checked before the row is stored: during the callback it holds the rows already
    // delivered, 0 for the first one. After the read it must equal the total.
    EXPECT_EQ(tabela.liczbaWierszy, odczyt.wiersze.size());
    // The fields are copied out, so the stored row does not depend on what becomes of w after the
    // callback.
    odczyt.wiersze.push_back({w.linia, w.pola});
  });
  EXPECT_EQ(odczyt.tabela.liczbaWierszy, odczyt.wiersze.size());
  return odczyt;
}

Pola Nazwy(const TTabela& tabela) {
  Pola nazwy;
  for (const TKolumna& k : tabela.kolumny) nazwy.push_back(k.nazwa);
  return nazwy;
}

struct PrzypadekCzytania {
  const char* opis;
  std::string bajty;
  Pola kolumny;
  // Line numbers count from 1 and include the header and skipped lines; a row that spans lines has
  // the number of its first.
  std::vector<Wiersz> wiersze;
  // Expected true in the cases separated by semicolon or tab, where a comma is free to be part of
  // a number; a case that leaves it out expects false.
  bool przecinekDziesietny = false;
};

const PrzypadekCzytania PrzypadkiCsv[] = {
    {"comma", "a,b,klasa\n1,2,x\n3,4,y\n", {"a", "b", "klasa"}, {{2, {"1", "2", "x"}}, {3, {"3", "4", "y"}}}},
    {"semicolon, with decimal commas left for the numbers",
     "a;b;klasa\n1,5;2;x\n",
     {"a", "b", "klasa"},
     {{2, {"1,5", "2", "x"}}},
     true},
    {"tab", "a\tb\tklasa\n 1 \t2\tx\n", {"a", "b", "klasa"}, {{2, {"1", "2", "x"}}}, true},
    {"quotes: separators, doubled quotes, blanks kept inside",
     "\"na,me\",\"b \"\"q\"\"\",klasa\n\"1\", 2 ,\" x, y \"\n",
     {"na,me", "b \"q\"", "klasa"},
     {{2, {"1", "2", " x, y "}}}},
    {"a quoted line break: the row is on the line it starts, the next one two lines on",
     "a,klasa\n1,\"dwie\nlinie\"\n3,z\n",
     {"a", "klasa"},
     {{2, {"1", "dwie\nlinie"}}, {4, {"3", "z"}}}},
    {"byte-order mark and CRLF",
     "\xEF\xBB\xBF"
     "a,klasa\r\n1,x\r\n2,y\r\n",
     {"a", "klasa"},
     {{2, {"1", "x"}}, {3, {"2", "y"}}}},
    {"lone CR line ends and no ending at the end",
     "a,klasa\r1,x\r2,y",
     {"a", "klasa"},
     {{2, {"1", "x"}}, {3, {"2", "y"}}}},
    {"blank lines before the header and between rows are skipped",
     "\n \t\na,klasa\n\n1,x\n  \n2,y",
     {"a", "klasa"},
     {{5, {"1", "x"}}, {7, {"2", "y"}}}},
    {"header names with blanks and brackets",
     "\"sepal length (cm)\", petal width ,klasa\n1,2,x\n",
     {"sepal length (cm)", "petal width", "klasa"},
     {{2, {"1", "2", "x"}}}},
    {"a quoted semicolon does not make the separator",
     "\"a;b;c\",d,klasa\n1,2,x\n",
     {"a;b;c", "d", "klasa"},
     {{2, {"1", "2", "x"}}}},
    {"header only", "a,klasa\n", {"a", "klasa"}, {}},
    {"one column", "klasa\nx\n", {"klasa"}, {{2, {"x"}}}},
};

const PrzypadekCzytania PrzypadkiArff[] = {
    {"comments, keywords in any case, quoted names, nominal class",
     "% iris\n"
     "@RELATION iris\n"
     "\n"
     "@Attribute 'sepal length' NUMERIC\n"
     "@attribute \"petal width\" real % cm\n"
     "@ATTRIBUTE class {Iris-setosa,'Iris versicolor'}\n"
     "@data\n"
     "% the first flower\n"
     "5.1, 0.2, Iris-setosa\n"
     "4.9,0.3,'Iris versicolor' % a comment\n",
     {"sepal length", "petal width", "class"},
     {{9, {"5.1", "0.2", "Iris-setosa"}}, {10, {"4.9", "0.3", "Iris versicolor"}}}},
    {"integer, string and date types; escapes in quotes; a name glued to its values",
     "@relation r\n@attribute n integer\n@attribute s string\n@attribute d date 'yyyy-MM-dd'\n"
     "@attribute k{a,'b c'}\n@data\n1,'it\\'s',\"2024-01-02\",'b c'\n",
     {"n", "s", "d", "k"},
     {{7, {"1", "it's", "2024-01-02", "b c"}}}},
    {"byte-order mark, CRLF and missing values kept as written",
     "\xEF\xBB\xBF@relation r\r\n@attribute x numeric\r\n"
     "@attribute k {p,q}\r\n@data\r\n?,p\r\n",
     {"x", "k"},
     {{5, {"?", "p"}}}},
};

void PrintTo(const PrzypadekCzytania& p, std::ostream* os) { *os << p.opis; }

class Czytanie : public testing::TestWithParam<PrzypadekCzytania> {
 protected:
  // GoogleTest builds a new fixture for each parameter, so no two cases share this object.
  KatalogTestowy katalog;
};

TEST_P(Czytanie, GivesTheHeaderAndTheRowsWithTheirLines) {
  const PrzypadekCzytania& p = GetParam();
  // CSV and ARFF cases go under the same name without an extension, so the reader has to tell the
  // format from the contents.
  const Odczyt odczyt = Czytaj(katalog.Zapisz("dane", p.bajty));
  EXPECT_EQ(Nazwy(odczyt.tabela), p.kolumny);
  EXPECT_EQ(odczyt.wiersze, p.wiersze);
  EXPECT_EQ(odczyt.tabela.przecinekDziesietny, p.przecinekDziesietny);

  const TTabela naglowek = CzytajNaglowek(katalog.Sciezka("dane"));
  EXPECT_EQ(Nazwy(naglowek), p.kolumny);
  // The count stays 0 even when data rows follow the header, since this call reads none of them.
  EXPECT_EQ(naglowek.liczbaWierszy, 0u);
}

INSTANTIATE_TEST_SUITE_P(Csv, Czytanie, testing::ValuesIn(PrzypadkiCsv));
INSTANTIATE_TEST_SUITE_P(Arff, Czytanie, testing::ValuesIn(PrzypadkiArff));

TEST(Arff, DeclaresWhatEachColumnHolds) {
  KatalogTestowy katalog;
  const TTabela tabela =
      Czytaj(
          katalog.Zapisz("d.arff",
                         "@relation r\n@attribute x REAL\n@attribute s string\n@attribute k {a, 'b'}\n@data\n1,t,a\n"))
          .tabela;
  ASSERT_EQ(tabela.kolumny.size(), 3u);
  EXPECT_EQ(tabela.kolumny[0].rodzaj, TRodzajKolumny::Liczbowa);
  EXPECT_EQ(tabela.kolumny[1].rodzaj, TRodzajKolumny::Inna);
  EXPECT_EQ(tabela.kolumny[2].rodzaj, TRodzajKolumny::Nominalna);
  // The blank after the comma and the quotes around b are not part of the value.
  EXPECT_EQ(tabela.kolumny[2].wartosci, (Pola{"a", "b"}));
  // The line of the declaration, counted from @relation as 1.
  EXPECT_EQ(tabela.kolumny[2].linia, 4);
}

// Counts are taken on the first line that is not blank: "a;b,c;d,e,f" has three commas against two
// semicolons and gives a comma. With none of the three present, as in "klasa", the answer is a
// comma too.
TEST(Csv, SeparatorIsTheMostFrequentOutsideQuotes) {
  const struct {
    const char* poczatek;
    char separator;
  } przypadki[] = {
      {"a,b,c\n1;2;3;4;5\n", ','},  // the header line decides
      {"a;b;c\n", ';'},
      {"a\tb\tc", '\t'},
      {"a;b,c;d,e,f\n", ','},
      {"a,b;c\n", ';'},     // a tie: semicolon before comma
      {"a, b\tc\n", '\t'},  // a tie: tab before both
      {"\"x,y,z\";b\n", ';'},
      {"\n\n  \na;b\n", ';'},  // blank lines before the header
      {"klasa\n", ','},
      {"\"a\nb,c,d\";e\n", ';'},  // a quoted line break stays in the header
  };
  for (const auto& p : przypadki) EXPECT_EQ(WykryjSeparator(p.poczatek), p.separator) << p.poczatek;
}

TEST(Csv, ReadsAcrossTheReadersPieces) {
  // Rows long enough to cross the 64 KiB pieces, with a CRLF and a quoted field split between them.
  std::string bajty = "a,b,klasa\r\n";
  std::vector<Wiersz> oczekiwane;
  for (int i = 0; i < 3000; ++i) {
    const std::string a = std::to_string(i);
    bajty += a + ",\"" + std::string(40, 'x') + "\"\"y\"," + (i % 2 ? "p" : "q") + "\r\n";
    oczekiwane.push_back({i + 2, {a, std::string(40, 'x') + "\"y", i % 2 ? "p" : "q"}});
  }
  // Both sides are cut to the row limit: the expected rows here, the file just before the row
  // numbered MaksWierszyPliku, rows being numbered from 0. The limit must not exceed the 3000 rows
  // generated, or resize would pad with empty ones.
  oczekiwane.resize(MaksWierszyPliku);
  KatalogTestowy katalog;
  const std::string plik =
      katalog.Zapisz("duzy.csv", bajty.substr(0, bajty.find(std::to_string(MaksWierszyPliku) + ",")));
  EXPECT_EQ(Czytaj(plik).wiersze, oczekiwane);
}

TEST(Csv, FindsTheHeaderAndTheKindBehindAnyNumberOfBlankLines) {
  // Far more than one piece of the reader before the header: the separator and the ARFF header are still
  // told by their first line.
  const std::string pusteLinie(100000, '\n');
  KatalogTestowy katalog;
  const Odczyt csv = Czytaj(katalog.Zapisz("dane.csv", pusteLinie + "a;b;klasa\n1,5;2;x\n"));
  EXPECT_EQ(Nazwy(csv.tabela), (Pola{"a", "b", "klasa"}));
  EXPECT_EQ(csv.wiersze, (std::vector<Wiersz>{{100002, {"1,5", "2", "x"}}}));

  std::string komentarze;
  for (int i = 0; i < 10000; ++i) komentarze += "% opis danych\r\n";
  const Odczyt arff = Czytaj(
      katalog.Zapisz("dane.arff", komentarze + "@relation r\n@attribute a numeric\n@attribute k {x}\n@data\n1,x\n"));
  EXPECT_EQ(Nazwy(arff.tabela), (Pola{"a", "k"}));
  // The 10000 comment lines are followed by four header lines, so the row is on 10005.
  EXPECT_EQ(arff.wiersze, (std::vector<Wiersz>{{10005, {"1", "x"}}}));
}

TEST(DlugieLinie, AreRefusedAtTheLimitInMemoryThatDoesNotGrowWithThem) {
  // The holes of the files are zero bytes: one field running on. Were the lines held whole, or read to
  // their end, memory and time would grow with the 256 MiB.
  constexpr off_t Dziura = 256LL << 20;
  std::string szerokiNaglowek;
  // 2097152 copies of two bytes make a header of 4 MiB, past the line limit before the hole
  // begins.
  for (int i = 0; i < (2 << 20); ++i) szerokiNaglowek += "a,";
  const struct {
    const char* opis;
    std::string przed;
    std::string po;
    const char* miejsce;
  } przypadki[] = {
      {"a data line", "a,klasa\n1,x\n1", ",x\n", ", linia 3: linia ma ponad"},
      {"a quoted field in a data line", "a,klasa\n1,x\n\"", "\",x\n", ", linia 3: linia ma ponad"},
      {"a header of millions of columns", szerokiNaglowek, "\n1\n", ", linia 1: linia ma ponad"},
      {"an ARFF data line", "@relation r\n@attribute a numeric\n@attribute k {x}\n@data\n1", ",x\n",
       ", linia 5: linia ma ponad"},
  };
  KatalogTestowy katalog;
  for (const auto& p : przypadki) {
    const std::string plik = katalog.ZapiszZDziura("dlugi.csv", p.przed, Dziura, p.po);
    ASSERT_FALSE(plik.empty());
    for (const bool tylkoNaglowek : {false, true}) {
      // Only the text before the hole is searched, so the wide header is the one case that also
      // runs through CzytajNaglowek.
      if (tylkoNaglowek && p.przed.find("\n1") != std::string::npos) continue;  // the line is past the header
      // Created after the file is written and anew for each read, so neither making the file nor
      // an earlier read counts as growth.
      const PomiarPamieci pamiec;
      try {
        if (tylkoNaglowek)
          CzytajNaglowek(plik);
        else
          CzytajTabele(plik, [](const TTabela&, TWierszTabeli&) {});
        ADD_FAILURE() << p.opis << ": read";
      } catch (const BladImportu& blad) {
        // Only the beginning is compared: the path, the line and the kind of limit.
        EXPECT_THAT(blad.what(), testing::StartsWith(plik + p.miejsce)) << p.opis;
      }
      // Room for the allocator and the sanitizers, far below the line.
      EXPECT_LT(pamiec.WzrostKB(), 16 * 1024) << p.opis << ": peak memory grew with the line";
    }
  }
}

}  // namespace
