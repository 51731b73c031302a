#include <cerrno>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "BladWykonania.h"
#include "KatalogTestowy.h"
#include "LiczbyTekstowe.h"
#include "TCzytnikTab.h"
#include "ZasobyProcesu.h"

namespace {

using namespace std::string_literals;

std::string Tekst(double wartosc) {
  char bufor[32];
  return std::string(bufor, std::to_chars(bufor, bufor + sizeof bufor, wartosc).ptr);
}

// Runs a script over the file: R reads a real, C a label, K takes the end-of-file test ("K" at the
// end, "-" before it). The results joined by spaces; a failure ends the script with "!" and its text.
std::string Odczyt(const KatalogTestowy& katalog, std::string_view bajty, std::string_view skrypt) {
  TCzytnikTab czytnik(katalog.Zapisz("plik.tab", bajty));
  std::string wynik;
  try {
    for (const char krok : skrypt) {
      if (!wynik.empty()) wynik += ' ';
      if (krok == 'R') wynik += Tekst(czytnik.CzytajRzeczywista());
      if (krok == 'C') wynik += std::to_string(czytnik.CzytajCalkowita());
      if (krok == 'K') wynik += czytnik.Koniec() ? "K" : "-";
    }
  } catch (const BladWykonania& blad) {
    wynik += "!"s + blad.what();
  }
  return wynik;
}

struct Przypadek {
  std::string bajty;
  std::string skrypt;
  std::string wynik;
};

TEST(CzytnikTab, ReadsTokensAndTellsTheEndAsTheRunTimeTextFileDoes) {
  KatalogTestowy katalog;
  const Przypadek przypadki[] = {
      {"1 2 3", "RKRKCK", "1 - 2 - 3 K"},
      // Separators before the end are still something left; reading them gives zero and the end.
      {"1 2 3\n", "RRCKRK", "1 2 3 - 0 K"},
      {"1 2 3\r\n \t", "RRCKCK", "1 2 3 - 0 K"},
      {"", "KRCK", "K 0 0 K"},
      {" \n\t", "KCK", "- 0 K"},
      {"\n1\n\n\n2\r\n", "RCRK", "1 2 0 K"},
      {"1\0"
       "2"s,
       "RRK", "1 2 K"},
      // Byte 26 is the end, wherever it stands; nothing after it is read.
      {"1 2\x1a"
       "3 4",
       "RRKRC", "1 2 K 0 0"},
      {"7\x1a 8", "RK", "7 K"},
      {"\x1a"
       "1 2",
       "KR", "K 0"},
      {"1 2 \x1a", "RRKRK", "1 2 - 0 K"},
      // A real is taken from at most 64 bytes, a label from at most 32; the rest is the next token.
      {std::string(60, '0') + "12345678", "RRK", "1234 5678 K"},
      {std::string(31, '0') + "12", "CCK", "1 2 K"},
      {std::string(64, '0') + "1.5", "RRK", "0 1.5 K"},
      {"5.1 .5 5. . e5 -2.5E-1 1e3", "RRRRRRR", "5.1 0.5 5 0 0 -0.25 1000"},
      {"1 01 +1 -7 $1F 0x1F X1f 0", "CCCCCCCC", "1 1 1 -7 31 31 31 0"},
      {"2.5 1.0", "RC", "2.5 !Invalid numeric input"},
      {"1,5", "R", "!Invalid numeric input"},
      {"1.2.3", "R", "!Invalid numeric input"},
      {"1e", "R", "!Invalid numeric input"},
      {"- 1", "R", "!Invalid numeric input"},
      {"1e400", "R", "!Invalid numeric input"},
      {"\xEF\xBB\xBF"
       "1 2",
       "R", "!Invalid numeric input"},
      {"1\x7f", "R", "!Invalid numeric input"},
      {"\xff\xfe\x80", "C", "!Invalid numeric input"},
      {"2147483648", "C", "!Invalid numeric input"},
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(Odczyt(katalog, p.bajty, p.skrypt), p.wynik) << '"' << p.bajty << '"';
  }
}

TEST(CzytnikTab, EveryByteUpTo32But26SeparatesTokens) {
  KatalogTestowy katalog;
  for (int bajt = 0; bajt <= 32; ++bajt) {
    if (bajt == 26) continue;
    EXPECT_EQ(Odczyt(katalog, std::string{'1', static_cast<char>(bajt), '2'}, "RKRK"), "1 - 2 K") << bajt;
  }
}

TEST(CzytnikTab, AMillionDigitRunIsReadAs64DigitNumbersInTurn) {
  KatalogTestowy katalog;
  TCzytnikTab czytnik(katalog.Zapisz("dlugi.tab", std::string(1'000'000, '7') + " 3"));
  const double kawalek = *CzytajLiczbeRzeczywista(std::string(64, '7'));
  int kawalki = 0;
  double wartosc = 0;
  while ((wartosc = czytnik.CzytajRzeczywista()) == kawalek) ++kawalki;
  EXPECT_EQ(kawalki, 1'000'000 / 64);
  EXPECT_EQ(wartosc, 3.0);
  EXPECT_TRUE(czytnik.Koniec());
}

TEST(PierwszaLinia, CountsTheSpacesBetweenItsFirstAndLastToken) {
  KatalogTestowy katalog;
  std::string sto = "1", stoJeden = "1";
  for (int i = 0; i < 100; ++i) sto += " 1";
  for (int i = 0; i < 101; ++i) stoJeden += " 1";
  const struct {
    std::string bajty;
    int32_t spacje;
  } przypadki[] = {
      {"5.1 3.5 1.4 0.2 1\n4.9 3.0 1.4 0.2 1\n", 4},
      {"1 2 3", 2},
      {"1 2 3\r\n", 2},
      {"1 2 3\r", 2},
      {"1\t2 3\n", 1},  // a tab is no space
      {"  \t1 2 3 \t \r\n", 2},
      {"1  2 3\n", 3},
      {"1 2\r3 4\n", 2},  // a carriage return inside the line is dropped
      {"\0 1 2 \0\n"s, 1},
      {"1 2\x1a 3 4\n", 1},
      {"1 " + std::string(5000, ' ') + "\n2 3 4 5", 0},
      {"1\n2 3 4", 0},
      {"", 0},
      {"\n", 0},
      {"   ", 0},
      {sto + "\n", 100},
      {sto, 100},
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(PoliczAtrybuty(katalog.Zapisz("plik.tab", p.bajty), 100), p.spacje) << '"' << p.bajty << '"';
  }
  // Beyond the limit the count only has to say so.
  for (const std::string& bajty : {stoJeden + "\n", std::string("1").append(150, ' ') + "2", stoJeden + " 1 1 1 1"}) {
    EXPECT_GT(PoliczAtrybuty(katalog.Zapisz("plik.tab", bajty), 100), 100);
  }
}

TEST(PierwszaLinia, AFirstLineOfHundredsOfMegabytesIsReadWithoutHoldingIt) {
  KatalogTestowy katalog;
  constexpr off_t Dziura = 256LL << 20;
  // The hole is zero bytes: separators.
  const std::string plik = katalog.ZapiszZDziura("wielki.tab", "1", Dziura, " 2 3\n4 5 6\n");
  const PomiarPamieci pamiec;

  EXPECT_EQ(PoliczAtrybuty(plik, 100), 2);
  TCzytnikTab czytnik(plik);
  std::string wartosci;
  while (!czytnik.Koniec()) wartosci += Tekst(czytnik.CzytajRzeczywista()) + " ";
  EXPECT_EQ(wartosci, "1 2 3 4 5 6 0 ");

  EXPECT_LT(pamiec.WzrostKB(), 16 * 1024) << "peak memory grew with the line";
}

TEST(PierwszaLinia, StopsCountingOnceTheCountIsBeyondTheLimit) {
  KatalogTestowy katalog;
  std::string poczatek = "1";
  for (int i = 0; i < 101; ++i) poczatek += " 1";
  // Eight gigabytes of line follow; the count never looks at them.
  const std::string plik = katalog.ZapiszZDziura("wielki.tab", poczatek, 8LL << 30, " 1\n");
  EXPECT_GT(PoliczAtrybuty(plik, 100), 100);
}

struct OtwarciePliku : testing::Test {
  KatalogTestowy katalog;

