#pragma once

#include <cstdint>

#include "PrzyblizeniaOdleglosci.h"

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
template <class T>
inline T PromienSumy(int32_t K, int32_t liczba, T wypelnienie) {
  return static_cast<double>(K + liczba) * (wypelnienie * 0x1p-44 + 0x1p-1060);
}

// The same from estimated distances (PrzyblizeniaOdleglosci.h): e_i within c e_i + a of the measure's
// d_i, where PromienPrzyblizenia(m, e) = c e + a. Of a class, let A be the k smallest estimates and B the
// k smallest distances (the plain list's). B is the least sum of k distances and A of k estimates, so
//   sum_B d <= sum_A d <= (1 + c) sum_A e + k a   and   sum_B d >= sum_B ((1 - c) e - a) >= (1 - c) sum_A e - k a:
// the exact sums differ by at most c sum_A e + k a. Formed in doubles one after another, the sum of A,
// `suma`, and the like sum of B are each within k 2^-53 (1 + 2^-20) of their values (k up to 2^31), which
// k 2^-51 suma covers with room for c k 2^-52 suma and the roundings here: c suma + k (2^-51 suma + a)
// bounds how far the two sums in doubles lie apart, for any k. The same holds for any k of a class's
// distances against their estimates, the fill among them: its sum in doubles is below its estimates'
// plus this, which is what PromienSumy is to be given. m: at least every mask's attribute count. Up to
// about a hundred attributes and small k this lies inside PromienSumy's spare room; it is added all
// the same, so that the bound does not lean on that room.
template <class T>
inline T PromienSumyPrzyblizen(int32_t m, int32_t k, T suma) {
  return PromienPrzyblizenia(m, suma) + static_cast<double>(k) * (suma * 0x1p-51 + PromienPrzyblizenia(m, 0.0));
}
// An estimate that says nothing could leave the radius: the distances' bound that lets the plain lists
// skip the look for an overflow must also keep every estimate below NajwiekszePrzyblizenie.
static_assert(NajwiekszePrzyblizenie >= BezpiecznaSuma);

// Four leaves side by side (lane j of class c at [4 c + j], classes 1..klasy of the sizes poczatekKlasy
// gives), from NajmniejszeCzterech's sums and fills, exact or (przyblizone) of estimates over at most m
// attributes: per lane the class whose interval lies wholly below every other class's, which then wins
// as the sums inside the intervals order the same way, or 0 where none does or a fill could overflow.
// dolne: room for 4 (klasy + 1) values.
void PewneKlasyCzterech(int32_t klasy, const int32_t* poczatekKlasy, int32_t k, bool przyblizone, int32_t m,
                        const double* najmniejsze, const double* wypelnienie, double* dolne, int32_t* klasa);

// Four lists at once (one per lane; the distances of position t of lane j at [4 t + j]): the sums in
// doubles of the k smallest of the `liczba` distances (all of them when fewer) and of the first k, each
// lane on its own. k from 1 to NajwiecejSieci.
inline constexpr int32_t NajwiecejSieci = 8;
void NajmniejszeCzterech(const double* poprzeczne, int32_t liczba, int32_t k, double* najmniejsze, double* wypelnienie);

// The `liczba` values in increasing order, of which the first min(liczba, ile) are written to
// posortowane: each goes to its rank, counted without a branch (the values below it, and the equal
// ones before it), which beats any sort that guesses, for the small classes this serves.
void PosortujMale(const double* wartosci, int32_t liczba, int32_t ile, double* posortowane);
