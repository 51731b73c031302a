#pragma once

#include <cstdint>
#include <optional>

// The bounds of one class's sums for every K = 1..kMax (at K - 1) from its distances: `posortowane`
// holds the min(liczba, kMax) smallest in increasing order, `odleglosci` all `liczba` in training order.
// Each interval holds the sum the plain list of that K ends with (PrzedzialySum.h), where the sums
// cannot overflow, which the result tells: a bound on every K's fill, below BezpiecznaSuma where none
// can (not a number counts as above).
//
// With atrybutyPrzyblizen the distances are estimates over that many attributes
// (PrzyblizeniaOdleglosci.h), each e_j within r e_j + a of the exact d_j (r, a as PromienPrzyblizenia
// gives them), and the intervals are widened by what that moves. Let A be the K smallest estimates and
// B the K smallest exact distances. Then sum_B d <= sum_A d <= (1 + r) sum_A e + K a, and
// sum_B d >= (1 - r) sum_B e - K a >= (1 - r) sum_A e - K a, as no K estimates add up to less than A's.
// So the exact sum of the K smallest lies within r sum_A e + K a of the estimates' own, which
// PromienPrzyblizenia(n, sum) + K PromienPrzyblizenia(n, 0) covers; the same bounds the fill of the
// exact distances by that of the estimates plus its radius, and PromienSumy of that bound covers the
// way from that exact sum to the plain list's, as ever (its sums in doubles round alike whether they add
// estimates or exact distances, within the room PromienSumy leaves).
double PrzedzialyKlasy(const double* odleglosci, const double* posortowane, int32_t liczba, int32_t kMax,
                       std::optional<int32_t> atrybutyPrzyblizen, double* dolne, double* gorne);
