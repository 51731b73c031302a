#pragma once

#include <cstdint>

#include "TOdbiorcaWatku.h"

class TSesjaKombinacji;

// A worker's own slot in its search's session: its records go to the session, which keeps them in the
// slot and shows them. The slots are written inside the workers' hand-offs only, so the main thread may
// read any slot between hand-offs.
class TSlotWatku final : public TOdbiorcaWatku {
 public:
  TSlotWatku(TSesjaKombinacji& sesja, int32_t numer) : sesja_(sesja), numer_(numer) {}

  int32_t Numer() const { return numer_; }
  void Zeruj() override;
  // Then the progress of the whole search.
  void UstawPostep(int64_t kombinacja, int64_t ostatnia) override;
  void Zglos(int64_t kombinacja, int32_t K, double dokladnosc) override;

 private:
  TSesjaKombinacji& sesja_;
  int32_t numer_;
};
