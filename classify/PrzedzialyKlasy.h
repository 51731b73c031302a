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
// sum_B d >= (1 - r) sum_B e - K a >= (1 - r) sum_A e - K a, as no K estimates add up to less than A's:
// the exact sum of the K smallest lies within r sum_A e + K a of the estimates' own. Formed in doubles,
// one after another, each of the two sums is within K 2^-53 (1 + 2^-20) of its value (K up to 2^31), so the
// sums in doubles of the K smallest estimates and of the K smallest distances lie within
// z(K, s) = PromienPrzyblizenia(n, s) + K (2^-51 s + PromienPrzyblizenia(n, 0)) of each other, s the
// former (PromienPrzyblizenia holds room for its own roundings; r K 2^-52 s and the like fit in the
// half of K 2^-51 s that the two sums' roundings leave). The same bounds the fill in doubles of the
// exact distances by that of the estimates w plus z(K, w). The plain list's sum lies within PromienSumy
// of the exact distances' sum in doubles, with their fill in doubles, as ever; PromienSumy only grows
// with the fill, so the interval around the estimates' sum s of radius PromienSumy(K, liczba, w +
// z(K, w)) + z(K, s) holds it.
double PrzedzialyKlasy(const double* odleglosci, const double* posortowane, int32_t liczba, int32_t kMax,
                       std::optional<int32_t> atrybutyPrzyblizen, double* dolne, double* gorne);

// The class the bounds single out for each K = 1..kMax (at K - 1), or 0: the class with the lowest upper
// bound, when that lies below every other class's lower bound; then it is the plain evaluator's class.
// dolne and gorne of class c (1..liczbaKlas, at least one) at [c kMax + K - 1]; klasy and najnizsza hold
// kMax, robocze 2 kMax. The count of K < doK left open.
int32_t KlasyZPrzedzialow(const double* dolne, const double* gorne, int32_t liczbaKlas, int32_t kMax, int32_t doK,
                          int32_t* klasy, double* najnizsza, int64_t* robocze);
