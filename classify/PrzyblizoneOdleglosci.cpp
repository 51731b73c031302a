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
__attribute__((always_inline)) inline void Zapisz(double* p, TCzworka a, TCzworka b, TCzworka c, TCzworka d) {
  __builtin_memcpy(p, &a, sizeof a);
  __builtin_memcpy(p + 4, &b, sizeof b);
  __builtin_memcpy(p + 8, &c, sizeof c);
  __builtin_memcpy(p + 12, &d, sizeof d);
}

// Sixteen training rows' estimates for test object a, and with Dwa for b too: the rows are read once
// for both, and the eight sums that wait on their previous additions keep the adders busy (named, so
// that they stay in registers). Any order of additions and fused or separate multiply-adds keep the
// estimate within its radius, so the compiler may form the terms as the target does best.
template <TMiara miara, bool Dwa>
__attribute__((always_inline)) inline void SzacujBlok(const double* a, const double* b, int32_t m,
                                                      const double* wiersze, double* wynikA, double* wynikB) {
  TCzworka a0{}, a1{}, a2{}, a3{}, b0{}, b1{}, b2{}, b3{};
  for (int32_t i = 0; i < m; ++i) {
    const double* y = wiersze + i * WierszeBloku;
    const TCzworka y0 = Wczytaj(y), y1 = Wczytaj(y + 4), y2 = Wczytaj(y + 8), y3 = Wczytaj(y + 12);
    const TCzworka x = TCzworka{} + a[i];
    a0 += Czlon<miara>(x, y0);
    a1 += Czlon<miara>(x, y1);
    a2 += Czlon<miara>(x, y2);
    a3 += Czlon<miara>(x, y3);
    if constexpr (Dwa) {
      const TCzworka z = TCzworka{} + b[i];
      b0 += Czlon<miara>(z, y0);
      b1 += Czlon<miara>(z, y1);
      b2 += Czlon<miara>(z, y2);
      b3 += Czlon<miara>(z, y3);
    }
  }
  Zapisz(wynikA, a0, a1, a2, a3);
  if constexpr (Dwa) Zapisz(wynikB, b0, b1, b2, b3);
}

// One test object's loop is bound by reading the training rows (two blocks at a time gave nothing);
// several test objects read a block while it is in the first-level cache, two of them in one pass.
template <TMiara miara>
__attribute__((always_inline)) inline void Szacuj(const TUlozenieDanych& u, int32_t s, int32_t liczba, double* wynik) {
  const int32_t m = u.liczbaAtrybutow;
  const std::size_t krok = std::size_t(u.liczbaBlokow) * WierszeBloku;
  for (int32_t b = 0; b < u.liczbaBlokow; ++b) {
    const double* wiersze = u.Blok(b);
    int32_t j = 0;
    double* w = wynik + std::size_t(b) * WierszeBloku;
    for (; j + 2 <= liczba; j += 2)
      SzacujBlok<miara, true>(u.Testowy(s + j), u.Testowy(s + j + 1), m, wiersze, w + j * krok, w + (j + 1) * krok);
    if (j < liczba) SzacujBlok<miara, false>(u.Testowy(s + j), nullptr, m, wiersze, w + j * krok, nullptr);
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
