/*
 * Bounds a class's sum for all K at once and then tells, for each K, which class is certain to
 * have the smallest. PrzedzialyKlasy turns one class's distances into running sums and widens them
 * into lower and upper ends; once the rows of all classes are filled with the same kMax,
 * KlasyZPrzedzialow compares them. All arrays, the scratch space included, belong to the caller.
 * The loop bodies are always inlined, so that each takes on the instruction set of the function
 * that calls it.
 */
#include "PrzedzialyKlasy.h"

#include <algorithm>
#include <cstddef>

#include "Procesor.h"
#include "PrzedzialySum.h"

namespace {

// dolne holds the sums of the K smallest, gorne the fills; each becomes an end of the interval around
// its sum. Exact distances need no widening.
template <bool przyblizone>
__attribute__((always_inline)) inline double Promienie(int32_t liczba, int32_t kMax, int32_t atrybuty, double* dolne,
                                                       double* gorne) {
  // For estimates, the fill is raised to the largest exact fill they allow, since PromienSumy
  // expects a fill of exact distances.
  const auto wypelnienie = [&](int32_t K, double w) {
    return przyblizone ? w + PromienSumyPrzyblizen(atrybuty, K, w) : w;
  };
  // The fills only grow with K.
  const double najwiekszeWypelnienie = wypelnienie(kMax, gorne[kMax - 1]);
  // K by K side by side, so the loop runs in vectors.
  for (int32_t K = 1; K <= kMax; ++K) {
    // dolne and gorne are both input and output here: the sum and the fill of this K must be read
    // before the two writes below, and the largest fill before the loop.
    const double najmniejsze = dolne[K - 1];
    // For example, K = 3 in a class of 5 with a fill of 8 gives (3 + 5) * 8 * 2^-44 = 2^-38, plus
    // a tiny term that keeps the radius above zero even when the fill is 0.
    double promien = PromienSumy(K, liczba, wypelnienie(K, gorne[K - 1]));
    if constexpr (przyblizone) promien += PromienSumyPrzyblizen(atrybuty, K, najmniejsze);
    dolne[K - 1] = najmniejsze - promien;
    gorne[K - 1] = najmniejsze + promien;
  }
  return najwiekszeWypelnienie;
}

__attribute__((always_inline)) inline double Przedzialy(const double* odleglosci, const double* posortowane,
                                                        int32_t liczba, int32_t kMax,
                                                        std::optional<int32_t> atrybutyPrzyblizen, double* dolne,
                                                        double* gorne) {
  // Without this return Promienie would read gorne[-1].
  if (kMax <= 0) return 0;
  double najmniejsze = 0, wypelnienie = 0;
  const int32_t pelne = std::min(liczba, kMax);
  // Distances 5, 1, 3 (sorted 1, 3, 5) with kMax 4 give the sums 1, 4, 9 and the fills 5, 6, 9;
  // the fourth place then repeats 9 and 9. An empty class gets 0 throughout.
  for (int32_t K = 1; K <= pelne; ++K) {
    najmniejsze += posortowane[K - 1];
    wypelnienie += odleglosci[K - 1];
    dolne[K - 1] = najmniejsze;
    gorne[K - 1] = wypelnienie;
  }
  // Lists of K above the class size hold the whole class.
  std::fill(dolne + pelne, dolne + kMax, najmniejsze);
  std::fill(gorne + pelne, gorne + kMax, wypelnienie);
  return atrybutyPrzyblizen ? Promienie<true>(liczba, kMax, *atrybutyPrzyblizen, dolne, gorne)
                            : Promienie<false>(liczba, kMax, 0, dolne, gorne);
}

// Twice, for the processors with AVX2 (wider vectors, the same operations and roundings) and for the
// rest, chosen when called.
__attribute__((target("avx2"))) double PrzedzialyAvx2(const double* odleglosci, const double* posortowane,
                                                      int32_t liczba, int32_t kMax,
                                                      std::optional<int32_t> atrybutyPrzyblizen, double* dolne,
                                                      double* gorne) {
  return Przedzialy(odleglosci, posortowane, liczba, kMax, atrybutyPrzyblizen, dolne, gorne);
}
double PrzedzialyZwykle(const double* odleglosci, const double* posortowane, int32_t liczba, int32_t kMax,
                        std::optional<int32_t> atrybutyPrzyblizen, double* dolne, double* gorne) {
  return Przedzialy(odleglosci, posortowane, liczba, kMax, atrybutyPrzyblizen, dolne, gorne);
}

// K by K side by side, so the loops run in vectors.
__attribute__((always_inline)) inline int32_t Klasy(const double* dolne, const double* gorne, int32_t liczbaKlas,
                                                    int32_t kMax, int32_t doK, int32_t* klasy, double* najnizsza,
                                                    int64_t* robocze) {
  int64_t* kandydat = robocze;
  int64_t* pewne = robocze + kMax;
  // Row 0 is unused, so class 1 begins at kMax. It is the first candidate, which is why at least
  // one class is required.
  std::copy_n(gorne + kMax, kMax, najnizsza);
  std::fill_n(kandydat, kMax, 1);
  for (int32_t c = 2; c <= liczbaKlas; ++c) {
    const double* g = gorne + std::size_t(c) * kMax;
    for (int32_t i = 0; i < kMax; ++i) {
      // Strictly lower, so on equal upper ends the lower class number stays the candidate. The
      // choice is written as selections, not jumps, to keep the loop in vectors.
      const bool nizsza = g[i] < najnizsza[i];
      najnizsza[i] = nizsza ? g[i] : najnizsza[i];
      kandydat[i] = nizsza ? c : kandydat[i];
    }
  }
  std::fill_n(pewne, kMax, 1);
  // A second pass is needed because the lowest upper end is known only after all classes were
  // seen. With intervals [4, 6], [5, 8] and [9, 10] the candidate is class 1, but 6 is not below
  // 5, so K stays open; with [7, 8] for class 2 it would be class 1. A lower end that is not a
  // number also leaves K open.
  for (int32_t c = 1; c <= liczbaKlas; ++c) {
    const double* d = dolne + std::size_t(c) * kMax;
    for (int32_t i = 0; i < kMax; ++i) pewne[i] &= (kandydat[i] == c) | (najnizsza[i] < d[i]);
  }
  for (int32_t i = 0; i < kMax; ++i) klasy[i] = pewne[i] ? static_cast<int32_t>(kandydat[i]) : 0;
  int32_t otwarte = 0;
  // Classes are written for all K up to kMax, but only those below doK are counted; doK may be at
  // most kMax + 1.
  for (int32_t K = 1; K < doK; ++K) otwarte += klasy[K - 1] == 0;
  return otwarte;
}

__attribute__((target("avx2"))) int32_t KlasyAvx2(const double* dolne, const double* gorne, int32_t liczbaKlas,
                                                  int32_t kMax, int32_t doK, int32_t* klasy, double* najnizsza,
                                                  int64_t* robocze) {
  return Klasy(dolne, gorne, liczbaKlas, kMax, doK, klasy, najnizsza, robocze);
}
int32_t KlasyZwykle(const double* dolne, const double* gorne, int32_t liczbaKlas, int32_t kMax, int32_t doK,
                    int32_t* klasy, double* najnizsza, int64_t* robocze) {
  return Klasy(dolne, gorne, liczbaKlas, kMax, doK, klasy, najnizsza, robocze);
}

}  // namespace

double PrzedzialyKlasy(const double* odleglosci, const double* posortowane, int32_t liczba, int32_t kMax,
                       std::optional<int32_t> atrybutyPrzyblizen, double* dolne, double* gorne) {
  return (MaAvx2() ? PrzedzialyAvx2 : PrzedzialyZwykle)(odleglosci, posortowane, liczba, kMax, atrybutyPrzyblizen,
                                                        dolne, gorne);
}

// The fills are not looked at here: whether the sums could overflow has to be judged from what
// PrzedzialyKlasy returned for each class.
int32_t KlasyZPrzedzialow(const double* dolne, const double* gorne, int32_t liczbaKlas, int32_t kMax, int32_t doK,
                          int32_t* klasy, double* najnizsza, int64_t* robocze) {
  return (MaAvx2() ? KlasyAvx2 : KlasyZwykle)(dolne, gorne, liczbaKlas, kMax, doK, klasy, najnizsza, robocze);
}
