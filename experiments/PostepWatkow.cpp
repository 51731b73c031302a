#include <cstdint>

#include "TLogikaOkna.h"

namespace {
// Runs on the main thread while the workers go on writing their progress slots: each slot is read on
// its own, and the sum may lag a combination behind, which only the display sees.
void PokazPostepWatkow(TLogikaOkna& l, int32_t okres) {
  int64_t zrobione = 0, razem = 0;
  for (int32_t i = 0; i < l.LiczbaWatkow; ++i) {
    zrobione += l.PostepWatku[i].load(std::memory_order_relaxed);
    razem += l.ZakresWatku[i].load(std::memory_order_relaxed);
  }
  // The ranges of one search add up to 2^n - 2^p, which the attribute limit keeps within 32 bits.
  l.PokazCzas(okres, static_cast<int32_t>(zrobione), static_cast<int32_t>(razem), l.CzasStartu);
  l.Okno.UstawPozycjePaska(static_cast<int>(zrobione));
}
}  // namespace

// The fixed-K search reports every 80 masks, the every-K search, whose masks cost Najmniejsza
// evaluations each, every 5.
void TLogikaOkna::PokazPostepA() { PokazPostepWatkow(*this, 80); }

void TLogikaOkna::PokazPostepB() { PokazPostepWatkow(*this, 5); }
