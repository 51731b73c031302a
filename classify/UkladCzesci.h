#pragma once

#include <cstdint>
#include <vector>

#include "TMagazynDanych.h"

// Cross-validation folds as the fast paths see them, when the test objects are the training objects
// themselves (test object s is training object s + 1): test object s is classified against the grouped
// training objects (UlozDane's order) outside its own fold, in that order, so every class list sees
// the distances a file of the other folds would give it.
struct TUkladCzesci {
  std::vector<int32_t> czescObiektu;      // of training object j (from 1) at j - 1, 0..folds - 1
  std::vector<int32_t> czescWKolejnosci;  // of each position of the grouped order
  // Per fold: where each class begins among the positions outside the fold (classes 1..liczbaKlas,
  // and past the last one the objects of no class).
  std::vector<std::vector<int32_t>> poczatkiKlas;

  // The distances of the positions outside fold f, in order, into wynik (which may be wszystkie); their
  // count. With krok 4, of the four lanes of a package at once (position g's at [4 g]). The runs between
  // the fold's own positions are moved whole (in place, only those after its first one).
  template <int32_t krok = 1>
  int32_t Pomin(int32_t f, const double* wszystkie, int32_t liczba, double* wynik) const {
    const int32_t* czesc = czescWKolejnosci.data();
    int32_t k = 0;
    for (int32_t g = 0; g < liczba; ++g) {
      int32_t koniec = g;
      while (koniec < liczba && czesc[koniec] != f) ++koniec;
      if (wynik != wszystkie || k != g)
        __builtin_memmove(wynik + std::size_t(krok) * k, wszystkie + std::size_t(krok) * g,
                          std::size_t(koniec - g) * krok * sizeof(double));
      k += koniec - g;
      g = koniec;
    }
    return k;
  }
};

// czesc: the fold of every training object of dane, as TUkladCzesci::czescObiektu.
TUkladCzesci UlozCzesci(const TMagazynDanych& dane, const std::vector<int32_t>& czesc);
