#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

// A count over a count, and the spread of such shares: one way for every figure of the runs' results.

// czesc / calosc as doubles, 0 when there is nothing to count.
inline double Udzial(int64_t czesc, int64_t calosc) {
  return calosc != 0 ? static_cast<double>(czesc) / static_cast<double>(calosc) : 0;
}

inline double SredniaWartosci(const std::vector<double>& wartosci) {
  double suma = 0;
  for (const double w : wartosci) suma += w;
  return wartosci.empty() ? 0 : suma / static_cast<double>(wartosci.size());
}

// Over the values themselves (the folds there are), not as a sample's estimate.
inline double OdchylenieWartosci(const std::vector<double>& wartosci) {
  const double srednia = SredniaWartosci(wartosci);
  double suma = 0;
  for (const double w : wartosci) suma += (w - srednia) * (w - srednia);
  return wartosci.empty() ? 0 : std::sqrt(suma / static_cast<double>(wartosci.size()));
}
