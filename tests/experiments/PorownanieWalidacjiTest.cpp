// The rules compared on the folds of a cross-validation: the exact sign-flip test against every sign
// assignment counted out, and each fold's right answers against the fold built as files of its own
// and, for the sum, against the cross-validation engine.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BladWykonania.h"
#include "FrontEndNagrywajacy.h"
#include "KlasyfikatorRegul.h"
#include "MagazynTestowy.h"
#include "Odleglosci.h"
#include "PorownanieWalidacji.h"
#include "SzybkiKlasyfikator.h"
#include "TestMcNemara.h"
#include "TestZnakow.h"
#include "Walidacja.h"

namespace {

// Every one of the 2^n sign assignments, counted.
double PWartoscWyliczona(const std::vector<int32_t>& roznice) {
  int64_t obserwowana = 0;
  for (const int32_t d : roznice) obserwowana += d;
  int64_t dalej = 0;
  const uint32_t wszystkie = 1u << roznice.size();
  for (uint32_t znaki = 0; znaki < wszystkie; ++znaki) {
    int64_t suma = 0;
    for (std::size_t f = 0; f < roznice.size(); ++f) suma += (znaki >> f & 1u) ? roznice[f] : -roznice[f];
    dalej += std::abs(suma) >= std::abs(obserwowana);
  }
  return static_cast<double>(dalej) / wszystkie;
}

TEST(PorownanieWalidacji, SignFlipPValueIsTheShareOfSignAssignmentsAsFarFromZero) {
  const std::vector<std::vector<int32_t>> przypadki = {
      {1, 0, -1, -4, -3},
      {3, 3, 3, 3, 3},
      {0, 0, 0},
      {},
      {2, -2},
      {5, 1, 1, 0, 2, 7, -1, 3, 0, 4},
      {-6},
      {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -1},
  };
  for (const std::vector<int32_t>& roznice : przypadki) {
    std::string opis;
    for (const int32_t d : roznice) opis += std::to_string(d) + " ";
    SCOPED_TRACE(opis);
    EXPECT_NEAR(PWartoscZnakow(roznice), PWartoscWyliczona(roznice), 1e-15);
  }
  // Differences of one object each, as leave-one-out's folds give them: McNemar's exact test.
  for (const auto& [b, c] : {std::pair{1, 5}, std::pair{0, 10}, std::pair{80, 120}, std::pair{400, 450}}) {
    std::vector<int32_t> roznice(static_cast<std::size_t>(b), 1);
    roznice.resize(static_cast<std::size_t>(b + c), -1);
    roznice.insert(roznice.end(), 7, 0);
    EXPECT_NEAR(PWartoscZnakow(roznice), PWartoscMcNemara(b, c), 1e-13) << b << " against " << c;
  }
}

// Three classes of two-attribute objects with values of one decimal in 0..2: distances tie often.
std::vector<ObiektTestowy> Obiekty(uint64_t ziarno, int32_t liczba) {
  std::mt19937_64 los(ziarno);
  std::vector<ObiektTestowy> obiekty;
  for (int32_t i = 0; i < liczba; ++i)
    obiekty.push_back(
        {{static_cast<double>(los() % 21) / 10, static_cast<double>(los() % 21) / 10 + (i % 3) * 0.3}, i % 3 + 1});
  return obiekty;
}

// In the window's store and in one sized to its data (--no-limits), whose fold stores are sized too.
TEST(PorownanieWalidacji, EachFoldIsWhatTheRuleGivesOnTheFoldAsFilesOfItsOwn) {
  const std::vector<ObiektTestowy> obiekty = Obiekty(5, 45);
  for (const TPojemnosc& pojemnosc : {PojemnoscOkna, PojemnoscBezGranic}) {
    const auto dane = ZbudujMagazyn(2, obiekty, {}, pojemnosc);
    for (const TCzesci& czesci : {CzesciWarstwowe(*dane, 4, 3), CzesciPoJednym(*dane)}) {
      for (const TFunkcjaOdleglosci odleglosc : {OdlegloscKartezjanska, OdlegloscMiejska}) {
        SCOPED_TRACE(std::to_string(czesci.liczba) + (czesci.poJednym ? " single objects" : " folds") +
                     (odleglosc == OdlegloscMiejska ? ", miejska" : ", kartezjanska") +
                     (pojemnosc.staleTablice ? "" : ", sized to its data"));
        const int32_t K = 4;
        FrontEndNagrywajacy okno;
        const TPorownanieWalidacji porownanie = PorownajRegulyWalidacja(*dane, odleglosc, czesci, "11", K, 3, okno);
        ASSERT_EQ(porownanie.reguly.size(), 4u);
        // The sum's hits are the cross-validation engine's own.
        const TWynikWalidacji silnik = TWalidacja(*dane, *RozpoznajMiare(odleglosc), czesci).Ocen(K, "11", 2);
        EXPECT_EQ(porownanie.reguly[0].trafienia, silnik.trafienia);
        EXPECT_EQ(porownanie.reguly[0].obiekty, czesci.Rozmiary());
        for (const TRegulaWalidacji& wynik : porownanie.reguly) {
          SCOPED_TRACE(std::string(NazwaReguly(wynik.regula)));
          EXPECT_EQ(wynik.wszystkie, 45);
          for (int32_t f = 0; f < czesci.liczba; ++f) {
            std::vector<ObiektTestowy> treningowe, testowe;
            for (std::size_t j = 0; j < obiekty.size(); ++j)
              (czesci.czesc[j] == f ? testowe : treningowe).push_back(obiekty[j]);
            const auto wlasny = ZbudujMagazyn(2, treningowe, testowe);
            std::vector<TKlasyfikacjaObiektu> klasy;
            KlasyfikujRegula(*wlasny, odleglosc, wynik.regula, K, "11", false, okno, 1, &klasy);
            int32_t trafienia = 0;
            for (const TKlasyfikacjaObiektu& k : klasy) trafienia += k.przewidziana == k.poprawna;
            EXPECT_EQ(wynik.trafienia[static_cast<std::size_t>(f)], trafienia) << "fold " << f + 1;
            EXPECT_EQ(wynik.roznice[static_cast<std::size_t>(f)],
                      trafienia - porownanie.reguly[0].trafienia[static_cast<std::size_t>(f)]);
          }
          EXPECT_DOUBLE_EQ(wynik.p, PWartoscZnakow(wynik.roznice));
        }
      }
    }
  }
}

// A stop before the first fold: nothing done; unset, every rule.
TEST(PorownanieWalidacji, AStopKeepsOnlyTheRulesDoneOverEveryFold) {
  const auto dane = ZbudujMagazyn(2, Obiekty(5, 45), {});
  FrontEndNagrywajacy okno;
  const TCzesci czesci = CzesciWarstwowe(*dane, 4, 3);
  for (const bool zatrzymane : {true, false}) {
    const std::atomic<bool> przerwanie{zatrzymane};
    const TPorownanieWalidacji porownanie =
        PorownajRegulyWalidacja(*dane, OdlegloscKartezjanska, czesci, "11", 4, 2, okno, &przerwanie);
    EXPECT_EQ(porownanie.zatrzymane, zatrzymane);
    EXPECT_EQ(porownanie.reguly.size(), zatrzymane ? 0u : 4u);
  }
}

TEST(PorownanieWalidacji, AnOverflowInAFoldEndsTheComparison) {
  const auto dane = ZbudujMagazyn(1, {{{0}, 1}, {{1}, 1}, {{2e154}, 2}, {{3}, 2}}, {});
  FrontEndNagrywajacy okno;
  EXPECT_THROW(PorownajRegulyWalidacja(*dane, OdlegloscKartezjanska, CzesciWarstwowe(*dane, 2, 1), "1", 1, 1, okno),
               BladWykonania);
}

}  // namespace
