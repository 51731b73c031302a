/*
 * Rows are appended to the last piece, and whole pieces are freed from the front.
 */
#include "WartosciObiektow.h"

#include <algorithm>

void TWartosciObiektow::Dodaj(std::span<const double> wiersz) {
  if (liczba_ % wierszeKawalka_ == 0)
    kawalki_.push_back(std::make_unique_for_overwrite<double[]>(wierszeKawalka_ * dlugosc_));
  std::copy(wiersz.begin(), wiersz.end(), kawalki_.back().get() + (liczba_ % wierszeKawalka_) * dlugosc_);
  ++liczba_;
}

void TWartosciObiektow::Zwolnij(std::size_t w) {
  // Rounds down: with 100-row pieces, w = 250 frees pieces 0 and 1, not 2.
  for (; zwolnione_ < w / wierszeKawalka_; ++zwolnione_) kawalki_[zwolnione_].reset();
}
