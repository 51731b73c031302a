#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "BlokiMasek.h"
#include "CzesciWalidacji.h"
#include "Klasyfikator.h"
#include "SzybkiKlasyfikator.h"
#include "TMagazynDanych.h"
#include "UkladCzesci.h"
#include "UlozenieDanych.h"
#include "WszystkieK.h"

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

// The folds' figures of every training object's classification (object j at j - 1).
TWynikWalidacji WynikCzesci(const TCzesci& czesci, const std::vector<TKlasyfikacjaObiektu>& obiekty,
                            int32_t liczbaKlas);

class TBlokiWalidacji;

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
  // The largest K every fold's training part allows (NajwiekszeKCzesci): the every-K search's last K.
  int32_t NajwiekszeK() const { return najwiekszeK_; }

  // Every training object classified within its fold, object j at j - 1; its test objects shared
  // among `watki` threads. The evaluator's overflow where a fold's evaluation raises it.
  std::vector<TKlasyfikacjaObiektu> Klasyfikuj(int32_t K, const MaskaAtrybutow& maska, int32_t watki) const;
  TWynikWalidacji Ocen(int32_t K, const MaskaAtrybutow& maska, int32_t watki) const;
  // The pooled accuracy of every K = 1..kMax at once (kMax at most NajwiekszeKCzesci), from the every-K
  // fast path; the first K whose evaluation of some fold raises, as there.
  TDokladnosciWszystkichK WszystkieK(const MaskaAtrybutow& maska, int32_t kMax, int32_t watki) const;
  // The fixed-K search's blocks of masks over the folds (a worker's, after its prefix): pooled hits.
  std::unique_ptr<TBlokiWalidacji> BlokiMasek(int32_t K, const MaskaAtrybutow& prefiks) const;

 private:
  TUlozenieDanych Uloz(const MaskaAtrybutow& maska) const;

  TMiara miara_;
  TCzesci czesci_;
  int32_t liczbaObiektow_ = 0;
  int32_t liczbaKlas_ = 0;
  int32_t najwiekszeK_ = 0;
  // Laid out per mask with its training objects as the test objects too: test object s is training
  // object s + 1. It must outlive this.
  const TMagazynDanych& dane_;
  TUkladCzesci uklad_;
  // With few folds, each fold as its own pair of sets (the other folds, the fold), for the blocks of
  // masks: no distance to a fold's own objects is computed then. Empty with many folds (leave-one-out),
  // where the one layout above serves every fold.
  std::vector<std::unique_ptr<TMagazynDanych>> magazynyCzesci_;
};

// Blocks of masks over every fold, results pooled: TBlokiMasek's, fold by fold or all folds at once;
// with a single TBlokiMasek of the test file, that one's results as they are.
class TBlokiWalidacji {
 public:
  TBlokiWalidacji(std::vector<std::unique_ptr<TBlokiMasek>> bloki, int32_t liczbaObiektow);
  int32_t BityBloku() const;
  // As TBlokiMasek::Policz, with every training object a test object: the hits of all folds.
  std::optional<TWynikiBloku> Policz(int64_t od, int32_t bity, const std::function<bool(double udzial)>& takt);

 private:
  std::vector<std::unique_ptr<TBlokiMasek>> bloki_;
  int32_t liczbaObiektow_;
};
