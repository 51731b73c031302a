#include "PrzyblizoneOdleglosci.h"

namespace {

typedef double TCzworka __attribute__((vector_size(32)));
constexpr int32_t CzworkiBloku = WierszeBloku / 4;

// The term of four training rows' values y against the test value x.
template <TMiara miara>
__attribute__((always_inline)) inline TCzworka Czlon(TCzworka x, const double* y) {
  TCzworka w;
  __builtin_memcpy(&w, y, sizeof w);
  const TCzworka d = x - w;
  if constexpr (miara == TMiara::Kartezjanska)
    return d * d;
  else
    return d < 0 ? -d : d;
}

// Any order of additions and fused or separate multiply-adds keep the estimate within its radius, so
// the compiler may form the terms as the target does best. One test object's loop is bound by reading
// the training rows (two blocks at a time gave nothing); several test objects read a block while it is
// in the first-level cache.
template <TMiara miara>
__attribute__((always_inline)) inline void Szacuj(const TUlozenieDanych& u, int32_t s, int32_t liczba,
                                                  double* wynik) {
  const int32_t m = u.liczbaAtrybutow;
  const std::size_t krok = std::size_t(u.liczbaBlokow) * WierszeBloku;
  for (int32_t b = 0; b < u.liczbaBlokow; ++b) {
    const double* wiersze = u.Blok(b);
    for (int32_t j = 0; j < liczba; ++j) {
      const double* a = u.Testowy(s + j);
      TCzworka suma[CzworkiBloku] = {};
      for (int32_t i = 0; i < m; ++i) {
        const TCzworka x = TCzworka{} + a[i];
        for (int32_t q = 0; q < CzworkiBloku; ++q) suma[q] += Czlon<miara>(x, wiersze + i * WierszeBloku + 4 * q);
      }
      __builtin_memcpy(wynik + j * krok + std::size_t(b) * WierszeBloku, suma, sizeof suma);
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
