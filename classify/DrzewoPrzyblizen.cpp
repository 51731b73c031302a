#include "DrzewoPrzyblizen.h"

namespace {

typedef double TCzworka __attribute__((vector_size(32)));

template <TMiara miara>
__attribute__((always_inline)) inline TCzworka Czlon(double x, const double* y) {
  TCzworka w;
  __builtin_memcpy(&w, y, sizeof w);
  const TCzworka d = x - w;
  if constexpr (miara == TMiara::Kartezjanska)
    return d * d;
  else
    return d < 0 ? -d : d;
}

__attribute__((always_inline)) inline TCzworka Wczytaj(const double* z) {
  TCzworka w;
  __builtin_memcpy(&w, z, sizeof w);
  return w;
}

__attribute__((always_inline)) inline void Zapisz(double* cel, const TCzworka& w) {
  __builtin_memcpy(cel, &w, sizeof w);
}

template <TMiara miara>
__attribute__((always_inline)) inline void Dodaj(const TUlozenieDanych& u, int32_t atrybut, double x, const double* z,
                                                 double* do_) {
  for (int32_t b = 0; b < u.liczbaBlokow; ++b) {
    const double* y = u.Blok(b) + atrybut * WierszeBloku;
    const std::size_t g = std::size_t(b) * WierszeBloku;
    for (int32_t r = 0; r < WierszeBloku; r += 4) {
      Zapisz(do_ + g + r, Wczytaj(z + g + r) + Czlon<miara>(x, y + r));
    }
  }
}

// Four rows' leaves come out as four vectors over the rows and go into the package as four vectors over
// the leaves: a 4 x 4 transpose in registers.
template <TMiara miara>
__attribute__((always_inline)) inline void Czworka(const TUlozenieDanych& u, int32_t a1, double x1, int32_t a2,
                                                   double x2, const double* z, double* paczka) {
  for (int32_t b = 0; b < u.liczbaBlokow; ++b) {
    const double* y1 = u.Blok(b) + a1 * WierszeBloku;
    const double* y2 = u.Blok(b) + a2 * WierszeBloku;
    const std::size_t g = std::size_t(b) * WierszeBloku;
    for (int32_t r = 0; r < WierszeBloku; r += 4) {
      const TCzworka l0 = Wczytaj(z + g + r);
      const TCzworka l1 = l0 + Czlon<miara>(x1, y1 + r);
      const TCzworka czlon2 = Czlon<miara>(x2, y2 + r);
      const TCzworka l2 = l0 + czlon2, l3 = l1 + czlon2;
      const TCzworka t0 = __builtin_shufflevector(l0, l1, 0, 4, 2, 6);
      const TCzworka t1 = __builtin_shufflevector(l0, l1, 1, 5, 3, 7);
      const TCzworka t2 = __builtin_shufflevector(l2, l3, 0, 4, 2, 6);
      const TCzworka t3 = __builtin_shufflevector(l2, l3, 1, 5, 3, 7);
      double* wiersze = paczka + 4 * (g + r);
      Zapisz(wiersze, __builtin_shufflevector(t0, t2, 0, 1, 4, 5));
      Zapisz(wiersze + 4, __builtin_shufflevector(t1, t3, 0, 1, 4, 5));
      Zapisz(wiersze + 8, __builtin_shufflevector(t0, t2, 2, 3, 6, 7));
      Zapisz(wiersze + 12, __builtin_shufflevector(t1, t3, 2, 3, 6, 7));
    }
  }
}

__attribute__((always_inline)) inline void DodajWMierze(TMiara miara, const TUlozenieDanych& u, int32_t atrybut,
                                                        double x, const double* z, double* do_) {
  if (miara == TMiara::Kartezjanska)
    Dodaj<TMiara::Kartezjanska>(u, atrybut, x, z, do_);
  else
    Dodaj<TMiara::Miejska>(u, atrybut, x, z, do_);
}
__attribute__((always_inline)) inline void CzworkaWMierze(TMiara miara, const TUlozenieDanych& u, int32_t a1, double x1,
                                                          int32_t a2, double x2, const double* z, double* paczka) {
  if (miara == TMiara::Kartezjanska)
    Czworka<TMiara::Kartezjanska>(u, a1, x1, a2, x2, z, paczka);
  else
    Czworka<TMiara::Miejska>(u, a1, x1, a2, x2, z, paczka);
}

// Each step twice, for the processors with AVX2 and FMA and for the rest.
__attribute__((target("avx2,fma"))) void DodajAvx2(TMiara miara, const TUlozenieDanych& u, int32_t atrybut, double x,
                                                   const double* z, double* do_) {
  DodajWMierze(miara, u, atrybut, x, z, do_);
}
void DodajZwykle(TMiara miara, const TUlozenieDanych& u, int32_t atrybut, double x, const double* z, double* do_) {
  DodajWMierze(miara, u, atrybut, x, z, do_);
}
__attribute__((target("avx2,fma"))) void CzworkaAvx2(TMiara miara, const TUlozenieDanych& u, int32_t a1, double x1,
                                                     int32_t a2, double x2, const double* z, double* paczka) {
  CzworkaWMierze(miara, u, a1, x1, a2, x2, z, paczka);
}
void CzworkaZwykle(TMiara miara, const TUlozenieDanych& u, int32_t a1, double x1, int32_t a2, double x2,
                   const double* z, double* paczka) {
  CzworkaWMierze(miara, u, a1, x1, a2, x2, z, paczka);
}

// The packages are built for any x86-64 processor; the wider registers are taken where they are
// (resolvers run before the checked builds' run-times are ready, so no ifunc).
bool MaAvx2IFma() {
  static const bool jest = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  }();
  return jest;
}

}  // namespace

void DodajPrzyblizone(TMiara miara, const TUlozenieDanych& u, int32_t atrybut, double x, const double* z, double* do_) {
  (MaAvx2IFma() ? DodajAvx2 : DodajZwykle)(miara, u, atrybut, x, z, do_);
}

void CzworkaPrzyblizona(TMiara miara, const TUlozenieDanych& u, int32_t a1, double x1, int32_t a2, double x2,
                        const double* z, double* paczka) {
  (MaAvx2IFma() ? CzworkaAvx2 : CzworkaZwykle)(miara, u, a1, x1, a2, x2, z, paczka);
}
