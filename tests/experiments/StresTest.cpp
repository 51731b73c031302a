#include <chrono>
#include <cstdint>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Format.h"
#include "FrontEndNagrywajacy.h"
#include "MagazynTestowy.h"
#include "Odleglosci.h"
#include "Stres.h"
#include "TLogikaOkna.h"
#include "TWatekKombinacji.h"
#include "ZasobyProcesu.h"

namespace {

constexpr int32_t Atrybuty = 8;

// Three classes of twelve and 24 test objects with small whole values: many equal accuracies, so the
// tie rules of the merge are in play.
std::unique_ptr<TMagazynDanych> LosoweDane() {
  std::mt19937 losowe(11);
  const auto obiekt = [&](int32_t klasa) {
    std::vector<double> wartosci(Atrybuty);
    for (double& w : wartosci) w = static_cast<double>(losowe() % 10) + klasa;
    return ObiektTestowy{wartosci, klasa};
  };
  std::vector<ObiektTestowy> trening, test;
  for (int i = 0; i < 36; ++i) trening.push_back(obiekt(i % 3 + 1));
  for (int i = 0; i < 24; ++i) test.push_back(obiekt(i % 3 + 1));
  return ZbudujMagazyn(Atrybuty, trening, test);
}

// Searches with 16 workers of both kinds and sweeps over K, one after the other in one window, each
// stopped at a random event pass (one that may come after its end, or twice): no crash, no hang, no
// thread left behind, and every log holds exactly the evaluations done, with the accuracies a lone
// evaluation gives, and the result line that follows from them.
TEST(Stres, SearchesAndSweepsStoppedAtRandomMomentsReportExactlyWhatTheyDid) {
  FrontEndNagrywajacy okno;
  auto logika = std::make_unique<TLogikaOkna>(okno);
  logika->Dane = *LosoweDane();
  logika->Odleglosc = OdlegloscKartezjanska;
  logika->UstawWatki(4);
  for (int i = 1; i <= Atrybuty; ++i) okno.DodajAtrybut("Atrybut " + std::to_string(i));
  logika->UstawWlaczenie({Kontrolka::Button2, Kontrolka::Button3, Kontrolka::Button4, Kontrolka::Button5}, true);
  const int32_t najmniejsza = logika->Dane.Najmniejsza;
  std::vector<int32_t> wszystkieK;
  for (int32_t K = 1; K <= najmniejsza; ++K) wszystkieK.push_back(K);

  std::map<std::pair<std::string, int32_t>, std::string> wzorce;
  const TDokladnoscWzorcowa wzorzec = [&](const std::string& maska, int32_t K) {
    auto [miejsce, nowe] = wzorce.try_emplace({maska, K});
    if (nowe) miejsce->second = FormatujStalo(logika->Klasyfikuj(K, maska, false), 4, ".");
    return miejsce->second;
  };

  TStraznikZawieszenia straznik(std::chrono::seconds(120));
  const int watkiPrzed = LiczbaWatkowProcesu();
  const std::string nazwyPrzed = NazwyWatkowProcesu();
  TPetlaStresu petla("Stres", 40, 4.0);
  while (petla.Dalej()) {
    SCOPED_TRACE("iteration " + std::to_string(petla.Iteracje()));
    const int rodzaj = petla.Losuj(0, 2);
    const Kontrolka przycisk = rodzaj == 0 ? Kontrolka::Button4 : rodzaj == 1 ? Kontrolka::Button5 : Kontrolka::Button3;
    void (TLogikaOkna::*const klik)() =
        rodzaj == 0 ? &TLogikaOkna::Button4Click : rodzaj == 1 ? &TLogikaOkna::Button5Click : &TLogikaOkna::Button3Click;
    const int32_t K = petla.Losuj(1, najmniejsza);
    okno.UstawTekst(Kontrolka::eK, std::to_string(K));
    std::string maska;
    for (int i = 0; i < Atrybuty; ++i) {
      const bool zaznaczony = petla.Losuj(0, 1) == 1;
      okno.UstawZaznaczenieAtrybutu(i, zaznaczony);
      maska += zaznaczony ? '1' : '0';
    }
    // A search serves a few thousand hand-offs and then 1000 more event passes; a sweep one pass per K.
    const int stop = rodzaj == 2 ? petla.Losuj(1, najmniejsza + 2) : petla.Losuj(1, 2500);
    const int drugiStop = petla.Losuj(0, 1) == 1 ? stop + petla.Losuj(1, 3) : 0;
    const int poczatek = okno.PrzebiegiZdarzen();
    okno.PodczasZdarzen = [&](int przebieg) {
      if (przebieg - poczatek == stop || przebieg - poczatek == drugiStop) (logika.get()->*klik)();
    };
    (logika.get()->*klik)();
    okno.PodczasZdarzen = nullptr;
    straznik.Odnow();

    const std::vector<std::string>& log = okno.LinieLogu();
    const std::string wynik =
        rodzaj == 2 ? WynikPrzegladu(log, maska, najmniejsza, wzorzec, ".")
                    : WynikKombinacji(log, Atrybuty, 4, rodzaj == 0 ? std::vector<int32_t>{K} : wszystkieK, wzorzec, ".");
    ASSERT_FALSE(wynik.starts_with("!")) << wynik;
    ASSERT_EQ(LiniaWyniku(log), wynik);
    ASSERT_EQ(okno.Tag(przycisk), 0);
    ASSERT_TRUE(okno.Wlaczona(przycisk));
    ASSERT_EQ(logika->WykonywaneKomendy, 0);
    ASSERT_EQ(logika->PracujaceWatki.load(), 0);
    for (int i = 0; i < SlotyWatkow; ++i) ASSERT_TRUE(!logika->WatkiA[i] && !logika->WatkiB[i]);
  }
  std::cout << "Stres: " << std::to_string(petla.Iteracje()) << " runs\n";
  EXPECT_EQ(LiczbaWatkowPoChwili(watkiPrzed), watkiPrzed) << nazwyPrzed << " | " << NazwyWatkowProcesu();
  EXPECT_TRUE(okno.Komunikaty().empty());
}

}  // namespace
