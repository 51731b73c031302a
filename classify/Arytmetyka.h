#pragma once

#include <cmath>
#include <limits>

#include "BladWykonania.h"

// The numeric rule of every distance and class sum: terms and updates are formed in x87 extended
// precision (64-bit significand) and rounded to double once, when stored. A stored value that is not
// finite is the overflow the user is told about.
static_assert(std::numeric_limits<long double>::digits == 64, "the sums need 80-bit extended precision");

inline constexpr const char* TekstNadmiaru = "Floating point overflow";

[[noreturn]] void ZglosNadmiar();

inline double Zapisz(long double wartosc) {
  const double zapisana = static_cast<double>(wartosc);
  if (!std::isfinite(zapisana)) [[unlikely]]
    ZglosNadmiar();
  return zapisana;
}

// A class sum after a distance joins its list: sum + d, rounded once.
inline double SumaPoDopisaniu(double suma, double d) { return Zapisz(static_cast<long double>(suma) + d); }

// A class sum after d takes the place of a kept distance: sum + d - old, the addition first, rounded
// once, so an intermediate beyond the double range does not count as an overflow.
inline double SumaPoZamianie(double suma, double d, double stara) {
  return Zapisz(static_cast<long double>(suma) + d - stara);
}

// The same two updates without the look at the range, for the fast paths that look once at the end:
// the distances are finite and never negative, so a sum that has left the double range stays out of it.
inline double SumaPoDopisaniuBezSprawdzenia(double suma, double d) {
  return static_cast<double>(static_cast<long double>(suma) + d);
}
inline double SumaPoZamianieBezSprawdzenia(double suma, double d, double stara) {
  return static_cast<double>(static_cast<long double>(suma) + d - stara);
}
