/*
 * Works on four leaves side by side: sums the k smallest and the first k distances of a class per
 * lane, then finds the class whose sum is certain to be the smallest. NajmniejszeCzterech is
 * called for one class at a time, and PewneKlasyCzterech reads the results of all classes
 * together. The loops are templates over a vector type, TCzworka with AVX2 and TPara without, and
 * repeat over the lanes until all four are covered. PosortujMale stands apart and sorts the values
 * of one small class.
 */
#include "PrzedzialySum.h"

#include <limits>
#include <utility>

#include "Procesor.h"
#include "Wektory.h"

namespace {

template <class TWektor, int32_t k>
__attribute__((always_inline)) inline void Wstaw(TWektor (&s)[k], const TWektor& d) {
  // s ascending; d goes in and the largest drops out (it stays when d is not below it).
  for (int32_t i = k - 1; i > 0; --i) {
    // Running from the top down reads s[i - 1] before it is replaced. Each place becomes min(s[i],
    // max(s[i - 1], d)): 1, 4, 7 with d = 3 turns into 1, 3, 4.
    const TWektor wyzej = s[i - 1] > d ? s[i - 1] : d;
    s[i] = s[i] < wyzej ? s[i] : wyzej;
  }
  s[0] = s[0] < d ? s[0] : d;
}

// Branch-free, so that no distance costs a mispredicted jump; two halves keep two chains going.
template <class TWektor, int32_t k>
__attribute__((always_inline)) inline void Siec(const double* poprzeczne, int32_t liczba, double* najmniejsze,
                                                double* wypelnienie) {
  constexpr double Nieskonczonosc = std::numeric_limits<double>::infinity();
  TWektor a[k], b[k];
  // Infinity marks a free place, so any finite distance displaces it and no count of filled places
  // is needed.
  for (int32_t i = 0; i < k; ++i) a[i] = b[i] = TWektor{} + Nieskonczonosc;
  TWektor pierwsze = {};
  const int32_t polowa = liczba / 2;
  for (int32_t t = 0; t < polowa; ++t) {
    // The step between positions is 4 whatever the vector's width, as the data is laid out for
    // four lanes and the caller has already added the lane offset.
    Wstaw<TWektor, k>(a, Wczytaj<TWektor>(poprzeczne + 4 * t));
    Wstaw<TWektor, k>(b, Wczytaj<TWektor>(poprzeczne + 4 * (polowa + t)));
  }
  // An odd count leaves one distance over: of 7, a takes positions 0..2 and b takes 3..5, then 6.
  if (liczba % 2 != 0) Wstaw<TWektor, k>(b, Wczytaj<TWektor>(poprzeczne + 4 * (liczba - 1)));
  // The k smallest of the class are among the k smallest of its halves, so putting b into a leaves
  // exactly them in a, in increasing order.
  for (int32_t i = 0; i < k; ++i) Wstaw<TWektor, k>(a, b[i]);
  // The fill takes the first k in the order given, not the smallest.
  for (int32_t t = 0; t < k && t < liczba; ++t) pierwsze += Wczytaj<TWektor>(poprzeczne + 4 * t);
  TWektor suma = {};
  // The bound by liczba matters: with 2 distances and k = 3 the last place still holds infinity
  // and would spoil the sum.
  for (int32_t i = 0; i < k && i < liczba; ++i) suma += a[i];
  __builtin_memcpy(najmniejsze, &suma, sizeof suma);
  __builtin_memcpy(wypelnienie, &pierwsze, sizeof pierwsze);
}

// Turns the run-time K into a template constant, so that Siec's loops over k have a fixed length.
// One of the sequence's values matches; a K outside 1..NajwiecejSieci matches none and leaves both
// outputs unwritten.
template <class TWektor, int32_t... k>
__attribute__((always_inline)) inline void Wybierz(int32_t K, const double* poprzeczne, int32_t liczba,
                                                   double* najmniejsze, double* wypelnienie,
                                                   std::integer_sequence<int32_t, k...>) {
  for (int32_t p = 0; p < 4; p += Pasy<TWektor>)
    ((K == k + 1 ? Siec<TWektor, k + 1>(poprzeczne + p, liczba, najmniejsze + p, wypelnienie + p) : void()), ...);
}

__attribute__((always_inline)) inline void Posortuj(const double* wartosci, int32_t liczba, int32_t ile,
                                                    double* posortowane) {
  for (int32_t i = 0; i < liczba; ++i) {
    // Counting equal values only when they come earlier gives each its own rank. For 3, 1, 3 the
    // ranks are 1, 0, 2, so the result is 1, 3, 3, and with ile = 2 the last 3 is dropped. The
    // input is read until the end, so posortowane must not overlap it.
    const double x = wartosci[i];
    int64_t ranga = 0;
    for (int32_t j = 0; j < i; ++j) ranga += wartosci[j] <= x;
    for (int32_t j = i + 1; j < liczba; ++j) ranga += wartosci[j] < x;
    if (ranga < ile) posortowane[ranga] = x;
  }
}

// The first class of the smallest upper end is the one that can be sure; it is where no other class's
// lower end reaches its upper end.
template <class TWektor>
__attribute__((always_inline)) inline void Pewne(int32_t klasy, const int32_t* poczatekKlasy, int32_t k,
                                                 bool przyblizone, int32_t m, const double* najmniejsze,
                                                 const double* wypelnienie, double* dolne, int32_t* klasa) {
  using TMaska = decltype(TWektor{} < TWektor{});
  TWektor najmniejszaGorna = TWektor{} + std::numeric_limits<double>::infinity(), kandydat = TWektor{} + 1.0;
  // Subtracting 1 from zero sets every bit, which is "true" in a vector mask; a lane starts as
  // true and can only be cleared.
  TMaska bezpieczne = TMaska{} - 1;
  for (int32_t c = 1; c <= klasy; ++c) {
    const TWektor suma = Wczytaj<TWektor>(najmniejsze + 4 * c),
                  wypelnienieKlasy = Wczytaj<TWektor>(wypelnienie + 4 * c);
    // Estimated sums are further off the exact ones by PromienSumyPrzyblizen; the fill PromienSumy
    // takes is then the largest exact fill its estimate allows.
    const TWektor najwiekszeWypelnienie =
        przyblizone ? wypelnienieKlasy + PromienSumyPrzyblizen(m, k, wypelnienieKlasy) : wypelnienieKlasy;
    // The class size is the difference of neighbouring starts, so poczatekKlasy must reach index
    // klasy + 1.
    const TWektor promien = PromienSumy(k, poczatekKlasy[c + 1] - poczatekKlasy[c], najwiekszeWypelnienie) +
                            (przyblizone ? PromienSumyPrzyblizen(m, k, suma) : TWektor{});
    const TWektor dolna = suma - promien, gorna = suma + promien;
    // Lower ends are stored because they can be tested only against the final smallest upper end,
    // after the last class.
    __builtin_memcpy(dolne + 4 * c, &dolna, sizeof dolna);
    // One class with too large a fill rules out the whole lane, even if that class would not win,
    // since its own interval can no longer be relied on.
    bezpieczne &= najwiekszeWypelnienie < BezpiecznaSuma;
    const TMaska mniejsza = gorna < najmniejszaGorna;
    kandydat = mniejsza ? TWektor{} + static_cast<double>(c) : kandydat;
    najmniejszaGorna = mniejsza ? gorna : najmniejszaGorna;
  }
  TMaska siega = {};
  // Touching counts as reaching: [2, 3] and [3, 5] leave the lane at 0, while [2, 3] and [3.5, 5]
  // give class 1. The candidate is left out, as its own lower end always lies within reach.
  for (int32_t c = 1; c <= klasy; ++c)
    siega |= Wczytaj<TWektor>(dolne + 4 * c) <= najmniejszaGorna && kandydat != static_cast<double>(c);
  for (int32_t j = 0; j < Pasy<TWektor>; ++j)
    klasa[j] = bezpieczne[j] && !siega[j] ? static_cast<int32_t>(kandydat[j]) : 0;
}

template <class TWektor>
__attribute__((always_inline)) inline void PewneCzterech(int32_t klasy, const int32_t* poczatekKlasy, int32_t k,
                                                         bool przyblizone, int32_t m, const double* najmniejsze,
                                                         const double* wypelnienie, double* dolne, int32_t* klasa) {
  // Adding p to each pointer selects the lanes, while the step of 4 between classes stays as it
  // is.
  for (int32_t p = 0; p < 4; p += Pasy<TWektor>)
    Pewne<TWektor>(klasy, poczatekKlasy, k, przyblizone, m, najmniejsze + p, wypelnienie + p, dolne + p, klasa + p);
}

// Each loop twice, for the processors with AVX2 and for the rest, chosen when called (resolvers run
// before the checked builds' run-times are ready, so no ifunc).
__attribute__((target("avx2"))) void NajmniejszeAvx2(const double* poprzeczne, int32_t liczba, int32_t k,
                                                     double* najmniejsze, double* wypelnienie) {
  Wybierz<TCzworka>(k, poprzeczne, liczba, najmniejsze, wypelnienie,
                    std::make_integer_sequence<int32_t, NajwiecejSieci>{});
}
void NajmniejszeZwykle(const double* poprzeczne, int32_t liczba, int32_t k, double* najmniejsze, double* wypelnienie) {
  Wybierz<TPara>(k, poprzeczne, liczba, najmniejsze, wypelnienie,
                 std::make_integer_sequence<int32_t, NajwiecejSieci>{});
}
__attribute__((target("avx2"))) void PosortujAvx2(const double* wartosci, int32_t liczba, int32_t ile,
                                                  double* posortowane) {
  Posortuj(wartosci, liczba, ile, posortowane);
}
void PosortujZwykle(const double* wartosci, int32_t liczba, int32_t ile, double* posortowane) {
  Posortuj(wartosci, liczba, ile, posortowane);
}

__attribute__((target("avx2"))) void PewneAvx2(int32_t klasy, const int32_t* poczatekKlasy, int32_t k, bool przyblizone,
                                               int32_t m, const double* najmniejsze, const double* wypelnienie,
                                               double* dolne, int32_t* klasa) {
  PewneCzterech<TCzworka>(klasy, poczatekKlasy, k, przyblizone, m, najmniejsze, wypelnienie, dolne, klasa);
}
void PewneZwykle(int32_t klasy, const int32_t* poczatekKlasy, int32_t k, bool przyblizone, int32_t m,
                 const double* najmniejsze, const double* wypelnienie, double* dolne, int32_t* klasa) {
  PewneCzterech<TPara>(klasy, poczatekKlasy, k, przyblizone, m, najmniejsze, wypelnienie, dolne, klasa);
}

}  // namespace

void PosortujMale(const double* wartosci, int32_t liczba, int32_t ile, double* posortowane) {
  (MaAvx2() ? PosortujAvx2 : PosortujZwykle)(wartosci, liczba, ile, posortowane);
}

// All four lanes share one liczba, so a call serves one class. Writing its results at 4 c gives
// the layout PewneKlasyCzterech reads.
void NajmniejszeCzterech(const double* poprzeczne, int32_t liczba, int32_t k, double* najmniejsze,
                         double* wypelnienie) {
  (MaAvx2() ? NajmniejszeAvx2 : NajmniejszeZwykle)(poprzeczne, liczba, k, najmniejsze, wypelnienie);
}

// Rows 1..klasy of both inputs must be filled first, with this same k; row 0 is neither read nor
// written.
void PewneKlasyCzterech(int32_t klasy, const int32_t* poczatekKlasy, int32_t k, bool przyblizone, int32_t m,
                        const double* najmniejsze, const double* wypelnienie, double* dolne, int32_t* klasa) {
  (MaAvx2() ? PewneAvx2 : PewneZwykle)(klasy, poczatekKlasy, k, przyblizone, m, najmniejsze, wypelnienie, dolne, klasa);
}
