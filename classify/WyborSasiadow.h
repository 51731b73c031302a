#pragma once

#include <algorithm>
#include <cstdint>

#include <emmintrin.h>

#include "Arytmetyka.h"

// d takes the place of the root of a max-heap of k values, sifting down; returns the new root.
inline double ZastapNajwiekszy(double* kopiec, int32_t k, double d) {
  int32_t i = 0;
  for (;;) {
    const int32_t lewy = 2 * i + 1;
    if (lewy >= k) break;
    int32_t wiekszy = lewy;
    if (lewy + 1 < k && kopiec[lewy + 1] > kopiec[lewy]) wiekszy = lewy + 1;
    if (!(kopiec[wiekszy] > d)) break;
    kopiec[i] = kopiec[wiekszy];
    i = wiekszy;
  }
  kopiec[i] = d;
  return kopiec[0];
}

// The per-class list of the plain evaluator for K = k >= 1, with the class's distances in training
// order: the first k appended, then each one strictly below the largest kept takes its place. Here the
// list is a max-heap rather than a scanned array: the value that gives way is the same largest value,
// so every update of the class sum is the same update, and they are replayed in the same order.
class TListaSasiadow {
 public:
  // Finds the replacements; the buffers hold k entries and liczba - k pairs.
  void Wybierz(const double* odleglosci, int32_t liczba, int32_t k, double* kopiec, double* zamiany) {
    odleglosci_ = odleglosci;
    wypelnienie_ = std::min(k, liczba);
    zamiany_ = zamiany;
    liczbaZamian_ = 0;
    if (wypelnienie_ < k) return;
    std::copy(odleglosci, odleglosci + k, kopiec);
    std::make_heap(kopiec, kopiec + k);
    double najwieksza = kopiec[0];
    int32_t t = k;
    // Four at a time against the largest kept value: after the first few most distances are above it,
    // and only those below it (the largest only shrinks) need the exact test in order.
    for (; t + 4 <= liczba; t += 4) {
      const __m128d prog = _mm_set1_pd(najwieksza);
      int ponizej = _mm_movemask_pd(_mm_cmplt_pd(_mm_loadu_pd(odleglosci + t), prog)) |
                    _mm_movemask_pd(_mm_cmplt_pd(_mm_loadu_pd(odleglosci + t + 2), prog)) << 2;
      while (ponizej != 0) {
        const double d = odleglosci[t + __builtin_ctz(ponizej)];
        ponizej &= ponizej - 1;
        if (d < najwieksza) najwieksza = Zamien(d, najwieksza, kopiec, k);
      }
    }
    for (; t < liczba; ++t)
      if (const double d = odleglosci[t]; d < najwieksza) najwieksza = Zamien(d, najwieksza, kopiec, k);
  }

  // The sum the list ends with: sum + d for each appended, then sum + d - old for each replacement,
  // each rounded once. It may come back not finite: where it left the double range the plain
  // evaluator raised.
  double Suma() const {
    double suma = 0;
    for (int32_t t = 0; t < wypelnienie_; ++t) suma = SumaPoDopisaniuBezSprawdzenia(suma, odleglosci_[t]);
    for (int32_t z = 0; z < liczbaZamian_; ++z)
      suma = SumaPoZamianieBezSprawdzenia(suma, zamiany_[2 * z], zamiany_[2 * z + 1]);
    return suma;
  }

 private:
  // d takes the place of the largest kept value; returns the new largest.
  double Zamien(double d, double najwieksza, double* kopiec, int32_t k) {
    zamiany_[2 * liczbaZamian_] = d;
    zamiany_[2 * liczbaZamian_ + 1] = najwieksza;
    ++liczbaZamian_;
    return ZastapNajwiekszy(kopiec, k, d);
  }

  const double* odleglosci_ = nullptr;
  int32_t wypelnienie_ = 0;
  double* zamiany_ = nullptr;
  int32_t liczbaZamian_ = 0;
};

// The class sum of the list of K = k for these distances; kopiec holds k, zamiany 2 * liczba.
inline double SumaKNajblizszych(const double* odleglosci, int32_t liczba, int32_t k, double* kopiec, double* zamiany) {
  TListaSasiadow lista;
  lista.Wybierz(odleglosci, liczba, k, kopiec, zamiany);
  return lista.Suma();
}
