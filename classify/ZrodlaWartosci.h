#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "UlozenieDanych.h"

// Where the kernels read a layout's values. A kernel is written once over a source, for both:
// TZrodloKopii points into the copy; TZrodloWMiejscu first gathers the values from the store's rows
// into buffers of its own, so each thread needs its own.
//
// Training values come three ways. A whole pass over every object: Blok(b), chosen attribute i of row r
// at [i * WierszeBloku + r], whose results for test object j the kernel writes at
// Cel(b, wynik, liczba)[j * KrokCelu(krok) + r]; Oddaj(b, ...) then puts them where they belong in wynik
// (liczba test objects, each one's results krok apart), and Dopelnij after the last block fills the
// padded positions. In place the pass goes in the store's order of the rows, one after another in
// memory, and the results go to the objects' grouped positions. One attribute of the grouped objects
// of block b: Kolumna(b, i)[r] (two buffers, miejsce 0 and 1, for kernels that read two at once).
// Sixteen grouped objects from anywhere: Wiersze(g)[r][i * WierszeBloku].
class TZrodloKopii {
 public:
  explicit TZrodloKopii(const TUlozenieDanych& u) : u_(u) {}
  const double* Blok(int32_t b) const { return u_.Blok(b); }
  static double* Cel(int32_t b, double* wynik, int32_t) { return wynik + std::size_t(b) * WierszeBloku; }
  static std::size_t KrokCelu(std::size_t krok) { return krok; }
  static void Oddaj(int32_t, int32_t, double*, std::size_t) {}
  static void Dopelnij(int32_t, double*, std::size_t) {}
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
    const int32_t ostatni = u_.liczbaTreningowych - 1;
    for (int32_t r = 0; r < WierszeBloku; ++r)
      Zbierz((*u_.wierszeTreningowe)[std::size_t(std::min(b * WierszeBloku + r, ostatni)) + 1].data(), r);
    return blok_.data();
  }
  double* Cel(int32_t, double*, int32_t liczba) {
    cel_.resize(std::size_t(liczba) * WierszeBloku);
    return cel_.data();
  }
  static std::size_t KrokCelu(std::size_t) { return WierszeBloku; }
  void Oddaj(int32_t b, int32_t liczba, double* wynik, std::size_t krok) const {
    const int32_t wierszy = std::min(WierszeBloku, u_.liczbaTreningowych - b * WierszeBloku);
    const int32_t* pozycje = u_.pozycjeTreningowych.data() + std::size_t(b) * WierszeBloku;
    for (int32_t j = 0; j < liczba; ++j)
      for (int32_t r = 0; r < wierszy; ++r)
        wynik[std::size_t(j) * krok + std::size_t(pozycje[r])] = cel_[std::size_t(j) * WierszeBloku + std::size_t(r)];
  }
  // The padded positions hold the last grouped object's results, as the copy's padded rows give them.
  void Dopelnij(int32_t liczba, double* wynik, std::size_t krok) const {
    for (int32_t j = 0; j < liczba; ++j) {
      double* w = wynik + std::size_t(j) * krok;
      std::fill(w + u_.liczbaTreningowych, w + std::size_t(u_.liczbaBlokow) * WierszeBloku,
                w[u_.liczbaTreningowych - 1]);
    }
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
    for (int32_t r = 0; r < WierszeBloku; ++r) {
      // The rows of the next objects asked for now, so that they come from memory all at once.
      const double* wiersz = u_.WierszTreningowy(g[r]);
      const char* koniec = reinterpret_cast<const char*>(wiersz + u_.atrybuty.back() + 1);
      for (const char* p = reinterpret_cast<const char*>(wiersz + u_.atrybuty.front()); p < koniec; p += 64)
        __builtin_prefetch(p);
    }
    for (int32_t r = 0; r < WierszeBloku; ++r) Zbierz(u_.WierszTreningowy(g[r]), r);
    return wiersze_;
  }

 private:
  static constexpr int32_t Naprzod = 6;  // blocks
  // A store row's chosen values into row r of the block buffer, made when first needed (the columns'
  // kernels need none).
  void Zbierz(const double* wiersz, int32_t r) {
    if (blok_.empty()) {
      blok_.resize(std::size_t(u_.liczbaAtrybutow) * WierszeBloku);
      for (int32_t w = 0; w < WierszeBloku; ++w) wiersze_[w] = blok_.data() + w;
    }
    const int32_t* atrybuty = u_.atrybuty.data();
    double* cel = blok_.data() + r;
    for (int32_t i = 0; i < u_.liczbaAtrybutow; ++i) cel[std::size_t(i) * WierszeBloku] = wiersz[atrybuty[i]];
  }

  const TUlozenieDanych& u_;
  std::vector<double> blok_, cel_;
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
