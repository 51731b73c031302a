#include "PrzyblizoneOdleglosci.h"

// The helpers below pass vectors by value, which GCC warns would change the calling convention without
// AVX; they are always inlined into the functions that pick the target, so no call crosses it.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

typedef double TCzworka __attribute__((vector_size(32)));
constexpr int32_t CzworkiBloku = WierszeBloku / 4;

// The term of four training rows' values y against the test value x.
template <TMiara miara>
__attribute__((always_inline)) inline TCzworka Czlon(TCzworka x, TCzworka y) {
  const TCzworka d = x - y;
  if constexpr (miara == TMiara::Kartezjanska)
    return d * d;
  else
    return d < 0 ? -d : d;
}

__attribute__((always_inline)) inline TCzworka Wczytaj(const double* p) {
  TCzworka v;
  __builtin_memcpy(&v, p, sizeof v);
  return v;
}
// x in every lane (adding it to zeros would be one more step, for the sign of a zero).
__attribute__((always_inline)) inline TCzworka Powiel(double x) { return TCzworka{x, x, x, x}; }

__attribute__((always_inline)) inline void Zapisz(double* p, TCzworka a, TCzworka b) {
  __builtin_memcpy(p, &a, sizeof a);
  __builtin_memcpy(p + 4, &b, sizeof b);
}

// Eight training rows' estimates for test objects a[0], and with Cztery for a[1], a[2], a[3] too: the
// rows are read once for all, and the eight sums that wait on their previous additions keep the adders
// busy (named, so that they stay in registers, with the rows and the four test values). Any order of
// additions and fused or separate multiply-adds keep the estimate within its radius, so the compiler
// may form the terms as the target does best.
template <TMiara miara, bool Cztery>
__attribute__((always_inline)) inline void SzacujOsiem(const double* const* a, int32_t m, const double* wiersze,
                                                       double* wynik, std::size_t krok) {
  TCzworka a0{}, a1{}, b0{}, b1{}, c0{}, c1{}, d0{}, d1{};
  const double *ta = a[0], *tb = a[Cztery ? 1 : 0], *tc = a[Cztery ? 2 : 0], *td = a[Cztery ? 3 : 0];
  for (int32_t i = 0; i < m; ++i) {
    const double* y = wiersze + i * WierszeBloku;
    const TCzworka y0 = Wczytaj(y), y1 = Wczytaj(y + 4);
    const TCzworka xa = Powiel(ta[i]);
    a0 += Czlon<miara>(xa, y0);
    a1 += Czlon<miara>(xa, y1);
    if constexpr (Cztery) {
      const TCzworka xb = Powiel(tb[i]), xc = Powiel(tc[i]), xd = Powiel(td[i]);
      b0 += Czlon<miara>(xb, y0);
      b1 += Czlon<miara>(xb, y1);
      c0 += Czlon<miara>(xc, y0);
      c1 += Czlon<miara>(xc, y1);
      d0 += Czlon<miara>(xd, y0);
      d1 += Czlon<miara>(xd, y1);
    }
  }
  Zapisz(wynik, a0, a1);
  if constexpr (Cztery) {
    Zapisz(wynik + krok, b0, b1);
    Zapisz(wynik + 2 * krok, c0, c1);
    Zapisz(wynik + 3 * krok, d0, d1);
  }
}

// One test object's loop is bound by reading the training rows (two blocks at a time gave nothing);
// several test objects read a block while it is in the first-level cache, four of them in one pass.
template <TMiara miara>
__attribute__((always_inline)) inline void Szacuj(const TUlozenieDanych& u, int32_t s, int32_t liczba, double* wynik) {
  const int32_t m = u.liczbaAtrybutow;
  const std::size_t krok = std::size_t(u.liczbaBlokow) * WierszeBloku;
  for (int32_t b = 0; b < u.liczbaBlokow; ++b) {
    const double* wiersze = u.Blok(b);
    double* w = wynik + std::size_t(b) * WierszeBloku;
    int32_t j = 0;
    for (; j + 4 <= liczba; j += 4) {
      const double* a[4] = {u.Testowy(s + j), u.Testowy(s + j + 1), u.Testowy(s + j + 2), u.Testowy(s + j + 3)};
      SzacujOsiem<miara, true>(a, m, wiersze, w + j * krok, krok);
      SzacujOsiem<miara, true>(a, m, wiersze + 8, w + j * krok + 8, krok);
    }
    for (; j < liczba; ++j) {
      const double* a[1] = {u.Testowy(s + j)};
      SzacujOsiem<miara, false>(a, m, wiersze, w + j * krok, krok);
      SzacujOsiem<miara, false>(a, m, wiersze + 8, w + j * krok + 8, krok);
    }
  }
}

__attribute__((always_inline)) inline void SzacujMiara(TMiara miara, const TUlozenieDanych& u, int32_t s,
                                                       int32_t liczba, double* wynik) {
  if (miara == TMiara::Kartezjanska)
    Szacuj<TMiara::Kartezjanska>(u, s, liczba, wynik);
  else
    Szacuj<TMiara::Miejska>(u, s, liczba, wynik);
}

__attribute__((target("avx2,fma"))) void SzacujAvx2(TMiara miara, const TUlozenieDanych& u, int32_t s, int32_t liczba,
                                                    double* wynik) {
  SzacujMiara(miara, u, s, liczba, wynik);
}

void SzacujZwykle(TMiara miara, const TUlozenieDanych& u, int32_t s, int32_t liczba, double* wynik) {
  SzacujMiara(miara, u, s, liczba, wynik);
}

using TSzacowanie = void (*)(TMiara, const TUlozenieDanych&, int32_t, int32_t, double*);

// The packages are built for any x86-64 processor; the wider registers are taken where they are.
TSzacowanie WybierzSzacowanie() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") ? SzacujAvx2 : SzacujZwykle;
}

}  // namespace

void PrzyblizoneOdleglosci(TMiara miara, const TUlozenieDanych& u, int32_t s, int32_t liczba, double* wynik) {
  static const TSzacowanie szacowanie = WybierzSzacowanie();
  szacowanie(miara, u, s, liczba, wynik);
}
