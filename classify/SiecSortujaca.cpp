#include "SiecSortujaca.h"

#include <algorithm>
#include <limits>

#include <immintrin.h>

#include "Procesor.h"
#include "PrzedzialySum.h"
#include "Wektory.h"

namespace {

typedef int64_t TIndeksy __attribute__((vector_size(32)));

// Value e of the network is lane e % 4 of register e / 4.
__attribute__((always_inline, target("avx2"))) inline TCzworka Mniejsze(TCzworka a, TCzworka b) {
  return a < b ? a : b;
}
__attribute__((always_inline, target("avx2"))) inline TCzworka Wieksze(TCzworka a, TCzworka b) { return a < b ? b : a; }

// Lanes l and l ^ j of one register compared, the smaller to the lane without bit j; `lustro` pairs
// l with 3 - l instead.
template <int32_t j, bool lustro>
__attribute__((always_inline, target("avx2"))) inline TCzworka WRejestrze(TCzworka r) {
  const TCzworka p =
      __builtin_shufflevector(r, r, lustro ? 3 : 0 ^ j, lustro ? 2 : 1 ^ j, lustro ? 1 : 2 ^ j, lustro ? 0 : 3 ^ j);
  constexpr int32_t bit = lustro ? 2 : j;
  return __builtin_shufflevector(Mniejsze(r, p), Wieksze(r, p), 0 & bit ? 4 : 0, 1 & bit ? 5 : 1, 2 & bit ? 6 : 2,
                                 3 & bit ? 7 : 3);
}

__attribute__((always_inline, target("avx2"))) inline TCzworka Odwroc(TCzworka r) {
  return __builtin_shufflevector(r, r, 3, 2, 1, 0);
}

// The values of stride j apart compared (j >= 4: whole registers), the smaller to the lower place.
template <int32_t N, int32_t j>
__attribute__((always_inline, target("avx2"))) inline void Krok(TCzworka (&r)[N]) {
  if constexpr (j >= 4) {
    for (int32_t a = 0; a < N; ++a)
      if ((a & (j / 4)) == 0) {
        const TCzworka x = r[a], y = r[a + j / 4];
        r[a] = Mniejsze(x, y);
        r[a + j / 4] = Wieksze(x, y);
      }
  } else {
    for (int32_t a = 0; a < N; ++a) r[a] = WRejestrze<j, false>(r[a]);
  }
}

// Every stride from j down to 1.
template <int32_t N, int32_t j>
__attribute__((always_inline, target("avx2"))) inline void Kroki(TCzworka (&r)[N]) {
  Krok<N, j>(r);
  if constexpr (j > 1) Kroki<N, j / 2>(r);
}

// Merges the sorted runs of k / 2 into sorted runs of k: each value first against its mirror image
// in its run of k, then half-cleaners of decreasing stride, all ascending.
template <int32_t N, int32_t k>
__attribute__((always_inline, target("avx2"))) inline void Scal(TCzworka (&r)[N]) {
  if constexpr (k == 2) {
    for (int32_t a = 0; a < N; ++a) r[a] = WRejestrze<1, false>(r[a]);
  } else if constexpr (k == 4) {
    for (int32_t a = 0; a < N; ++a) r[a] = WRejestrze<0, true>(r[a]);
    Krok<N, 1>(r);
  } else {
    constexpr int32_t Run = k / 4;  // registers per run
    for (int32_t a = 0; a < N; ++a)
      if ((a & (Run / 2)) == 0) {
        const int32_t b = a ^ (Run - 1);
        const TCzworka x = r[a], y = Odwroc(r[b]);
        r[a] = Mniejsze(x, y);
        r[b] = Odwroc(Wieksze(x, y));
      }
    Kroki<N, k / 4>(r);
  }
}

// Sorted runs of k, 2k, ... up to all 4 N values.
template <int32_t N, int32_t k>
__attribute__((always_inline, target("avx2"))) inline void Sortuj(TCzworka (&r)[N]) {
  Scal<N, k>(r);
  if constexpr (k < 4 * N) Sortuj<N, 2 * k>(r);
}

// The values go straight into the registers, the last one's missing lanes and the registers past
// the values filled with infinities, and the first `ile` straight out of them.
template <int32_t N>
__attribute__((always_inline, target("avx2"))) inline void Siec(const double* wartosci, int32_t liczba, int32_t ile,
                                                                double* posortowane) {
  const TIndeksy Pasy = {0, 1, 2, 3};
  const TCzworka Nieskonczonosci = TCzworka{} + std::numeric_limits<double>::infinity();
  TCzworka r[N];
  for (int32_t a = 0; a < N; ++a) {
    const int32_t zostalo = liczba - 4 * a;
    if (zostalo >= 4) {
      __builtin_memcpy(&r[a], wartosci + 4 * a, sizeof r[a]);
    } else if (zostalo > 0) {
      const TIndeksy maska = Pasy < zostalo;
      const TCzworka w = _mm256_maskload_pd(wartosci + 4 * a, reinterpret_cast<__m256i>(maska));
      r[a] = maska ? w : Nieskonczonosci;
    } else {
      r[a] = Nieskonczonosci;
    }
  }
  Sortuj<N, 2>(r);
  const int32_t wynik = std::min(liczba, ile);
  for (int32_t a = 0; a < N && 4 * a < wynik; ++a) {
    if (wynik - 4 * a >= 4)
      __builtin_memcpy(posortowane + 4 * a, &r[a], sizeof r[a]);
    else
      _mm256_maskstore_pd(posortowane + 4 * a, reinterpret_cast<__m256i>(Pasy < (wynik - 4 * a)), r[a]);
  }
}

__attribute__((target("avx2"))) void SiecAvx2(const double* wartosci, int32_t liczba, int32_t ile,
                                              double* posortowane) {
  if (liczba <= 16)
    Siec<4>(wartosci, liczba, ile, posortowane);
  else if (liczba <= 32)
    Siec<8>(wartosci, liczba, ile, posortowane);
  else
    Siec<16>(wartosci, liczba, ile, posortowane);
}

}  // namespace

void PosortujSiecia(const double* wartosci, int32_t liczba, int32_t ile, double* posortowane) {
  // Up to 8 values ranks cost less than the smallest network.
  (MaAvx2() && liczba > 8 ? SiecAvx2 : PosortujMale)(wartosci, liczba, ile, posortowane);
}
