#include "TestMcNemara.h"

#include <algorithm>
#include <cmath>

double PWartoscMcNemara(int64_t b, int64_t c) {
  const int64_t n = b + c;
  const int64_t m = std::min(b, c);
  // C(n, i) / 2^n from i = 0 up, each from the one before, in extended precision.
  long double czlon = std::ldexp(1.0L, static_cast<int>(-n));
  long double ogon = czlon;
  for (int64_t i = 0; i < m; ++i) {
    czlon = czlon * static_cast<long double>(n - i) / static_cast<long double>(i + 1);
    ogon += czlon;
  }
  return static_cast<double>(std::min(1.0L, 2 * ogon));
}
