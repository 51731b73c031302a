/*
 * Adds attribute terms to the estimated distances of all training rows at once: one attribute into
 * an array of the same shape, or two attributes into a package with all four of their
 * combinations. A call narrows in stages, first by processor, which fixes the vector width, then
 * by measure, then by source of the training values, so the row loops run without a branch on any
 * of the three. Nothing is kept between calls. The caller owns the arrays, which need room for
 * every row of every block, even where the last block is not full.
 */
#include "DrzewoPrzyblizen.h"

#include "Procesor.h"
#include "Wektory.h"
#include "ZrodlaWartosci.h"

namespace {

// The single x is spread over every lane, so one call gives the terms of Pasy<TWektor> consecutive
// rows, the first at y.
template <class TWektor, TMiara miara>
__attribute__((always_inline)) inline TWektor Czlon(double x, const double* y) {
  return CzlonRoznicy<miara>(x - Wczytaj<TWektor>(y));
}

// Each vector of z is read before the same positions of do_ are written, so do_ may be z itself;
// arrays overlapping at an offset would feed finished sums back in.
template <class TWektor, TMiara miara, class TZrodlo>
__attribute__((always_inline)) inline void Dodaj(const TUlozenieDanych& u, int32_t atrybut, double x, const double* z,
                                                 double* do_) {
  TZrodlo zrodlo(u);
  for (int32_t b = 0; b < u.liczbaBlokow; ++b) {
    const double* y = zrodlo.Kolumna(b, atrybut);
    const std::size_t g = std::size_t(b) * WierszeBloku;
    // WierszeBloku has to be a multiple of the lane count, or the last step of a block would run
    // into the rows of the next.
    for (int32_t r = 0; r < WierszeBloku; r += Pasy<TWektor>)
      Zapisz(do_ + g + r, Wczytaj<TWektor>(z + g + r) + Czlon<TWektor, miara>(x, y + r));
  }
}

// The rows' leaves come out as four vectors over the rows and go into the package as vectors over the
// leaves: a transpose in registers.
template <class TWektor, TMiara miara, class TZrodlo>
__attribute__((always_inline)) inline void Czworka(const TUlozenieDanych& u, int32_t a1, double x1, int32_t a2,
                                                   double x2, const double* z, double* paczka) {
  TZrodlo zrodlo(u);
  for (int32_t b = 0; b < u.liczbaBlokow; ++b) {
    const double* y1 = zrodlo.Kolumna(b, a1, 0);
    // Both columns are read in the same row loop, so y1 must still be valid after this call.
    const double* y2 = zrodlo.Kolumna(b, a2, 1);
    const std::size_t g = std::size_t(b) * WierszeBloku;
    for (int32_t r = 0; r < WierszeBloku; r += Pasy<TWektor>) {
      // l0 takes neither attribute, l1 takes a1, l2 takes a2 and l3 both. With 5 in z and terms 1
      // and 2, the row's leaves are 5, 6, 7 and 8.
      const TWektor l0 = Wczytaj<TWektor>(z + g + r);
      const TWektor l1 = l0 + Czlon<TWektor, miara>(x1, y1 + r);
      const TWektor czlon2 = Czlon<TWektor, miara>(x2, y2 + r);
      // The term of a2 is formed once and serves both leaves that contain it.
      const TWektor l2 = l0 + czlon2, l3 = l1 + czlon2;
      // Four doubles per row: with g + r = 8 the writing starts at 32, and leaf 2 of row 9 lands
      // at 4 * 9 + 2 = 38.
      double* wiersze = paczka + 4 * (g + r);
      if constexpr (Pasy<TWektor> == 4) {
        // t0 pairs l0 with l1 for rows 0 and 2, t1 for rows 1 and 3; t2 and t3 do the same for l2
        // and l3. Joining the low halves of t0 and t2 then gives row 0 and the high halves row 2.
        const TWektor t0 = __builtin_shufflevector(l0, l1, 0, 4, 2, 6);
        const TWektor t1 = __builtin_shufflevector(l0, l1, 1, 5, 3, 7);
        const TWektor t2 = __builtin_shufflevector(l2, l3, 0, 4, 2, 6);
        const TWektor t3 = __builtin_shufflevector(l2, l3, 1, 5, 3, 7);
        Zapisz(wiersze, __builtin_shufflevector(t0, t2, 0, 1, 4, 5));
        Zapisz(wiersze + 4, __builtin_shufflevector(t1, t3, 0, 1, 4, 5));
        Zapisz(wiersze + 8, __builtin_shufflevector(t0, t2, 2, 3, 6, 7));
        Zapisz(wiersze + 12, __builtin_shufflevector(t1, t3, 2, 3, 6, 7));
      } else {
        // These indices assume exactly two lanes: two stores fill row r, the next two row r + 1.
        Zapisz(wiersze, __builtin_shufflevector(l0, l1, 0, 2));
        Zapisz(wiersze + 2, __builtin_shufflevector(l2, l3, 0, 2));
        Zapisz(wiersze + 4, __builtin_shufflevector(l0, l1, 1, 3));
        Zapisz(wiersze + 6, __builtin_shufflevector(l2, l3, 1, 3));
      }
    }
  }
}

// The measure and the source of the training values (ZrodlaWartosci.h) chosen once per step.
template <class TWektor, TMiara miara>
__attribute__((always_inline)) inline void DodajZeZrodla(const TUlozenieDanych& u, int32_t atrybut, double x,
                                                         const double* z, double* do_) {
  if (u.wMiejscu)
    Dodaj<TWektor, miara, TZrodloWMiejscu>(u, atrybut, x, z, do_);
  else
    Dodaj<TWektor, miara, TZrodloKopii>(u, atrybut, x, z, do_);
}
template <class TWektor>
__attribute__((always_inline)) inline void DodajWMierze(TMiara miara, const TUlozenieDanych& u, int32_t atrybut,
                                                        double x, const double* z, double* do_) {
  // Any value but Kartezjanska is taken as Miejska, so a further measure needs its own branch here
  // and in CzworkaWMierze.
  if (miara == TMiara::Kartezjanska)
    DodajZeZrodla<TWektor, TMiara::Kartezjanska>(u, atrybut, x, z, do_);
  else
    DodajZeZrodla<TWektor, TMiara::Miejska>(u, atrybut, x, z, do_);
}
template <class TWektor, TMiara miara>
__attribute__((always_inline)) inline void CzworkaZeZrodla(const TUlozenieDanych& u, int32_t a1, double x1, int32_t a2,
                                                           double x2, const double* z, double* paczka) {
  if (u.wMiejscu)
    Czworka<TWektor, miara, TZrodloWMiejscu>(u, a1, x1, a2, x2, z, paczka);
  else
    Czworka<TWektor, miara, TZrodloKopii>(u, a1, x1, a2, x2, z, paczka);
}
template <class TWektor>
__attribute__((always_inline)) inline void CzworkaWMierze(TMiara miara, const TUlozenieDanych& u, int32_t a1, double x1,
                                                          int32_t a2, double x2, const double* z, double* paczka) {
  if (miara == TMiara::Kartezjanska)
    CzworkaZeZrodla<TWektor, TMiara::Kartezjanska>(u, a1, x1, a2, x2, z, paczka);
  else
    CzworkaZeZrodla<TWektor, TMiara::Miejska>(u, a1, x1, a2, x2, z, paczka);
}
// Each step twice, for the processors with AVX2 and FMA and for the rest.
__attribute__((target("avx2,fma"))) void DodajAvx2(TMiara miara, const TUlozenieDanych& u, int32_t atrybut, double x,
                                                   const double* z, double* do_) {
  // The templates must be inlined here to be built with this function's AVX2 and FMA instructions.
  DodajWMierze<TCzworka>(miara, u, atrybut, x, z, do_);
}
void DodajZwykle(TMiara miara, const TUlozenieDanych& u, int32_t atrybut, double x, const double* z, double* do_) {
  DodajWMierze<TPara>(miara, u, atrybut, x, z, do_);
}
__attribute__((target("avx2,fma"))) void CzworkaAvx2(TMiara miara, const TUlozenieDanych& u, int32_t a1, double x1,
                                                     int32_t a2, double x2, const double* z, double* paczka) {
  CzworkaWMierze<TCzworka>(miara, u, a1, x1, a2, x2, z, paczka);
}
void CzworkaZwykle(TMiara miara, const TUlozenieDanych& u, int32_t a1, double x1, int32_t a2, double x2,
                   const double* z, double* paczka) {
  CzworkaWMierze<TPara>(miara, u, a1, x1, a2, x2, z, paczka);
}

}  // namespace

// The processor is checked before the AVX2 version is entered, since its instructions would fault
// where they are not supported.
void DodajPrzyblizone(TMiara miara, const TUlozenieDanych& u, int32_t atrybut, double x, const double* z, double* do_) {
  (MaAvx2IFma() ? DodajAvx2 : DodajZwykle)(miara, u, atrybut, x, z, do_);
}

void CzworkaPrzyblizona(TMiara miara, const TUlozenieDanych& u, int32_t a1, double x1, int32_t a2, double x2,
                        const double* z, double* paczka) {
  (MaAvx2IFma() ? CzworkaAvx2 : CzworkaZwykle)(miara, u, a1, x1, a2, x2, z, paczka);
}
