/*
 * Measures on the training rows the shift and divisor for scaling each attribute, and turns scales
 * into names and back; reading a name compares it with NazwaSkali, so both directions share one
 * spelling.
 */
#include "Skalowanie.h"

#include <algorithm>
#include <cmath>

std::string_view NazwaSkali(TSkala skala) {
  switch (skala) {
    case TSkala::MinMax:
      return "minmax";
    case TSkala::ZScore:
      return "zscore";
    case TSkala::Brak:
      break;
  }
  return "none";
}

std::optional<TSkala> SkalaZNazwy(std::string_view nazwa) {
  // A new scale has to join this list too, or its name is not recognised.
  for (const TSkala skala : {TSkala::Brak, TSkala::MinMax, TSkala::ZScore})
    if (NazwaSkali(skala) == nazwa) return skala;
  return std::nullopt;
}

TParametrySkali ObliczSkale(TSkala skala, const std::vector<std::vector<double>>& treningowe,
                            std::size_t liczbaAtrybutow) {
  // Shift 0 and divisor 1 leave a value as it is; a constant column below replaces only the shift
  // and keeps this divisor.
  TParametrySkali parametry{std::vector<double>(liczbaAtrybutow, 0.0), std::vector<double>(liczbaAtrybutow, 1.0)};
  if (skala == TSkala::Brak) return parametry;
  const auto n = static_cast<double>(treningowe.size());
  for (std::size_t a = 0; a < liczbaAtrybutow; ++a) {
    const auto [najmniejszy, najwiekszy] = std::minmax_element(
        treningowe.begin(), treningowe.end(), [a](const auto& x, const auto& y) { return x[a] < y[a]; });
    const double minimum = (*najmniejszy)[a];
    const double maksimum = (*najwiekszy)[a];
    // Told by its extremes, not by a deviation of zero: the rounded mean of equal values may differ
    // from them by a bit, which would blow that bit up to a whole unit.
    if (minimum == maksimum) {
      parametry.przesuniecie[a] = minimum;
      continue;
    }
    if (skala == TSkala::MinMax) {
      parametry.przesuniecie[a] = minimum;
      // Training values 2, 4 and 6 give the shift 2 and the divisor 4, so 4 becomes 0.5.
      parametry.dzielnik[a] = maksimum - minimum;
      continue;
    }
    double suma = 0;
    for (const auto& wiersz : treningowe) suma += wiersz[a];
    const double srednia = suma / n;
    double kwadraty = 0;
    for (const auto& wiersz : treningowe) kwadraty += (wiersz[a] - srednia) * (wiersz[a] - srednia);
    parametry.przesuniecie[a] = srednia;
    // For 1 and 3 the mean is 2 and the squares sum to 2; divided by n = 2 that gives the divisor
    // 1.
    parametry.dzielnik[a] = std::sqrt(kwadraty / n);
  }
  return parametry;
}
