#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "FrontEnd.h"
#include "MiaryKlasyfikacji.h"
#include "RegulyDecyzji.h"
#include "TFunkcjaOdleglosci.h"
#include "TMagazynDanych.h"
#include "WynikiPrzebiegow.h"

// Every decision rule on the same training and test objects with one K and mask, paired against the
// sum: what each gets right, and whether the difference is more than chance.

struct TWynikReguly {
  TRegula regula = TRegula::Suma;
  TWynikPojedynczego pojedynczy;  // each test object's classification
  TMiaryKlasyfikacji miary;       // accuracy, its 95 % interval, balanced accuracy, ...
  // Against the sum: the objects the sum gets right and this rule wrong, the other way round, and
  // McNemar's exact p-value of the two counts.
  int64_t tylkoSuma = 0;
  int64_t tylkoRegula = 0;
  double p = 1;
  std::vector<double> dokladnosciK;  // of every K = 1..Najmniejsza, at K - 1
};

struct TPorownanieRegul {
  MaskaAtrybutow maska;
  int32_t K = 0;
  int32_t obiekty = 0;               // test objects
  std::vector<TWynikReguly> reguly;  // in the order of NazwyRegul, the sum first; those done when stopped
  bool zatrzymane = false;           // a stop came before every rule was done
};

// What a comparison is told while it works: przerwanie, once set, stops it before the next rule or K
// (the rule under way is dropped); poRegule is given the comparison each time one more rule is done.
struct TPrzebiegPorownania {
  const std::atomic<bool>* przerwanie = nullptr;
  std::function<void(const TPorownanieRegul&)> poRegule;
};

// Each evaluation on `watki` threads, quiet: okno is only handed on, never written to. Raises the
// measure's overflow where any rule's evaluation does.
TPorownanieRegul PorownajReguly(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc, const MaskaAtrybutow& maska,
                                int32_t K, int32_t watki, FrontEnd& okno, const TPrzebiegPorownania& przebieg = {});

// przerwanie is set.
inline bool Przerwane(const std::atomic<bool>* przerwanie) { return przerwanie != nullptr && *przerwanie; }
