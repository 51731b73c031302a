#include "PrzyblizoneOdleglosci.h"

#include <algorithm>
#include <vector>

#include "Procesor.h"
#include "Wektory.h"
#include "ZrodlaWartosci.h"

namespace {

static_assert(WierszeBloku == 16, "a block's rows are four vectors of four");

// The term of four training rows' values y against the test value x.
template <TMiara miara>
__attribute__((always_inline)) inline TCzworka Czlon(TCzworka x, TCzworka y) {
  return CzlonRoznicy<miara>(x - y);
}

// x in every lane (adding it to zeros would be one more step, for the sign of a zero).
__attribute__((always_inline)) inline TCzworka Powiel(double x) { return TCzworka{x, x, x, x}; }

__attribute__((always_inline)) inline void Zapisz(double* p, TCzworka a, TCzworka b, TCzworka c, TCzworka d) {
  __builtin_memcpy(p, &a, sizeof a);
  __builtin_memcpy(p + 4, &b, sizeof b);
  __builtin_memcpy(p + 8, &c, sizeof c);
  __builtin_memcpy(p + 12, &d, sizeof d);
}

// A block's estimates for test object a[0], and with Trzy for a[1] and a[2] too, each into wynik plus
// krok times its place: the rows are read once for all, and twelve sums keep the multiply-adders busy
// while each waits on its own previous step (eight were too few for their latency; the sums are named,
// so that they stay in registers). Any order of additions and fused or separate multiply-adds keep
// the estimate within its radius, so the compiler may form the terms as the target does best.
template <TMiara miara, bool Trzy>
__attribute__((always_inline)) inline void SzacujBlok(const double* const* a, int32_t m, const double* wiersze,
                                                      double* wynik, std::size_t krok) {
  TCzworka s00{}, s01{}, s02{}, s03{}, s10{}, s11{}, s12{}, s13{}, s20{}, s21{}, s22{}, s23{};
  for (int32_t i = 0; i < m; ++i) {
    const double* y = wiersze + i * WierszeBloku;
    const TCzworka y0 = Wczytaj<TCzworka>(y), y1 = Wczytaj<TCzworka>(y + 4), y2 = Wczytaj<TCzworka>(y + 8),
                   y3 = Wczytaj<TCzworka>(y + 12);
    const TCzworka x0 = Powiel(a[0][i]);
    s00 += Czlon<miara>(x0, y0);
    s01 += Czlon<miara>(x0, y1);
    s02 += Czlon<miara>(x0, y2);
    s03 += Czlon<miara>(x0, y3);
    if constexpr (Trzy) {
      const TCzworka x1 = Powiel(a[1][i]);
      s10 += Czlon<miara>(x1, y0);
      s11 += Czlon<miara>(x1, y1);
      s12 += Czlon<miara>(x1, y2);
      s13 += Czlon<miara>(x1, y3);
      const TCzworka x2 = Powiel(a[2][i]);
      s20 += Czlon<miara>(x2, y0);
      s21 += Czlon<miara>(x2, y1);
      s22 += Czlon<miara>(x2, y2);
      s23 += Czlon<miara>(x2, y3);
    }
  }
  Zapisz(wynik, s00, s01, s02, s03);
  if constexpr (Trzy) {
    Zapisz(wynik + krok, s10, s11, s12, s13);
    Zapisz(wynik + 2 * krok, s20, s21, s22, s23);
  }
}

// One test object's loop is bound by reading the training rows (two blocks at a time gave nothing);
// several test objects read a block while it is in the first-level cache, three of them in one pass.
template <TMiara miara, class TZrodlo>
__attribute__((always_inline)) inline void Szacuj(const TUlozenieDanych& u, int32_t s, int32_t liczba, double* wynik) {
  const int32_t m = u.liczbaAtrybutow;
  const std::size_t krok = std::size_t(u.liczbaBlokow) * WierszeBloku;
  TZrodlo zrodlo(u);
  TWartosciTestowe testowe(u, liczba);
  std::vector<const double*> wierszeTestowe(std::size_t(std::max(liczba, 0)));
  for (int32_t j = 0; j < liczba; ++j) wierszeTestowe[j] = testowe.Wiersz(s + j, j);
  const std::size_t krokCelu = TZrodlo::KrokCelu(krok);
  for (int32_t b = 0; b < u.liczbaBlokow; ++b) {
    const double* wiersze = zrodlo.Blok(b);
    double* w = zrodlo.Cel(b, wynik, liczba);
    int32_t j = 0;
    for (; j + 3 <= liczba; j += 3) {
      const double* a[3] = {wierszeTestowe[j], wierszeTestowe[j + 1], wierszeTestowe[j + 2]};
      SzacujBlok<miara, true>(a, m, wiersze, w + j * krokCelu, krokCelu);
    }
    for (; j < liczba; ++j) {
      const double* a[1] = {wierszeTestowe[j]};
      SzacujBlok<miara, false>(a, m, wiersze, w + j * krokCelu, krokCelu);
    }
    zrodlo.Oddaj(b, liczba, wynik, krok);
  }
  zrodlo.Dopelnij(liczba, wynik, krok);
}

// The training values from the layout's copy or in place in the store (ZrodlaWartosci.h).
template <TMiara miara>
__attribute__((always_inline)) inline void SzacujZeZrodla(const TUlozenieDanych& u, int32_t s, int32_t liczba,
                                                          double* wynik) {
  if (u.wMiejscu)
    Szacuj<miara, TZrodloWMiejscu>(u, s, liczba, wynik);
  else
    Szacuj<miara, TZrodloKopii>(u, s, liczba, wynik);
}

__attribute__((always_inline)) inline void SzacujMiara(TMiara miara, const TUlozenieDanych& u, int32_t s,
                                                       int32_t liczba, double* wynik) {
  if (miara == TMiara::Kartezjanska)
    SzacujZeZrodla<TMiara::Kartezjanska>(u, s, liczba, wynik);
  else
    SzacujZeZrodla<TMiara::Miejska>(u, s, liczba, wynik);
}

__attribute__((target("avx2,fma"))) void SzacujAvx2(TMiara miara, const TUlozenieDanych& u, int32_t s, int32_t liczba,
                                                    double* wynik) {
  SzacujMiara(miara, u, s, liczba, wynik);
}

void SzacujZwykle(TMiara miara, const TUlozenieDanych& u, int32_t s, int32_t liczba, double* wynik) {
  SzacujMiara(miara, u, s, liczba, wynik);
}

using TSzacowanie = void (*)(TMiara, const TUlozenieDanych&, int32_t, int32_t, double*);

TSzacowanie WybierzSzacowanie() { return MaAvx2IFma() ? SzacujAvx2 : SzacujZwykle; }

}  // namespace

void PrzyblizoneOdleglosci(TMiara miara, const TUlozenieDanych& u, int32_t s, int32_t liczba, double* wynik) {
  static const TSzacowanie szacowanie = WybierzSzacowanie();
  szacowanie(miara, u, s, liczba, wynik);
}
