#pragma once

#include <cstdint>
#include <string>

#include "TFunkcjaOdleglosci.h"

class TSesjaKombinacji;

// A worker's own slot in its search's session, and what the worker's hand-offs do to the window. Every
// operation runs on the main thread, inside one of the worker's hand-offs: the slots are written there
// only, so the main thread may read any slot between hand-offs.
class TSlotWatku {
 public:
  TSlotWatku(TSesjaKombinacji& sesja, int32_t numer) : sesja_(sesja), numer_(numer) {}

  int32_t Numer() const { return numer_; }
  // Accuracy 0, K 1, no mask: what the slot holds until an accuracy above 0 is found.
  void Zeruj() const;
  // The combination about to be evaluated and the last one, then the progress of the whole search.
  void UstawPostep(int32_t kombinacja, int32_t ostatnia) const;
  void DopiszLinie(const std::string& linia) const;
  // An evaluation's result: kept when strictly better than the slot's best, so the first of equal ones
  // stays; and gathered for the search's results.
  void Zglos(int64_t kombinacja, double dokladnosc, int32_t K, const MaskaAtrybutow& maska) const;

 private:
  TSesjaKombinacji& sesja_;
  int32_t numer_;
};
