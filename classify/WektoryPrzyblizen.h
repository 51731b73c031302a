#pragma once

#include <cstdint>

#include "UlozenieDanych.h"

// The vector steps the estimate kernels share: they live in one file each and are always inlined into
// the functions that pick the processor's target, so vectors pass by value only inside them.
typedef double TCzworka __attribute__((vector_size(32)));
typedef double TPara __attribute__((vector_size(16)));

template <class TWektor>
__attribute__((always_inline)) inline TWektor Wczytaj(const double* z) {
  TWektor w;
  __builtin_memcpy(&w, z, sizeof w);
  return w;
}

// The measure's term of the differences d, in doubles.
template <TMiara miara, class TWektor>
__attribute__((always_inline)) inline TWektor CzlonRoznicy(TWektor d) {
  if constexpr (miara == TMiara::Kartezjanska)
    return d * d;
  else
    return d < 0 ? -d : d;
}
