#pragma once

#include <cstdint>

#include "UlozenieDanych.h"

// The vector steps the fast paths' kernels share: always inlined into the functions that pick the
// processor's target (Procesor.h), so vectors pass by value only inside them. Four doubles where AVX
// is, two at a time where it is not: without it GCC forms a four-double vector's minimum, maximum,
// absolute value and shuffles one double at a time, by way of memory.
typedef double TCzworka __attribute__((vector_size(32)));
typedef double TPara __attribute__((vector_size(16)));

// The lanes of one vector.
template <class TWektor>
constexpr int32_t Pasy = sizeof(TWektor) / sizeof(double);

template <class TWektor>
__attribute__((always_inline)) inline TWektor Wczytaj(const double* z) {
  TWektor w;
  __builtin_memcpy(&w, z, sizeof w);
  return w;
}

template <class TWektor>
__attribute__((always_inline)) inline void Zapisz(double* cel, const TWektor& w) {
  __builtin_memcpy(cel, &w, sizeof w);
}

// The measure's term of the differences d, in doubles.
template <TMiara miara, class TWektor>
__attribute__((always_inline)) inline TWektor CzlonRoznicy(TWektor d) {
  if constexpr (miara == TMiara::Kartezjanska)
    return d * d;
  else
    return d < 0 ? -d : d;
}