  static std::string Blad(const std::string& nazwa) {
    try {
      TCzytnikTab czytnik(nazwa);
    } catch (const BladWykonania& blad) {
      return blad.what();
    }
    return "opened";
  }
};

TEST_F(OtwarciePliku, NamesWhatStoodInTheWay) {
  const std::string plik = katalog.Zapisz("jest.tab", "1 1\n");
  const std::string fifo = katalog.Sciezka("fifo.tab");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const std::string petla = katalog.Sciezka("petla.tab");
  std::filesystem::create_symlink(petla, petla);

  const struct {
    std::string nazwa, blad;
  } przypadki[] = {
      {plik, "opened"},
      {katalog.Sciezka("brak.tab"), "File not found"},
      {katalog.Sciezka("brak/brak.tab"), "Invalid filename"},
      {plik + "/brak.tab", "Invalid filename"},
      {katalog.Folder().string(), "File access denied"},  // a folder is no data file
      {fifo, "File access denied"},                       // nor a FIFO, and opening it must not wait for a writer
      {petla, "I/O error " + std::to_string(ELOOP)},
  };
  for (const auto& p : przypadki) EXPECT_EQ(Blad(p.nazwa), p.blad) << p.nazwa;
}

TEST_F(OtwarciePliku, AFileTheUserMayNotReadIsAccessDenied) {
  std::filesystem::permissions(katalog.Folder(), std::filesystem::perms::owner_all |
                                                     std::filesystem::perms::group_exec |
                                                     std::filesystem::perms::others_exec);
  const std::string plik = katalog.Zapisz("zamkniety.tab", "1 1\n");
  std::filesystem::permissions(plik, std::filesystem::perms::none);
  EXPECT_EQ(WDzieckuBezRoota([&] { return Blad(plik); }), "File access denied");
}

}  // namespace
