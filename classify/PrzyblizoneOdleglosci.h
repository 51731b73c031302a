#pragma once

#include <cstdint>

#include "UlozenieDanych.h"

// Estimates in plain doubles of test object s's distances to every grouped training object, in the
// layout's order, each within PromienPrzyblizenia(u.liczbaAtrybutow, estimate) of the distance the
// measure forms (PrzyblizeniaOdleglosci.h): sixteen training rows at a time in vector registers, four
// lanes wide where the processor has them. An estimate that says nothing (too large, not finite, not a
// number) is left as it comes out. wynik holds liczbaBlokow * WierszeBloku values.
// The same for the test objects s, s + 1, ..., s + liczba - 1, each one's estimates after the one's
// before, and each the same as alone; SzacowaneNaRaz at once read each block of training rows once for
// all, and are formed faster than one by one.
inline constexpr int32_t SzacowaneNaRaz = 6;
void PrzyblizoneOdleglosci(TMiara miara, const TUlozenieDanych& u, int32_t s, int32_t liczba, double* wynik);
inline void PrzyblizoneOdleglosci(TMiara miara, const TUlozenieDanych& u, int32_t s, double* wynik) {
  PrzyblizoneOdleglosci(miara, u, s, 1, wynik);
}
