#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

// Rows of doubles of one length, kept in pieces of about 512 KiB: growing never moves what is held, so
// reading a file of any length costs its values and not twice them, and pieces taken whole can go
// before the rest (Zwolnij).
class TWartosciObiektow {
 public:
  explicit TWartosciObiektow(std::size_t dlugosc = 0)
      : dlugosc_(dlugosc),
        wierszeKawalka_(std::max<std::size_t>(1, (std::size_t{64} << 10) / std::max<std::size_t>(dlugosc, 1))) {}

  void Dodaj(std::span<const double> wiersz);
  std::span<const double> operator[](std::size_t w) const {
    return {kawalki_[w / wierszeKawalka_].get() + (w % wierszeKawalka_) * dlugosc_, dlugosc_};
  }
  // Rows before `w` are read no more: the pieces that hold only such rows go.
  void Zwolnij(std::size_t w);

 private:
  std::size_t dlugosc_;
  std::size_t wierszeKawalka_;
  std::size_t liczba_ = 0;
  std::size_t zwolnione_ = 0;  // pieces
  std::vector<std::unique_ptr<double[]>> kawalki_;
};
