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
#include "Klasyfikator.h"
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

// The four commands one after the other in one window, on 16 threads: searches of both kinds and
// sweeps, each stopped at a random event pass (one that may come after its end, or twice), and
// single runs: no crash, no hang, no thread left behind, and every log holds exactly the evaluations
// done, with the accuracies of the plain evaluator, and the result line that follows from them.
TEST(Stres, RunsStoppedAtRandomMomentsReportExactlyWhatTheyDid) {
  FrontEndNagrywajacy okno;
  auto logika = std::make_unique<TLogikaOkna>(okno);
  logika->Dane = *LosoweDane();
  logika->Odleglosc = OdlegloscKartezjanska;
  logika->UstawWatki(4);
  for (int i = 1; i <= Atrybuty; ++i) okno.DodajAtrybut("Atrybut " + std::to_string(i));
  for (Kontrolka k : {Kontrolka::Button2, Kontrolka::Button3, Kontrolka::Button4, Kontrolka::Button5})
    okno.UstawWlaczenie(k, true);
  const int32_t najmniejsza = logika->Dane.Najmniejsza;
  std::vector<int32_t> wszystkieK;
  for (int32_t K = 1; K <= najmniejsza; ++K) wszystkieK.push_back(K);

  std::map<std::pair<std::string, int32_t>, std::string> wzorce;
  const TDokladnoscWzorcowa wzorzec = [&](const std::string& maska, int32_t K) {
    auto [miejsce, nowe] = wzorce.try_emplace({maska, K});
    if (nowe)
      miejsce->second = FormatujStalo(Klasyfikuj(logika->Dane, logika->Odleglosc, K, maska, false, okno), 4, ".");
    return miejsce->second;
  };

  enum { Przeszukanie, PrzeszukanieWszystkichK, Przeglad, Pojedynczy };
  const struct {
    Kontrolka przycisk;
    void (TLogikaOkna::*klik)();
  } komendy[] = {
      {Kontrolka::Button4, &TLogikaOkna::Button4Click},
      {Kontrolka::Button5, &TLogikaOkna::Button5Click},
      {Kontrolka::Button3, &TLogikaOkna::Button3Click},
      {Kontrolka::Button2, &TLogikaOkna::Button2Click},
  };

  TStraznikZawieszenia straznik(std::chrono::seconds(120));
  const int watkiPrzed = LiczbaWatkowProcesu();
  const std::string nazwyPrzed = NazwyWatkowProcesu();
  TPetlaStresu petla("Stres", 40, 4.0);
  while (petla.Dalej()) {
    SCOPED_TRACE("iteration " + std::to_string(petla.Iteracje()));
    const int rodzaj = petla.Losuj(0, 3);
    const auto [przycisk, klik] = komendy[rodzaj];
    const int32_t K = petla.Losuj(1, najmniejsza);
    okno.UstawTekst(Kontrolka::eK, std::to_string(K));
    std::string maska;
    for (int i = 0; i < Atrybuty; ++i) {
      const bool zaznaczony = petla.Losuj(0, 1) == 1;
      okno.UstawZaznaczenieAtrybutu(i, zaznaczony);
      maska += zaznaczony ? '1' : '0';
    }
    // A search serves a few dozen hand-offs, then 1000 more event passes; a sweep one pass per K. The
    // single run has no Stop: its button is disabled while it runs.
    const int stop = rodzaj == Pojedynczy ? 0
                     : rodzaj == Przeglad ? petla.Losuj(1, najmniejsza + 2)
                                          : petla.Losuj(1, petla.Losuj(0, 1) == 1 ? 40 : 1100);
    const int drugiStop = stop > 0 && petla.Losuj(0, 1) == 1 ? stop + petla.Losuj(1, 3) : 0;
    const int poczatek = okno.PrzebiegiZdarzen();
    okno.PodczasZdarzen = [&](int przebieg) {
      if (przebieg - poczatek == stop || przebieg - poczatek == drugiStop) (logika.get()->*klik)();
    };
    (logika.get()->*klik)();
    okno.PodczasZdarzen = nullptr;
    straznik.Odnow();

    const std::vector<std::string>& log = okno.LinieLogu();
    if (rodzaj == Pojedynczy) {
      const std::string blad = BladPojedynczego(log, maska, K, wzorzec);
      ASSERT_TRUE(blad.empty()) << blad;
    } else {
      const std::string wynik =
          rodzaj == Przeglad
              ? WynikPrzegladu(log, maska, najmniejsza, wzorzec, ".")
              : WynikKombinacji(log, Atrybuty, 4, rodzaj == Przeszukanie ? std::vector<int32_t>{K} : wszystkieK,
                                wzorzec, ".");
      ASSERT_FALSE(wynik.starts_with("!")) << wynik;
      ASSERT_EQ(LiniaWyniku(log), wynik);
      ASSERT_EQ(okno.Tag(przycisk), 0);
    }
    ASSERT_TRUE(okno.Wlaczona(przycisk));
    ASSERT_EQ(logika->WykonywaneKomendy, 0);
    if (const auto& sesja = logika->SesjaKombinacji) {
      ASSERT_EQ(sesja->Pracujace(), 0);
      for (int i = 0; i < SlotyWatkow; ++i) ASSERT_FALSE(sesja->Watki[i]);
    }
  }
  std::cout << "Stres: " << std::to_string(petla.Iteracje()) << " runs\n";
  EXPECT_EQ(LiczbaWatkowPoChwili(watkiPrzed), watkiPrzed) << nazwyPrzed << " | " << NazwyWatkowProcesu();
  EXPECT_TRUE(okno.Komunikaty().empty());
}

}  // namespace
