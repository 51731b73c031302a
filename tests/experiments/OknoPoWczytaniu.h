#pragma once

#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "FrontEndNagrywajacy.h"
#include "KatalogTestowy.h"
#include "TLogikaOkna.h"

// The window as a user leaves it before starting a run: started, the measure chosen, and the two
// tab texts loaded by the load command (so every attribute is checked and the run buttons are on).
struct OknoPoWczytaniu {
  explicit OknoPoWczytaniu(std::string separator = ".") : okno(std::move(separator)) {}

  KatalogTestowy katalog;
  FrontEndNagrywajacy okno;
  std::unique_ptr<TLogikaOkna> logika = std::make_unique<TLogikaOkna>(okno);

  // The measure is the item of cbOdleglosci: 0 "Kartezjańska", 1 "Miejska". The journal starts afresh.
  void Wczytaj(const std::string& trening, const std::string& test, int miara) {
    okno.UstawTekst(Kontrolka::eBazaWiedzy, katalog.Zapisz("tst.tab", trening));
    okno.UstawTekst(Kontrolka::eBazaTestowa, katalog.Zapisz("trn.tab", test));
    okno.UstawIndeksOdleglosci(miara);
    logika->FormCreate();
    logika->Button1Click();
    ASSERT_TRUE(okno.Komunikaty().empty()) << okno.Komunikaty().front();
    okno.Dziennik.clear();
  }
};

// One attribute, measured by "Miejska". Training: class 1 at the values 1..10, class 2 at -5 as often
// as given. A test object at x (x <= 1) has class 1 sum K(K+1)/2 - Kx and class 2 sum K(x+5), so class
// 1 wins, ties included, exactly while K <= 4x + 9: the object at (i - 9)/4 is class 1 up to K = i.
inline std::string TreningProgowy(int drugiej) {
  std::string tekst;
  for (int v = 1; v <= 10; ++v) tekst += std::to_string(v) + " 1\n";
  for (int i = 0; i < drugiej; ++i) tekst += "-5 2\n";
  return tekst;
}

// The two-class example: training (0,0) 1, (1,0) 1, (5,5) 2, (6,5) 2.
inline constexpr const char* TreningDwochKlas = "0 0 1\n1 0 1\n5 5 2\n6 5 2\n";

// Every control a run switches off; all of them are on again when it ends, whichever way.
inline constexpr Kontrolka KontrolkiPrzebiegu[] = {
    Kontrolka::cbOdleglosci, Kontrolka::eK,           Kontrolka::lAtrybuty, Kontrolka::Button1,
    Kontrolka::Button2,      Kontrolka::Button3,      Kontrolka::Button4,   Kontrolka::Button5,
    Kontrolka::SpeedButton1, Kontrolka::SpeedButton2, Kontrolka::tbWatki,
};

inline void OczekujWszystkichWlaczonych(const FrontEndNagrywajacy& okno) {
  for (const Kontrolka k : KontrolkiPrzebiegu) EXPECT_TRUE(okno.Wlaczona(k)) << NazwaKontrolki(k);
}

// The log without its last line, the working time, after checking that line's form.
inline std::vector<std::string> BezCzasuPracy(const FrontEndNagrywajacy& okno) {
  const std::string separator = okno.SeparatorDziesietny() == "." ? "\\." : okno.SeparatorDziesietny();
  const std::regex czas("Czas pracy: \\d+" + separator + "\\d\\d s\\.");
  std::vector<std::string> log = okno.LinieLogu();
  EXPECT_FALSE(log.empty());
  if (log.empty()) return log;
  EXPECT_TRUE(std::regex_match(log.back(), czas)) << log.back();
  log.pop_back();
  return log;
}
