#pragma once

#include <cstdint>

// Where a class sum cannot leave the double range, it is known to within a bound from the K smallest
// distances alone: the plain list of K ends holding exactly them, and its sum kept in place differs
// from their exact sum only by the roundings on the way, at most two per distance, each within 2^-52
// of a value below twice the sum after the fill (the sum only shrinks after it, and a replacing
// distance is below a kept one). The bounds are worked out in doubles with room to spare: the radius
// allows 2^-44 of the fill sum per distance, where those roundings and the bounds' own stay below
// 2^-49 of it. Where the bounds single out a class, it is the plain evaluator's class.

// Sums up to this cannot overflow on the way (the plain lists only ever hold less).
inline constexpr double BezpiecznaSuma = 0x1p1020;

// The radius around the exact sum of the K smallest of a class of `liczba`, whose first K distances
// (the fill) add up to `wypelnienie`.
inline double PromienSumy(int32_t K, int32_t liczba, double wypelnienie) {
  return (K + liczba) * (wypelnienie * 0x1p-44 + 0x1p-1060);
}

// Whether class `kandydat`'s interval lies wholly below every other class's: then it wins, as the
// sums inside the intervals order the same way. dolne and gorne at [c].
inline bool PewnaKlasa(int32_t kandydat, int32_t klasy, const double* dolne, const double* gorne) {
  bool pewna = true;
  for (int32_t c = 1; c <= klasy; ++c)
    if (c != kandydat) pewna &= gorne[kandydat] < dolne[c];
  return pewna;
}

// Four lists at once (one per lane; the distances of position t of lane j at [4 t + j]): the sums in
// doubles of the k smallest of the `liczba` distances (all of them when fewer) and of the first k, each
// lane on its own. k from 1 to NajwiecejSieci.
inline constexpr int32_t NajwiecejSieci = 8;
void NajmniejszeCzterech(const double* poprzeczne, int32_t liczba, int32_t k, double* najmniejsze, double* wypelnienie);

// The `liczba` values in increasing order, of which the first min(liczba, ile) are written to
// posortowane: each goes to its rank, counted without a branch (the values below it, and the equal
// ones before it), which beats any sort that guesses, for the small classes this serves.
void PosortujMale(const double* wartosci, int32_t liczba, int32_t ile, double* posortowane);
