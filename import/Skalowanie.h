#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

// How attribute values are scaled: every value of an attribute becomes (x - przesuniecie) / dzielnik,
// with the two numbers taken from the training part alone and applied to both parts.
//   Brak:   0 and 1, the values as read;
//   MinMax: the training minimum and the range, so the training values run from 0 to 1;
//   ZScore: the training mean and standard deviation (of the whole part: divided by n, not n - 1).
// A constant training column has no range and no deviation: it is shifted by the constant with the
// divisor 1, so its training values become 0 and a test value keeps its difference from the constant.
enum class TSkala { Brak, MinMax, ZScore };

// "none", "minmax", "zscore", as the options and skalowanie.txt write them.
std::string_view NazwaSkali(TSkala skala);
std::optional<TSkala> SkalaZNazwy(std::string_view nazwa);

struct TParametrySkali {
  std::vector<double> przesuniecie;
  std::vector<double> dzielnik;
};

// The parameters of every attribute from the training rows (at least one row of `liczbaAtrybutow`
// values, row after row). A parameter may come out infinite when the values are near the limits of a
// double.
TParametrySkali ObliczSkale(TSkala skala, std::span<const double> treningowe, std::size_t liczbaAtrybutow);

// One value scaled.
inline double Przeskaluj(double wartosc, const TParametrySkali& parametry, std::size_t atrybut) {
  return (wartosc - parametry.przesuniecie[atrybut]) / parametry.dzielnik[atrybut];
}
