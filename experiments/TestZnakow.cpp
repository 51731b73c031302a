#include "TestZnakow.h"

#include <algorithm>
#include <cstdlib>

double PWartoscZnakow(const std::vector<int32_t>& roznice) {
  int64_t zasieg = 0, suma = 0;
  for (const int32_t d : roznice) {
    zasieg += std::abs(int64_t{d});
    suma += d;
  }
  // The distribution of the signed total, from -zasieg to zasieg, built up fold by fold; each sign
  // halves a share, which extended precision holds down to 2^-16000.
  std::vector<long double> rozklad(static_cast<std::size_t>(2 * zasieg + 1), 0.0L), nowy(rozklad.size());
  rozklad[static_cast<std::size_t>(zasieg)] = 1;
  for (const int32_t d : roznice) {
    const int64_t a = std::abs(int64_t{d});
    if (a == 0) continue;
    std::fill(nowy.begin(), nowy.end(), 0.0L);
    for (int64_t t = 0; t < static_cast<int64_t>(rozklad.size()); ++t) {
      const long double czesc = rozklad[static_cast<std::size_t>(t)] / 2;
      if (czesc == 0) continue;
      nowy[static_cast<std::size_t>(t - a)] += czesc;
      nowy[static_cast<std::size_t>(t + a)] += czesc;
    }
    rozklad.swap(nowy);
  }
  long double p = 0;
  for (int64_t t = 0; t < static_cast<int64_t>(rozklad.size()); ++t)
    if (std::abs(t - zasieg) >= std::abs(suma)) p += rozklad[static_cast<std::size_t>(t)];
  return static_cast<double>(std::min(1.0L, p));
}
