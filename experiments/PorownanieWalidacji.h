#pragma once

#include <cstdint>
#include <vector>

#include "CzesciWalidacji.h"
#include "FrontEnd.h"
#include "MiaryKlasyfikacji.h"
#include "PorownanieRegul.h"
#include "RegulyDecyzji.h"
#include "TFunkcjaOdleglosci.h"
#include "TMagazynDanych.h"

// Every decision rule on the same folds of the training set, one K and mask: each fold classified by
// each rule against the other folds, and each rule paired with the sum fold by fold.

struct TRegulaWalidacji {
  TRegula regula = TRegula::Suma;
  std::vector<int32_t> trafienia;  // per fold
  std::vector<int32_t> obiekty;    // per fold
  int64_t poprawne = 0;            // over all folds
  int64_t wszystkie = 0;
  double dokladnosc = 0;  // pooled: poprawne / wszystkie
  TPrzedzial przedzial;   // Wilson's, of dokladnosc
  // Against the sum, per fold: this rule's right answers minus the sum's; the mean and the standard
  // deviation (over the folds) of the folds' accuracy differences; the exact sign-flip test's p.
  std::vector<int32_t> roznice;
  double sredniaRoznica = 0;
  double odchylenieRoznicy = 0;
  double p = 1;
};

struct TPorownanieWalidacji {
  TCzesci czesci;
  MaskaAtrybutow maska;
  int32_t K = 0;
  std::vector<TRegulaWalidacji> reguly;  // in the order of NazwyRegul, the sum first; those done when stopped
  bool zatrzymane = false;               // a stop came before every rule was done
};

// Fold f as a store of its own: the other folds' objects as its training set, fold f's as its test
// set, both in the training file's order; the training statistics are the whole file's.
void UstawMagazynCzesci(const TMagazynDanych& dane, const TCzesci& czesci, int32_t f, TMagazynDanych& magazyn);

// Each fold's evaluation on `watki` threads, quiet (okno only handed on); a rule's folds one after
// another, so that a stop (przerwanie, looked at before each fold) keeps the rules done. Raises the
// measure's overflow where any rule's evaluation of a fold does.
TPorownanieWalidacji PorownajRegulyWalidacja(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc,
                                             const TCzesci& czesci, const MaskaAtrybutow& maska, int32_t K,
                                             int32_t watki, FrontEnd& okno,
                                             const std::atomic<bool>* przerwanie = nullptr);
