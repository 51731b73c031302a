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

TParametrySkali ObliczSkale(TSkala skala, std::span<const double> treningowe, std::size_t liczbaAtrybutow) {
  TParametrySkali parametry{std::vector<double>(liczbaAtrybutow, 0.0), std::vector<double>(liczbaAtrybutow, 1.0)};
  if (skala == TSkala::Brak) return parametry;
  const std::size_t wierszy = treningowe.size() / liczbaAtrybutow;
  const auto n = static_cast<double>(wierszy);
  for (std::size_t a = 0; a < liczbaAtrybutow; ++a) {
    const auto wartosc = [&](std::size_t w) { return treningowe[w * liczbaAtrybutow + a]; };
    double minimum = wartosc(0), maksimum = wartosc(0);
    // The first smallest and the last largest, as minmax_element takes them (0 and -0 tell apart).
    for (std::size_t w = 1; w < wierszy; ++w) {
      if (wartosc(w) < minimum) minimum = wartosc(w);
      if (!(wartosc(w) < maksimum)) maksimum = wartosc(w);
    }
    // Told by its extremes, not by a deviation of zero: the rounded mean of equal values may differ
    // from them by a bit, which would blow that bit up to a whole unit.
    if (minimum == maksimum) {
      parametry.przesuniecie[a] = minimum;
      continue;
    }
    if (skala == TSkala::MinMax) {
      parametry.przesuniecie[a] = minimum;
      parametry.dzielnik[a] = maksimum - minimum;
      continue;
    }
    double suma = 0;
    for (std::size_t w = 0; w < wierszy; ++w) suma += wartosc(w);
    const double srednia = suma / n;
    double kwadraty = 0;
    for (std::size_t w = 0; w < wierszy; ++w) kwadraty += (wartosc(w) - srednia) * (wartosc(w) - srednia);
    parametry.przesuniecie[a] = srednia;
    parametry.dzielnik[a] = std::sqrt(kwadraty / n);
  }
  return parametry;
}
