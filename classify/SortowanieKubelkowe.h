#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The smallest values of a class's distances in increasing order, for classes of hundreds: each value
// goes first to a bucket by where it lies between the least and the greatest (twice as many buckets as values,
// the bucket a non-decreasing function of the value, so a bucket's values are never above a later
// one's), and then an insertion sort orders the few values each bucket holds. Against a comparison sort
// this leaves few mispredicted branches; a bucket that still holds many values (a skewed spread) is
// bucketed again on its own range, a few levels deep, then sorted by comparisons.
class TSortowanieKubelkowe {
 public:
  // The first min(liczba, ile) of the `liczba` finite values in increasing order, into posortowane.
  void Najmniejsze(const double* wartosci, int32_t liczba, int32_t ile, double* posortowane);

 private:
  // The buffers of one depth of rebucketing.
  struct TPoziom {
    std::vector<int32_t> koniec, kubelek;  // per bucket where its values end; per value its bucket
    std::vector<double> kopia;
    int32_t ostatni = 0, najwiekszy = 0;  // the last bucket kept, the most values in one
  };
  static constexpr std::size_t Poziomy = 3;

  // Buckets wartosci[0, liczba) into p.kopia in bucket order, leaving out the buckets above the one
  // that holds the ile-th smallest; their count, or -1 where the values cannot be bucketed (all equal,
  // or spread too thin for the scale), and then nothing is written.
  static int32_t Rozloz(const double* wartosci, int32_t liczba, int32_t ile, TPoziom& p);
  // Orders the `liczba` values that Rozloz left in p.kopia.
  void Uporzadkuj(TPoziom& p, int32_t liczba, std::size_t poziom);
  // Sorts a[0, liczba) in place, at this depth.
  void Posortuj(double* a, int32_t liczba, std::size_t poziom);

  std::array<TPoziom, Poziomy> poziomy_;
};
