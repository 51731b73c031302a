/*
 * Derives per-class accuracies, a confusion matrix and an accuracy's interval from stored results,
 * and finds a search's result by mode; an object whose stated class is outside 1..liczbaKlas is
 * left out of the first but counted in the second.
 */
#include "WynikiPrzebiegow.h"

#include <algorithm>
#include <cmath>

namespace {
bool Klasa(int32_t klasa, int32_t liczbaKlas) { return klasa >= 1 && klasa <= liczbaKlas; }
}  // namespace

std::vector<TWynikKlasy> WynikiKlas(const TWynikPojedynczego& wynik) {
  std::vector<TWynikKlasy> klasy;
  for (int32_t c = 1; c <= wynik.liczbaKlas; ++c) klasy.push_back({c});
  for (const TKlasyfikacjaObiektu& obiekt : wynik.obiekty) {
    if (!Klasa(obiekt.poprawna, wynik.liczbaKlas)) continue;
    TWynikKlasy& klasa = klasy[obiekt.poprawna - 1];
    ++klasa.obiekty;
    klasa.poprawne += obiekt.przewidziana == obiekt.poprawna;
  }
  for (TWynikKlasy& klasa : klasy)
    klasa.dokladnosc = klasa.obiekty != 0 ? static_cast<double>(klasa.poprawne) / klasa.obiekty : 0;
  return klasy;
}

std::vector<std::vector<int32_t>> MacierzPomylek(const TWynikPojedynczego& wynik) {
  const int32_t kolumny = std::max(wynik.liczbaKlas, 1);
  std::vector<std::vector<int32_t>> macierz(wynik.liczbaKlas, std::vector<int32_t>(kolumny, 0));
  for (const TKlasyfikacjaObiektu& obiekt : wynik.obiekty) {
    // Added at most once: the size is then liczbaKlas + 1, so later objects of this kind share
    // that last row.
    if (!Klasa(obiekt.poprawna, wynik.liczbaKlas) && macierz.size() == static_cast<std::size_t>(wynik.liczbaKlas))
      macierz.emplace_back(kolumny, 0);
    const std::size_t wiersz = Klasa(obiekt.poprawna, wynik.liczbaKlas) ? obiekt.poprawna - 1 : macierz.size() - 1;
    ++macierz[wiersz][obiekt.przewidziana - 1];
  }
  return macierz;
}

TPrzedzial PrzedzialDokladnosci(double dokladnosc, int32_t obiekty) {
  // Rounded, not truncated: 29 right of 100 comes back as 0.29 * 100 = 28.999..., which a cast
  // would make 28.
  return PrzedzialWilsona(std::llround(dokladnosc * obiekty), obiekty);
}

const TWynikPrzeszukania* PrzeszukanieTrybu(const TWynikiPrzebiegow& wyniki, TTrybPrzebiegu tryb) {
  if (!JestPrzeszukaniem(tryb)) return nullptr;
  const auto& wynik = wyniki.Przeszukanie(tryb == TTrybPrzebiegu::KombinacjeWszystkieK);
  // Points into wyniki, so it holds only while that result stays in place.
  return wynik ? &*wynik : nullptr;
}
