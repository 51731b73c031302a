#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "CzesciWalidacji.h"
#include "Klasyfikator.h"
#include "SzybkiKlasyfikator.h"
#include "TMagazynDanych.h"
#include "UlozenieDanych.h"

// Cross-validation on the training set: every training object is classified against the training
// objects of the other folds, with the per-class rule bit for bit as the plain evaluator classifies
// the objects of a fold written out as a test file, with the other folds as the training file. The data
// are laid out once per mask for all folds: a fold's training part is the whole training set with the
// fold's own objects passed over, so nothing is copied per fold (leave-one-out on 1000 objects lays
// out 1000 rows per mask, not a million).

// What one (mask, K) gave over the folds.
struct TWynikWalidacji {
  std::vector<int32_t> trafienia;  // per fold
  std::vector<int32_t> obiekty;    // per fold

  int64_t Trafienia() const;
  int64_t Obiekty() const;
  // Pooled: every fold's right answers over all objects, 0 without objects.
  double Dokladnosc() const;
  // Of fold f, as the plain evaluator gives it on that fold.
  double DokladnoscCzesci(int32_t f) const;
  // Over the folds' accuracies: their mean and their standard deviation (over the folds, not a sample's).
  double Srednia() const;
  double Odchylenie() const;
};

class TWalidacja {
 public:
  // The measure must be one of the window's two (the only ones the folds are laid out for).
  TWalidacja(const TMagazynDanych& dane, TMiara miara, const TCzesci& czesci);
  ~TWalidacja();
  TWalidacja(const TWalidacja&) = delete;
  TWalidacja& operator=(const TWalidacja&) = delete;

  const TCzesci& Czesci() const { return czesci_; }
  int32_t LiczbaObiektow() const { return liczbaObiektow_; }
  int32_t LiczbaKlas() const { return liczbaKlas_; }

  // Every training object classified within its fold, object j at j - 1; its test objects shared
  // among `watki` threads. The evaluator's overflow where a fold's evaluation raises it.
  std::vector<TKlasyfikacjaObiektu> Klasyfikuj(int32_t K, const MaskaAtrybutow& maska, int32_t watki) const;
  TWynikWalidacji Ocen(int32_t K, const MaskaAtrybutow& maska, int32_t watki) const;
  // K = 1..kMax at once (at K - 1), kMax at most NajwiekszeKCzesci; the overflow as above.
  std::vector<TWynikWalidacji> OcenWszystkieK(const MaskaAtrybutow& maska, int32_t kMax, int32_t watki) const;

  // The pieces a search's worker reuses from mask to mask: the layout of a mask, then objects of it.
  class TLiczenie;

 private:
  friend class TLiczenie;
  TUlozenieDanych Uloz(const MaskaAtrybutow& maska) const;

  TMiara miara_;
  TCzesci czesci_;
  int32_t liczbaObiektow_ = 0;
  int32_t liczbaKlas_ = 0;
  // The store with the training objects as its test objects too: laid out per mask, its "test" row s
  // is training object s + 1.
  std::unique_ptr<TMagazynDanych> dane_;
  // Per position of the grouped training order (UlozDane's): the object's fold.
  std::vector<int32_t> czescWKolejnosci_;
  // Per fold: where each class begins once the fold's own objects are passed over.
  std::vector<std::array<int32_t, MaksKlas + 2>> poczatkiKlas_;
  std::vector<int32_t> liczbaWCzesci_;  // grouped objects left per fold
};

// One thread's working state for the objects of one mask at a time.
class TWalidacja::TLiczenie {
 public:
  TLiczenie(const TWalidacja& walidacja, int32_t K, int32_t kMax);
  // A new mask's layout.
  void Maska(const MaskaAtrybutow& maska);
  // The class given to training object s (from 0) within its fold with K, 0 where the evaluator raises.
  int32_t Klasa(int32_t s);
  double SumaPrzewidzianej() const;
  // Every K = 1..kMax for object s: trafienia[K - 1] counts a right answer; false where the evaluator
  // raises for some K (the overflow of that fold ends the run for every K).
  bool WszystkieK(int32_t s, int32_t* trafienia);
  int32_t Poprawna(int32_t s) const { return u_.klasyTestowe[static_cast<std::size_t>(s)]; }

 private:
  // Object s's distances to the training part of its fold, in its grouped order; false when one is
  // not finite.
  bool Odleglosci(int32_t s);

  const TWalidacja& w_;
  int32_t kMax_;
  TUlozenieDanych u_;
  TUlozenieDanych powloka_;  // the fold's classes, for the selection of neighbours
  std::vector<double> wszystkie_;
  std::vector<double> czesci_;
  std::unique_ptr<TPrzewidywanie> przewidywanie_;
  std::vector<double> sumy_, posortowane_;
};
