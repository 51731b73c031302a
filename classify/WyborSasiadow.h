#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

// The class sum of the plain evaluator's list for one class, K = k >= 1, with the class's distances
// in training order: the first k appended, then each one strictly below the largest kept takes its
// place. The list is a max-heap here rather than a scanned array: the value that gives way is the same
// largest value, so every update of the sum is the same update in the same order. kopiec holds k.
// The sum may come back not finite: where it left the double range the plain evaluator raised.
inline double SumaKNajblizszych(const double* odleglosci, int32_t liczba, int32_t k, double* kopiec) {
  const int32_t wypelnienie = std::min(k, liczba);
  double suma = 0;
  for (int32_t t = 0; t < wypelnienie; ++t) {
    suma = static_cast<double>(static_cast<long double>(suma) + odleglosci[t]);
    kopiec[t] = odleglosci[t];
  }
  if (wypelnienie < k) return suma;
  std::make_heap(kopiec, kopiec + k);
  double najwieksza = kopiec[0];
  for (int32_t t = k; t < liczba; ++t) {
    const double d = odleglosci[t];
    if (!(d < najwieksza)) continue;
    suma = static_cast<double>(static_cast<long double>(suma) + d - najwieksza);
    // Sift d down from the root.
    int32_t i = 0;
    for (;;) {
      const int32_t lewy = 2 * i + 1;
      if (lewy >= k) break;
      int32_t wiekszy = lewy;
      if (lewy + 1 < k && kopiec[lewy + 1] > kopiec[lewy]) wiekszy = lewy + 1;
      if (!(kopiec[wiekszy] > d)) break;
      kopiec[i] = kopiec[wiekszy];
      i = wiekszy;
    }
    kopiec[i] = d;
    najwieksza = kopiec[0];
  }
  return suma;
}
