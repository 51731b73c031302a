#include "PrzyblizoneOdleglosci.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Procesor.h"
#include "Wektory.h"
#include "ZrodlaWartosci.h"

namespace {

static_assert(WierszeBloku == 16, "a block's rows are four vectors of four");
static_assert(SzacowaneNaRaz == 6, "the kernel takes six test objects");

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

// A block's estimates for one test object a, into wynik: four sums, one per vector of rows. Any order
// of additions and fused or separate multiply-adds keep the estimate within its radius, so the compiler
// may form the terms as the target does best.
template <TMiara miara>
__attribute__((always_inline)) inline void SzacujBlok(const double* a, int32_t m, const double* wiersze,
                                                      double* wynik) {
  TCzworka s0{}, s1{}, s2{}, s3{};
  for (int32_t i = 0; i < m; ++i) {
    const double* y = wiersze + i * WierszeBloku;
    const TCzworka x = Powiel(a[i]);
    s0 += Czlon<miara>(x, Wczytaj<TCzworka>(y));
    s1 += Czlon<miara>(x, Wczytaj<TCzworka>(y + 4));
    s2 += Czlon<miara>(x, Wczytaj<TCzworka>(y + 8));
    s3 += Czlon<miara>(x, Wczytaj<TCzworka>(y + 12));
  }
  Zapisz(wynik, s0, s1, s2, s3);
}

// The same for six test objects against half a block, the eight rows from wiersze on (row r's
// attribute i at wiersze[i * WierszeBloku + r]), each one's into wynik plus krok times its place; test
// object q's attribute i comes in every lane, the four doubles from x + 4 (q m + i) on. Per attribute
// two vectors of rows are read for twelve terms, whose twelve named sums stay in registers and keep the
// multiply-adders busy while each waits on its own previous step; the test values are read as the
// operands of the subtractions (y - x: a difference and its negation give the same term). Three test
// objects against a whole block read four vectors of rows per attribute, which cross cache lines where
// the rows are not aligned to them (a vector's memory is not), and built each test value's vector by a
// shuffle on an arithmetic unit: 10.7 processor cycles per attribute there, 9.5 here (L1's data).
template <TMiara miara>
__attribute__((always_inline)) inline void SzacujPolBloku(const double* x, int32_t m, const double* wiersze,
                                                          double* wynik, std::size_t krok) {
  const std::size_t n = std::size_t(4) * m;
  const double *x0 = x, *x1 = x0 + n, *x2 = x1 + n, *x3 = x2 + n, *x4 = x3 + n, *x5 = x4 + n;
  TCzworka s00{}, s01{}, s10{}, s11{}, s20{}, s21{}, s30{}, s31{}, s40{}, s41{}, s50{}, s51{};
  for (int32_t i = 0; i < m; ++i) {
    const double* y = wiersze + i * WierszeBloku;
    const TCzworka y0 = Wczytaj<TCzworka>(y), y1 = Wczytaj<TCzworka>(y + 4);
    s00 += CzlonRoznicy<miara>(y0 - Wczytaj<TCzworka>(x0 + 4 * i));
    s01 += CzlonRoznicy<miara>(y1 - Wczytaj<TCzworka>(x0 + 4 * i));
    s10 += CzlonRoznicy<miara>(y0 - Wczytaj<TCzworka>(x1 + 4 * i));
    s11 += CzlonRoznicy<miara>(y1 - Wczytaj<TCzworka>(x1 + 4 * i));
    s20 += CzlonRoznicy<miara>(y0 - Wczytaj<TCzworka>(x2 + 4 * i));
    s21 += CzlonRoznicy<miara>(y1 - Wczytaj<TCzworka>(x2 + 4 * i));
    s30 += CzlonRoznicy<miara>(y0 - Wczytaj<TCzworka>(x3 + 4 * i));
    s31 += CzlonRoznicy<miara>(y1 - Wczytaj<TCzworka>(x3 + 4 * i));
    s40 += CzlonRoznicy<miara>(y0 - Wczytaj<TCzworka>(x4 + 4 * i));
    s41 += CzlonRoznicy<miara>(y1 - Wczytaj<TCzworka>(x4 + 4 * i));
    s50 += CzlonRoznicy<miara>(y0 - Wczytaj<TCzworka>(x5 + 4 * i));
    s51 += CzlonRoznicy<miara>(y1 - Wczytaj<TCzworka>(x5 + 4 * i));
  }
  ::Zapisz(wynik, s00);
  ::Zapisz(wynik + 4, s01);
  ::Zapisz(wynik + krok, s10);
  ::Zapisz(wynik + krok + 4, s11);
  ::Zapisz(wynik + 2 * krok, s20);
  ::Zapisz(wynik + 2 * krok + 4, s21);
  ::Zapisz(wynik + 3 * krok, s30);
  ::Zapisz(wynik + 3 * krok + 4, s31);
  ::Zapisz(wynik + 4 * krok, s40);
  ::Zapisz(wynik + 4 * krok + 4, s41);
  ::Zapisz(wynik + 5 * krok, s50);
  ::Zapisz(wynik + 5 * krok + 4, s51);
}

// One test object's loop is bound by reading the training rows (two blocks at a time gave nothing);
// several test objects read a block while it is in the first-level cache, six of them in one pass.
template <TMiara miara, class TZrodlo>
__attribute__((always_inline)) inline void Szacuj(const TUlozenieDanych& u, int32_t s, int32_t liczba, double* wynik) {
  const int32_t m = u.liczbaAtrybutow;
  const std::size_t krok = std::size_t(u.liczbaBlokow) * WierszeBloku;
  TZrodlo zrodlo(u);
  TWartosciTestowe testowe(u, liczba);
  std::vector<const double*> wierszeTestowe(std::size_t(std::max(liczba, 0)));
  for (int32_t j = 0; j < liczba; ++j) wierszeTestowe[j] = testowe.Wiersz(s + j, j);
  // The test objects taken six at a time have their values in every lane, from a boundary of four
  // doubles, so that no read of them crosses a cache line.
  const int32_t wSzostkach = liczba / SzacowaneNaRaz * SzacowaneNaRaz;
  std::vector<double> powielone(wSzostkach > 0 ? std::size_t(4) * m * wSzostkach + 3 : 0);
  double* x = powielone.data() + (-(reinterpret_cast<std::uintptr_t>(powielone.data()) / sizeof(double)) & 3);
  for (int32_t j = 0; j < wSzostkach; ++j)
    for (int32_t i = 0; i < m; ++i)
      ::Zapisz(x + std::size_t(4) * (std::size_t(j) * m + i), Powiel(wierszeTestowe[j][i]));
  const std::size_t krokCelu = TZrodlo::KrokCelu(krok);
  for (int32_t b = 0; b < u.liczbaBlokow; ++b) {
    const double* wiersze = zrodlo.Blok(b);
    double* w = zrodlo.Cel(b, wynik, liczba);
    int32_t j = 0;
    for (; j < wSzostkach; j += SzacowaneNaRaz) {
      const double* xj = x + std::size_t(4) * m * j;
      SzacujPolBloku<miara>(xj, m, wiersze, w + j * krokCelu, krokCelu);
      SzacujPolBloku<miara>(xj, m, wiersze + WierszeBloku / 2, w + j * krokCelu + WierszeBloku / 2, krokCelu);
    }
    for (; j < liczba; ++j) SzacujBlok<miara>(wierszeTestowe[j], m, wiersze, w + j * krokCelu);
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
