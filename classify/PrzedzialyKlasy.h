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
// (PrzyblizeniaOdleglosci.h), and each interval is widened by how far the sum in doubles of the K
// smallest estimates can lie from that of the K smallest exact distances, PromienSumyPrzyblizen (where
// the bound is worked out), and its fill by as much: PromienSumy only grows with the fill, so the
// interval around the estimates' sum s of radius PromienSumy(K, liczba, w + PromienSumyPrzyblizen(n, K,
// w)) + PromienSumyPrzyblizen(n, K, s), w the estimates' fill, holds the plain list's sum.
double PrzedzialyKlasy(const double* odleglosci, const double* posortowane, int32_t liczba, int32_t kMax,
                       std::optional<int32_t> atrybutyPrzyblizen, double* dolne, double* gorne);

// The class the bounds single out for each K = 1..kMax (at K - 1), or 0: the class with the lowest upper
// bound, when that lies below every other class's lower bound; then it is the plain evaluator's class.
// dolne and gorne of class c (1..liczbaKlas, at least one) at [c kMax + K - 1]; klasy and najnizsza hold
// kMax, robocze 2 kMax. The count of K < doK left open.
int32_t KlasyZPrzedzialow(const double* dolne, const double* gorne, int32_t liczbaKlas, int32_t kMax, int32_t doK,
                          int32_t* klasy, double* najnizsza, int64_t* robocze);
