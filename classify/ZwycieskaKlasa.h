#pragma once

#include <cstdint>

// The class a test object is given: the smallest class sum wins, and among equal sums the lower class
// number; with no classes at all, class 1. suma(c) is asked for c = 1..liczbaKlas, in this order.
template <typename SumaKlasy>
int32_t ZwycieskaKlasa(int32_t liczbaKlas, SumaKlasy suma) {
  int32_t przewidziana = 1;
  double najmniejsza = 0;
  for (int32_t c = 1; c <= liczbaKlas; ++c) {
    const double s = suma(c);
    if (c == 1 || s < najmniejsza) {
      przewidziana = c;
      najmniejsza = s;
    }
  }
  return przewidziana;
}
