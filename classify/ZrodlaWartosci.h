#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "UlozenieDanych.h"

// Where the kernels read a layout's values. Training values: a block's as the copy holds them (chosen
// attribute i of row r at Blok(b)[i * WierszeBloku + r]), one attribute's of a block (Kolumna(b, i)[r]),
// or sixteen grouped objects' from anywhere (Wiersze(g)[r][i * WierszeBloku]). A kernel is written once
// over a source, for both: TZrodloKopii points into the copy; TZrodloWMiejscu first gathers the values
// from the store's rows, where a block's rows lie a whole row apart, into buffers of its own, so each
// thread needs its own. A column has two buffers (miejsce 0 and 1), for kernels that read two at once.
class TZrodloKopii {
 public:
  explicit TZrodloKopii(const TUlozenieDanych& u) : u_(u) {}
  const double* Blok(int32_t b) const { return u_.Blok(b); }
  const double* Kolumna(int32_t b, int32_t i, int32_t = 0) const { return u_.Blok(b) + std::size_t(i) * WierszeBloku; }
  const double* const* Wiersze(const int32_t* g) {
    for (int32_t r = 0; r < WierszeBloku; ++r) wiersze_[r] = u_.Blok(g[r] / WierszeBloku) + g[r] % WierszeBloku;
    return wiersze_;
  }

 private:
  const TUlozenieDanych& u_;
  const double* wiersze_[WierszeBloku] = {};
};

class TZrodloWMiejscu {
 public:
  explicit TZrodloWMiejscu(const TUlozenieDanych& u) : u_(u) {}
  const double* Blok(int32_t b) {
    // The rows of a block further on asked for now, so that they come from memory all at once: the
    // processor's own look-ahead sees no pattern in rows a class apart.
    if (b + Naprzod < u_.liczbaBlokow)
      for (int32_t r = 0; r < WierszeBloku; ++r) {
        const double* wiersz = u_.WierszTreningowy((b + Naprzod) * WierszeBloku + r);
        const char* koniec = reinterpret_cast<const char*>(wiersz + u_.atrybuty.back() + 1);
        for (const char* p = reinterpret_cast<const char*>(wiersz + u_.atrybuty.front()); p < koniec; p += 64)
          __builtin_prefetch(p);
      }
    for (int32_t r = 0; r < WierszeBloku; ++r) Zbierz(b * WierszeBloku + r, r);
    return blok_.data();
  }
  const double* Kolumna(int32_t b, int32_t i, int32_t miejsce = 0) {
    const int32_t a = u_.atrybuty[std::size_t(i)];
    if (b + Naprzod < u_.liczbaBlokow)
      for (int32_t r = 0; r < WierszeBloku; ++r)
        __builtin_prefetch(u_.WierszTreningowy((b + Naprzod) * WierszeBloku + r) + a);
    double* kolumna = kolumny_[miejsce];
    for (int32_t r = 0; r < WierszeBloku; ++r) kolumna[r] = u_.WierszTreningowy(b * WierszeBloku + r)[a];
    return kolumna;
  }
  const double* const* Wiersze(const int32_t* g) {
    for (int32_t r = 0; r < WierszeBloku; ++r) Zbierz(g[r], r);
    return wiersze_;
  }

 private:
  static constexpr int32_t Naprzod = 6;  // blocks
  // Grouped object g's chosen values into row r of the block buffer, made when first needed (the
  // columns' kernels need none).
  void Zbierz(int32_t g, int32_t r) {
    if (blok_.empty()) {
      blok_.resize(std::size_t(u_.liczbaAtrybutow) * WierszeBloku);
      for (int32_t w = 0; w < WierszeBloku; ++w) wiersze_[w] = blok_.data() + w;
    }
    const double* wiersz = u_.WierszTreningowy(g);
    const int32_t* atrybuty = u_.atrybuty.data();
    double* cel = blok_.data() + r;
    for (int32_t i = 0; i < u_.liczbaAtrybutow; ++i) cel[std::size_t(i) * WierszeBloku] = wiersz[atrybuty[i]];
  }

  const TUlozenieDanych& u_;
  std::vector<double> blok_;
  double kolumny_[2][WierszeBloku] = {};
  const double* wiersze_[WierszeBloku] = {};
};

// Test objects' values of the chosen attributes one after another: the store's row itself where they
// are its first attributes, otherwise gathered into buffer miejsce (0..miejsca - 1).
class TWartosciTestowe {
 public:
  explicit TWartosciTestowe(const TUlozenieDanych& u, int32_t miejsca = 1)
      : u_(u), bufory_(u.AtrybutyNaPoczatku() ? 0 : std::size_t(miejsca) * std::size_t(u.liczbaAtrybutow)) {}
  const double* Wiersz(int32_t s, int32_t miejsce = 0) {
    const double* wiersz = u_.WierszTestowy(s);
    if (bufory_.empty()) return wiersz;
    double* cel = bufory_.data() + std::size_t(miejsce) * std::size_t(u_.liczbaAtrybutow);
    for (int32_t i = 0; i < u_.liczbaAtrybutow; ++i) cel[i] = wiersz[u_.atrybuty[std::size_t(i)]];
    return cel;
  }

 private:
  const TUlozenieDanych& u_;
  std::vector<double> bufory_;
};
