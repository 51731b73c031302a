#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The smallest values of a class's distances in increasing order, for classes of hundreds: each value
// goes first to a bucket by where it lies between the least and the greatest (a bucket for about
// WartosciKubelka values, the bucket a non-decreasing function of the value, so a bucket's values are
// never above a later one's), and then each bucket is ordered by the sorting network (SiecSortujaca.h).
// Against a comparison sort this leaves few mispredicted branches; a bucket that holds more than the
// network takes (a skewed spread) is bucketed again on its own range, a few levels deep, then sorted
// by comparisons.
class TSortowanieKubelkowe {
 public:
  // The first min(liczba, ile) of the `liczba` finite values in increasing order, into posortowane.
  void Najmniejsze(const double* wartosci, int32_t liczba, int32_t ile, double* posortowane);

 private:
  // The buffers of one depth of bucketing.
  struct TPoziom {
    std::vector<int32_t> koniec, kubelek;  // per bucket where its values end; per value its bucket
    std::vector<double> kopia;
    int32_t ostatni = 0;  // the last bucket kept
  };
  static constexpr std::size_t Poziomy = 3;

  // Buckets wartosci[0, liczba) into p.kopia in bucket order, leaving out the buckets above the one
  // that holds the ile-th smallest; false where the values cannot be bucketed (all equal, or spread
  // too thin for the scale), and then nothing is written.
  static bool Rozloz(const double* wartosci, int32_t liczba, int32_t ile, TPoziom& p);
  // Najmniejsze at this depth.
  void Posortuj(const double* wartosci, int32_t liczba, int32_t ile, double* posortowane, std::size_t poziom);

  // Of each depth, and past the last the copy that the comparisons sort.
  std::array<TPoziom, Poziomy + 1> poziomy_;
};
