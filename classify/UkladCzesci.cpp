/*
 * Arranges a cross-validation's folds by the grouped training order, so that a position in that
 * order tells its object's fold.
 */
#include "UkladCzesci.h"

#include <algorithm>

#include "UlozenieDanych.h"

TUkladCzesci UlozCzesci(const TMagazynDanych& dane, const std::vector<int32_t>& czesc) {
  TUkladCzesci uklad;
  uklad.czescObiektu = czesc;
  const int32_t liczbaKlas = std::min(dane.LiczbaKlas, MaksKlas);
  const std::vector<int32_t> kolejnosc = KolejnoscTreningowych(dane);
  // Store numbers count from 1 and czesc from 0, hence j - 1: the order 3, 1, 2 with folds 0, 1, 1
  // gives 1, 0, 1.
  for (const int32_t j : kolejnosc) uklad.czescWKolejnosci.push_back(czesc[static_cast<std::size_t>(j - 1)]);
  // An empty list is caught first, since max_element would then return an end that may not be
  // read.
  const int32_t czesci = czesc.empty() ? 0 : *std::max_element(czesc.begin(), czesc.end()) + 1;
  uklad.poczatkiKlas.assign(static_cast<std::size_t>(czesci), {});
  for (int32_t f = 0; f < czesci; ++f) {
    auto& poczatki = uklad.poczatkiKlas[static_cast<std::size_t>(f)];
    int32_t pozostale = 0;
    std::size_t g = 0;
    for (int32_t c = 1; c <= liczbaKlas; ++c) {
      poczatki[static_cast<std::size_t>(c)] = pozostale;
      for (; g < kolejnosc.size() && dane.KlasyTreningowe[kolejnosc[g]] == c; ++g)
        pozostale += uklad.czescWKolejnosci[g] != f;
    }
    poczatki[static_cast<std::size_t>(liczbaKlas + 1)] = pozostale;
  }
  return uklad;
}
