#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "TMagazynDanych.h"
#include "UdzialTestowych.h"
#include "UkladCzesci.h"
#include "UlozenieDanych.h"

// What Klasyfikuj would give, quietly, for every K = 1..kMax with one mask, from one pass over the
// test set: the accuracies, and the first K whose evaluation raises the overflow.
struct TDokladnosciWszystkichK {
  std::vector<double> dokladnosci;  // of K = 1..min(kMax, najwiecejSasiadow), at K - 1
  int32_t pierwszeBledneK = 0;      // above kMax when no K raises
  // Accuracy of K, 1 <= K < pierwszeBledneK; past najwiecejSasiadow a list holds that many.
  double Dokladnosc(int32_t K) const;
  bool Bledne(int32_t K) const { return K >= pierwszeBledneK; }
};

// What one thread's share of the test objects gave every K: its hits (at K - 1, for K = 1..kLiczone) and
// the first K whose evaluation raised the overflow there, kLiczone + 1 when none did.
struct TTrafieniaCzesci {
  std::vector<int32_t> trafienia;
  int32_t pierwszeBledneK;
};
// The threads' shares put together over liczbaTestowych objects, as DokladnosciWszystkichK gives them.
TDokladnosciWszystkichK ZlozCzesci(const std::vector<TTrafieniaCzesci>& czesci, int32_t kLiczone, int32_t kMax,
                                   int32_t liczbaTestowych);

// The shared test objects go to `watki` threads. With czesci, a cross-validation: u's test objects are
// its training objects, each classified against those outside its fold (UkladCzesci.h), and the
// accuracies are the pooled ones over every fold. With udzial, this process's share of the test
// objects, and where udzial gets the others' shares, the accuracies of all. takt is told how far the
// pass has come.
TDokladnosciWszystkichK DokladnosciWszystkichK(const TUlozenieDanych& u, TMiara miara, int32_t kMax, int32_t watki,
                                               const TUkladCzesci* czesci = nullptr, TUdzialTestowych* udzial = nullptr,
                                               const TTaktTestowych& takt = {});

// The class sums of every K = 1..kMax (at K - 1) for one class's distances in training order, each the
// very sum the plain evaluator's list of that K ends with. The smallest distances so far are kept
// sorted; a new d with r of them <= d changes exactly the lists of K > r that are full, each by the
// replacement sum + d - (its largest, the K-th smallest), while the first kMax distances build one
// running sum that every list still filling shares. posortowane holds kMax.
void SumyWszystkichK(const double* odleglosci, int32_t liczba, int32_t kMax, double* sumy, double* posortowane);

// Klasyfikuj, quiet, for K = 1..kMax of one mask, in any order of K: the first request computes
// every K at once on `watki` threads, with udzial over the processes that share the test objects, telling
// takt how far it has come. A measure other than the window's two goes to the plain evaluator for each K.
class TKlasyfikatorWszystkichK {
 public:
  TKlasyfikatorWszystkichK(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc, const MaskaAtrybutow& maska,
                           int32_t kMax, int32_t watki, TUdzialTestowych* udzial = nullptr, TTaktTestowych takt = {});
  // The accuracy of K, 1 <= K <= kMax; the overflow exactly where Klasyfikuj raises it.
  double Klasyfikuj(int32_t K);
  // Every K computed, as the first request does, answering none (a process that only hands its share
  // of the test objects over).
  void Policz();
  // Whether every K has been computed: from then on Wynik answers at no cost.
  bool Policzone() const { return wyniki_.has_value(); }
  // Once Policzone: the accuracy of K, or nothing where Klasyfikuj raises.
  std::optional<double> Wynik(int32_t K) const;

 private:
  const TMagazynDanych& dane_;
  TFunkcjaOdleglosci odleglosc_;
  const MaskaAtrybutow& maska_;
  int32_t kMax_;
  int32_t watki_;
  TUdzialTestowych* udzial_;
  TTaktTestowych takt_;
  std::optional<TDokladnosciWszystkichK> wyniki_;
};
