#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "FrontEnd.h"
#include "Klasyfikator.h"
#include "RegulyDecyzji.h"
#include "TFunkcjaOdleglosci.h"
#include "TMagazynDanych.h"
#include "UdzialTestowych.h"
#include "WszystkieK.h"

// Klasyfikuj by any rule: the same log lines (each object's line, then the closing lines) and the
// overflow at the object where the measure raises it, after the lines of those before. The test
// objects are shared among `watki` threads, and with udzial among processes (KlasyfikujSzybko). Suma
// is the evaluator's own (KlasyfikujSzybko). obiekty, when given, gets each object's classification
// with the rule's figure in place of the sum.
double KlasyfikujRegula(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc, TRegula regula, int32_t K,
                        const MaskaAtrybutow& maska, bool verbose, FrontEnd& okno, int32_t watki,
                        std::vector<TKlasyfikacjaObiektu>* obiekty = nullptr, TUdzialTestowych* udzial = nullptr,
                        const TTaktTestowych& takt = {});

// Every K = 1..kMax of one mask by glosowanie, wazone or srednia, quietly, from one pass over the test
// set (with udzial, this process's share of it, DokladnosciWszystkichK): each K's accuracy is
// KlasyfikujRegula's, and the first K whose evaluation raises is marked.
TDokladnosciWszystkichK DokladnosciReguly(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc, TRegula regula,
                                          const MaskaAtrybutow& maska, int32_t kMax, int32_t watki,
                                          TUdzialTestowych* udzial = nullptr, const TTaktTestowych& takt = {});

// TKlasyfikatorWszystkichK for any rule: the sweep's evaluator.
class TKlasyfikatorRegulyWszystkichK {
 public:
  TKlasyfikatorRegulyWszystkichK(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc, TRegula regula,
                                 const MaskaAtrybutow& maska, int32_t kMax, int32_t watki,
                                 TUdzialTestowych* udzial = nullptr, const TTaktTestowych& takt = {});
  // The accuracy of K, 1 <= K <= kMax; the overflow exactly where KlasyfikujRegula raises it.
  double Klasyfikuj(int32_t K);
  // Every K computed, answering none (TKlasyfikatorWszystkichK::Policz).
  void Policz();
  bool Policzone() const;

 private:
  const TMagazynDanych& dane_;
  TFunkcjaOdleglosci odleglosc_;
  TRegula regula_;
  const MaskaAtrybutow& maska_;
  int32_t kMax_;
  int32_t watki_;
  TUdzialTestowych* udzial_;
  TTaktTestowych takt_;
  TKlasyfikatorWszystkichK suma_;
  std::optional<TDokladnosciWszystkichK> wyniki_;
};
