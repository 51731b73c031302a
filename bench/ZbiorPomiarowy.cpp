/*
 * Builds a synthetic data set in memory, training objects first and then test objects from the
 * same random stream with a fixed seed.
 */
#include "ZbiorPomiarowy.h"

#include <cmath>
#include <random>

std::unique_ptr<TMagazynDanych> Zbior(int32_t atrybuty, int32_t klasy, int32_t naKlase, int32_t testowe) {
  std::mt19937_64 los(42);
  std::normal_distribution<double> rozrzut(0, 4);
  auto dane = std::make_unique<TMagazynDanych>();
  dane->LiczbaAtrybutow = atrybuty;
  dane->LiczbaKlas = klasy;
  dane->Najmniejsza = dane->Najliczniejsza = naKlase;
  const auto wypelnij = [&](auto& wiersze, auto& etykiety, int32_t liczba) {
    for (int32_t i = 1; i <= liczba; ++i) {
      // Classes take turns: with 3 classes, objects 1 to 4 get 1, 2, 3, 1, so each class has
      // exactly naKlase training objects.
      etykiety[i] = (i - 1) % klasy + 1;
      for (int32_t a = 0; a < atrybuty; ++a) wiersze[i][a] = std::round((etykiety[i] + rozrzut(los)) * 100) / 100;
    }
  };
  dane->LiczbaObiektow = klasy * naKlase;
  wypelnij(dane->Treningowe, dane->KlasyTreningowe, dane->LiczbaObiektow);
  dane->LiczbaTestowych = testowe;
  wypelnij(dane->Testowe, dane->KlasyTestowe, testowe);
  return dane;
}
