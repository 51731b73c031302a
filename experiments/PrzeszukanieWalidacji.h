#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "FrontEnd.h"
#include "NajlepszeKombinacje.h"
#include "Walidacja.h"

// The subset searches scored by cross-validated accuracy: every mask (with the one K, or with every K
// from 1 to kMax), in the workers' order of the hold-out search (2^bity workers, worker i taking the
// masks whose first bity characters spell i, each in its combinations' order), so that the best mask
// and the best list come out as that search's rules meet them: the higher accuracy, then the lower
// worker, then the earlier combination, and within a mask the smaller K.
struct TZadanieWalidacji {
  bool wszystkieK = false;
  int32_t K = 1;     // of the fixed-K search
  int32_t kMax = 1;  // of the every-K search: at most NajwiekszeKCzesci
  int32_t bity = 0;
};

// What the main thread is told, inside the workers' hand-offs, each worker's evaluations in order.
struct TSluchaczWalidacji {
  using TPoOcenie = std::function<void(const TOcenionaKombinacja& ocena, const MaskaAtrybutow& maska)>;
  TPoOcenie poOcenie;
  // Fold evaluations done and planned: folds x masks (x Ks for the every-K search, which comes a
  // mask at a time).
  std::function<void(int64_t zrobione, int64_t razem)> postep;
};

struct TWynikWalidacjiKombinacji {
  TNajlepszeKombinacje najlepsze;    // closed (Zakoncz)
  int64_t planowane = 0;             // 2^n masks
  bool zatrzymany = false;           // a stop came before the last mask
  int32_t przerwaneBledemOceny = 0;  // workers an overflow ended, as in the hold-out search
};

// The progress bar's position after zrobione of razem fold evaluations, and with zrobione = razem its
// maximum: the bar counts in 32 bits, so a larger search moves it in steps.
int PozycjaPaskaWalidacji(int64_t zrobione, int64_t razem);

// Runs the search on 2^bity threads while the calling thread serves their hand-offs through okno
// (so a window stays alive and a console's Ctrl+C is seen); stop, once set, lets no further mask start,
// and a fixed-K block under way is left but for its first mask: every mask begun is completed and
// counts, as in the hold-out search. ile best masks are kept, with those tied with the last.
TWynikWalidacjiKombinacji PrzeszukajZWalidacja(const TWalidacja& walidacja, const TZadanieWalidacji& zadanie,
                                               int32_t liczbaAtrybutow, std::size_t ile, FrontEnd& okno,
                                               const std::atomic<bool>& stop, const TSluchaczWalidacji& sluchacz);
