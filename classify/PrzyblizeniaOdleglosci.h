#pragma once

#include <cstdint>

#include <emmintrin.h>

// A distance can be estimated in plain doubles, several at once in vector registers, far faster than
// the measure forms it with its extended-precision terms, and the estimate says exactly enough to pass
// over most training objects: what only depends on whether a distance lies below some exact value is
// settled by the estimate wherever the two lie further apart than the estimate's radius.
//
// The radius holds for an estimate over n attributes formed in doubles in any order of additions, with
// or without fused multiply-adds: each term (a - b)^2 or |a - b| passes through at most n + 3 roundings
// to double, each within 2^-53 of its value, and the measure's own distance, added in extended
// precision and rounded to double after every term, through n roundings to double and n + 3 to the
// extended format (2^-64). All terms are never negative, so the relative errors bound the whole sum:
// relative to it the two differ by at most (2n + 3) 2^-53 + (n + 3) 2^-64, below (4n + 12) 2^-53 for any
// n up to 2^16, which the radius allows, with room for a subnormal rounding's absolute error
// (2^-1075) at every step and for the roundings of the radius itself. T is double or a vector of
// doubles, lane by lane the same steps.
template <class T>
inline T PromienPrzyblizenia(int32_t liczbaAtrybutow, T przyblizenie) {
  return przyblizenie * ((liczbaAtrybutow + 3) * 0x1p-51) + (liczbaAtrybutow + 1) * 0x1p-1069;
}

// The radius holds only while no value on the way leaves the double range: an estimate at or above
// this (or not finite, or not a number) says nothing, and the distance must be formed exactly.
inline constexpr double NajwiekszePrzyblizenie = 0x1p1020;

// Whether all these estimates say something (none at or above NajwiekszePrzyblizenie, none not a
// number): four at a time in two chains, as the compiler leaves a loop over a flag one value at a time.
inline bool WszystkieMowia(const double* przyblizenia, int32_t liczba) {
  const __m128d najwieksze = _mm_set1_pd(NajwiekszePrzyblizenie);
  __m128d a = _mm_cmpeq_pd(najwieksze, najwieksze), b = a;
  int32_t i = 0;
  for (; i + 4 <= liczba; i += 4) {
    a = _mm_and_pd(a, _mm_cmplt_pd(_mm_loadu_pd(przyblizenia + i), najwieksze));
    b = _mm_and_pd(b, _mm_cmplt_pd(_mm_loadu_pd(przyblizenia + i + 2), najwieksze));
  }
  bool mowia = _mm_movemask_pd(_mm_and_pd(a, b)) == 3;
  for (; i < liczba; ++i) mowia &= przyblizenia[i] < NajwiekszePrzyblizenie;
  return mowia;
}

// The ends of the interval the measure's distance lies in, for an estimate below
// NajwiekszePrzyblizenie: the rounding of the estimate plus or minus its radius lies within the room the
// radius leaves (at least (2n + 9) 2^-53 of the estimate against 2^-53).
template <class T>
inline T DolnyKoniec(int32_t liczbaAtrybutow, T przyblizenie) {
  return przyblizenie - PromienPrzyblizenia(liczbaAtrybutow, przyblizenie);
}
inline double GornyKoniec(int32_t liczbaAtrybutow, double przyblizenie) {
  return przyblizenie + PromienPrzyblizenia(liczbaAtrybutow, przyblizenie);
}

// An estimate above this has its lower end above prog, for prog >= 0 (not a number: none is above it):
// a single comparison that lets through every estimate whose lower end lies at or below prog, and few
// more. With c and a the radius's parts, the radius is formed from p within (c p + 2 a)(1 + 2^-53)^2
// in whichever order the compiler takes, so the lower end is at least (p - that)(1 - 2^-53) - 2^-1075,
// which lies above prog where p (1 - 2c) > prog (1 + 2^-51) + 3 a; c is at least 2^-49, so
// p > prog + 4 (c prog + a) is enough, with room for this bound's own roundings (below 2^-51 of it).
inline double NadProgiem(int32_t liczbaAtrybutow, double prog) {
  return prog + 4 * PromienPrzyblizenia(liczbaAtrybutow, prog);
}

// Whether the measure's distance surely lies above prog: the estimate's lower end does. False for an
// estimate that says nothing, NaN included.
inline bool PewnieWyzej(int32_t liczbaAtrybutow, double przyblizenie, double prog) {
  return przyblizenie < NajwiekszePrzyblizenie && DolnyKoniec(liczbaAtrybutow, przyblizenie) > prog;
}
