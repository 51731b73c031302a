#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FrontEndNagrywajacy.h"
#include "KatalogTestowy.h"
#include "OknoPoWczytaniu.h"
#include "TLogikaOkna.h"
#include "ZasobyProcesu.h"

namespace {

// What a load may grow the process's peak memory by, whatever the file: the reader's buffer and the
// window's lists, with room for the allocator and the sanitizers.
constexpr long GranicaPamieciKB = 32 * 1024;

constexpr off_t Gigabajt = off_t{1} << 30;

// Files a user may name by mistake or on purpose. Each load ends either in a completed load or in one
// of the loader's own messages, in memory that does not grow with the file, and leaves the window as
// usable as before: the next load of good files completes and a run works.
struct WrogiePliki : testing::Test {
  KatalogTestowy katalog;
  FrontEndNagrywajacy okno;
  std::unique_ptr<TLogikaOkna> logika = std::make_unique<TLogikaOkna>(okno);
  const std::string dobryTrening = katalog.Zapisz("dobry-trening.tab", TreningDwochKlas);
  const std::string dobryTest = katalog.Zapisz("dobry-test.tab", "0 1 1\n5 6 2\n");

  void SetUp() override {
    okno.UstawLoguj(false);
    logika->FormCreate();
  }

  // Names the files as the pickers would (which runs the load button rule), lets the given change
  // happen, then clicks the load button. Returns the messages shown.
  std::vector<std::string> Wczytaj(const std::string& trening, const std::string& test,
                                   const std::function<void()>& przedKliknieciem = nullptr) {
    okno.UstawTekst(Kontrolka::eBazaWiedzy, trening);
    okno.UstawTekst(Kontrolka::eBazaTestowa, test);
    logika->eBazaWiedzyChange();
    EXPECT_TRUE(okno.Wlaczona(Kontrolka::Button1));
    if (przedKliknieciem) przedKliknieciem();
    const std::size_t przed = okno.Komunikaty().size();
    const PomiarPamieci pamiec;
    logika->Button1Click();
    const long wzrost = pamiec.WzrostKB();
    std::cout << "  peak memory growth " << std::to_string(wzrost) << " kB\n";
    EXPECT_LT(wzrost, GranicaPamieciKB) << "peak memory grew with the file";
    return {okno.Komunikaty().begin() + static_cast<std::ptrdiff_t>(przed), okno.Komunikaty().end()};
  }

  void OczekujUzywalnegoOkna() {
    EXPECT_TRUE(Wczytaj(dobryTrening, dobryTest).empty());
    EXPECT_EQ(okno.Tekst(Kontrolka::lObiektow), "4");
    okno.UstawTekst(Kontrolka::eK, "1");
    logika->Button2Click();
    EXPECT_NE(std::find(okno.LinieLogu().begin(), okno.LinieLogu().end(), "Total accuracy=1.0000"),
              okno.LinieLogu().end());
    OczekujWszystkichWlaczonych(okno);
  }
};

using Komunikaty = std::vector<std::string>;

// Sizes: the hole of a sparse file is zero bytes, which are separators, and takes no disk.
TEST_F(WrogiePliki, HugeAndStrangeContentEndsInAResultOrTheLoadersMessage) {
  std::mt19937 losowe(20240917);
  std::string smieci(1 << 20, '\0');
  for (char& bajt : smieci) bajt = static_cast<char>(losowe());

  const struct {
    std::string opis, trening, test;
    Komunikaty komunikaty;
    std::string obiekty;  // lObiektow after a completed load
  } przypadki[] = {
      // Two attributes: the spaces before 2 and 3; the zero bytes between are separators.
      {"a first line of over 2 GiB",
       katalog.ZapiszZDziura("linia.tab", "1", 2 * Gigabajt + 1, " 2 3\n4 5 6\n"),
       dobryTest,
       {},
       "2"},
      {"a billion separators between two objects",
       katalog.ZapiszZDziura("separatory.tab", "0 0 1\n", 1'000'000'000, "5 5 2\n"),
       dobryTest,
       {},
       "2"},
      // One space: a 64-digit value, then a label of 32 digits, which is no 32-bit integer.
      {"a token of a million digits",
       katalog.Zapisz("cyfry.tab", std::string(1'000'000, '7') + " 1\n"),
       dobryTest,
       {"Invalid numeric input"},
       ""},
      {"a megabyte of random bytes", katalog.Zapisz("smieci.tab", smieci), dobryTest, {"Invalid numeric input"}, ""},
      {"random bytes as the test file",
       dobryTrening,
       katalog.Zapisz("smieci-test.tab", smieci),
       {"Niezgadza sie liczba atrybutów w bazie wiedzy i bazie testowej."},
       ""},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    std::cout << p.opis << ":\n";
    ASSERT_FALSE(p.trening.empty());
    EXPECT_EQ(Wczytaj(p.trening, p.test), p.komunikaty);
    if (!p.obiekty.empty()) {
      EXPECT_EQ(okno.Tekst(Kontrolka::lObiektow), p.obiekty);
    }
    OczekujUzywalnegoOkna();
  }
}

// The load button was enabled for two files; before the click, one of them changes into something
// the loader cannot read.
TEST_F(WrogiePliki, AFileThatChangesAfterTheButtonWasEnabledIsNamedInTheMessage) {
  const std::string trening = katalog.Sciezka("trening.tab");
  const std::string test = katalog.Sciezka("test.tab");
  const auto usun = [](const std::string& plik) { return [plik] { std::filesystem::remove(plik); }; };
  const auto wFolder = [](const std::string& plik) {
    return [plik] {
      std::filesystem::remove(plik);
      std::filesystem::create_directory(plik);
    };
  };
  const auto wFifo = [](const std::string& plik) {
    return [plik] {
      std::filesystem::remove(plik);
      ASSERT_EQ(::mkfifo(plik.c_str(), 0644), 0);
    };
  };
  const struct {
    std::string opis;
    std::function<void()> zmiana;
    std::string komunikat;
  } przypadki[] = {
      {"the training file vanishes", usun(trening), "File not found"},
      {"the test file vanishes", usun(test), "File not found"},
      {"the training file becomes a folder", wFolder(trening), "File access denied"},
      {"the test file becomes a FIFO without a writer", wFifo(test), "File access denied"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    std::cout << p.opis << ":\n";
    for (const std::string& plik : {trening, test}) std::filesystem::remove_all(plik);
    katalog.Zapisz("trening.tab", TreningDwochKlas);
    katalog.Zapisz("test.tab", "0 1 1\n");
    EXPECT_EQ(Wczytaj(trening, test, p.zmiana), Komunikaty{p.komunikat});
    OczekujUzywalnegoOkna();
  }
}

// Root reads any file: this load runs in a child without root, which owns the file it spoils.
TEST_F(WrogiePliki, AFileThatBecomesUnreadableBeforeTheClickIsAccessDenied) {
  std::filesystem::permissions(katalog.Folder(), std::filesystem::perms::all);
  const std::string wynik = WDzieckuBezRoota([&] {
    const std::string trening = katalog.Zapisz("trening.tab", TreningDwochKlas);
    const Komunikaty komunikaty =
        Wczytaj(trening, dobryTest, [&] { std::filesystem::permissions(trening, std::filesystem::perms::none); });
    return komunikaty.size() == 1 ? komunikaty[0] : "messages: " + std::to_string(komunikaty.size());
  });
  EXPECT_EQ(wynik, "File access denied");
}

}  // namespace
