/*
 * Builds random data sets that a seed can repeat. ZbiorLosowy draws values and labels from one
 * generator, training objects before test objects, and has ZbudujMagazyn turn them into a store;
 * the kind chosen decides which numeric range the values strain.
 */
#include "ZbioryLosowe.h"

#include <cmath>
#include <vector>

#include "MagazynTestowy.h"

std::string Opis(Rodzaj rodzaj) {
  // Indexed by the enum's value, so the names must keep the order of Rodzaj.
  const char* nazwy[] = {"dziesietne", "calkowite",     "dowolne",     "nadmiar", "blisko",
                         "skrajne",    "pod nadmiarem", "podnormalne", "krawedz"};
  return nazwy[static_cast<int>(rodzaj)];
}

int32_t Losowanie::Calkowita(int32_t od, int32_t doWlacznie) {
  return std::uniform_int_distribution<int32_t>(od, doWlacznie)(generator);
}

double Losowanie::Wartosc(Rodzaj rodzaj) {
  switch (rodzaj) {
    case Rodzaj::Dziesietne:
      return Calkowita(0, 20) / 10.0;
    case Rodzaj::Calkowite:
      return Calkowita(-3, 3);
    case Rodzaj::Dowolne:
      return std::ldexp(std::uniform_real_distribution<double>(-1, 1)(generator), Calkowita(-60, 60));
    case Rodzaj::Nadmiar:
      switch (Calkowita(0, 9)) {
        case 0:
          // 1e154 squares to 1e308, which still fits; 2e154 gives 4e308, past the largest double
          // of about 1.8e308.
          return Calkowita(1, 3) * 1e154;  // squares beyond the range
        case 1:
          return Calkowita(3, 9) * 1e307;  // sums of a few beyond the range
        default:
          return Calkowita(-5, 5);
      }
    case Rodzaj::Blisko:
      // 2^-52 is one ulp at 1 but half an ulp at 3, where 3 + 2^-52 rounds back to 3.
      return (Calkowita(0, 1) ? 1.0 : 3.0) + Calkowita(0, 3) * 0x1p-52;
    case Rodzaj::Skrajne:
      switch (Calkowita(0, 9)) {
        case 0:
          return std::ldexp(Calkowita(-8, 8), -1070);  // subnormal differences
        case 1:
          return std::ldexp(std::uniform_real_distribution<double>(-1, 1)(generator), -500);
        case 2:
          return std::ldexp(std::uniform_real_distribution<double>(-1, 1)(generator), 500);
        case 3:
          return std::ldexp(Calkowita(3, 12), 507);  // squares about the estimates' top, 2^1020
        default:
          return Calkowita(-3, 3);
      }
    case Rodzaj::PodNadmiarem:
      // Values differ by at most 6 * 2^506, so five squares sum to at most 180 * 2^1012, under
      // 2^1020 = 256 * 2^1012.
      return std::ldexp(Calkowita(-3, 3), 506);
    case Rodzaj::Podnormalne: {
      // At 2^-530 a square is 2^-1060, still subnormal; at 2^-540 it is 2^-1080, below the least
      // positive double, 2^-1074.
      const int wykladniki[] = {-1073, -1060, -540, -530, 0};
      return std::ldexp(Calkowita(-3, 3), wykladniki[Calkowita(0, 4)]);
    }
    case Rodzaj::Krawedz:
      switch (Calkowita(0, 9)) {
        case 0:
          return Calkowita(-3, 3) * 0x1p508;  // squares from 2^1016 to past 2^1021
        case 1:
          return Calkowita(-3, 3) * 0x1p1016;  // differences from 2^1016 to past 2^1018
        default:
          return Calkowita(-5, 5);
      }
  }
  return 0;
}

std::unique_ptr<TMagazynDanych> ZbiorLosowy(uint64_t ziarno, Rodzaj rodzaj, int32_t atrybuty, int32_t klasy,
                                            int32_t treningowe, int32_t testowe, const TPojemnosc& pojemnosc) {
  Losowanie los(ziarno);
  const auto obiekty = [&](int32_t liczba) {
    std::vector<ObiektTestowy> wynik;
    for (int32_t i = 0; i < liczba; ++i) {
      std::vector<double> wartosci;
      for (int32_t a = 0; a < atrybuty; ++a) wartosci.push_back(los.Wartosc(rodzaj));
      // With klasy = 3 the first objects get labels 1, 2, 3 and later ones any of 1 to 4. Each set
      // needs at least klasy objects to cover every class.
      wynik.push_back({wartosci, i < klasy ? i + 1 : los.Calkowita(1, klasy + 1)});
    }
    return wynik;
  };
  // Drawn in its own statement: both sets advance the same generator, and the order in which call
  // arguments are evaluated is not fixed.
  auto trn = obiekty(treningowe);
  return ZbudujMagazyn(atrybuty, trn, obiekty(testowe), pojemnosc);
}
