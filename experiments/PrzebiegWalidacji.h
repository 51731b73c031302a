#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "CzesciWalidacji.h"
#include "PrzeszukanieWalidacji.h"
#include "TFunkcjaOdleglosci.h"
#include "TrybyPrzebiegu.h"
#include "WynikiPrzebiegow.h"

class TLogikaOkna;

// A run of the window's chosen by cross-validation on the training set and scored on the test set,
// which took no part in the choice ("Walidacja krzyżowa..."). It uses the window's loaded files, its
// attributes, K, distance and threads as they are, and writes nothing to the window: the results go
// into logika.Wyniki, beside those of the hold-out runs.

// What the run takes from the window, as the dialog shows it before the run: the mask of the checked
// attributes, K from eK kept within what every fold allows (eK is left as it is), the measure's index
// and the threads.
struct TUstawieniaWalidacji {
  MaskaAtrybutow maska;
  int32_t K = 1;
  int32_t najwiekszeK = 1;  // NajwiekszeKCzesci of the folds
};
TUstawieniaWalidacji UstawieniaWalidacji(const TLogikaOkna& logika, const TCzesci& czesci);

// The chosen mask and K on the test set with the whole training set, as "Przetwórz bazę testową"
// classifies it but quietly: the held-out score of a choice. The work runs on a thread of its own while
// the calling thread serves the front end's events.
TWynikPojedynczego NaZbiorzeTestowym(TLogikaOkna& logika, const MaskaAtrybutow& maska, int32_t K);

// The choices of a cross-validated run, the same for the window's runs and knn-batch's --cv.

// One more K of a sweep, in order: the best by the pooled accuracy, strictly better only, so that among
// equal accuracies the smallest K stays.
void DopiszK(TWynikPrzegladu& przeglad, double dokladnosc);
// The held-out accuracy (NaZbiorzeTestowym) of each of a search's best masks, best first by
// cross-validation.
std::vector<double> NaTestowymNajlepszych(TLogikaOkna& logika, const TNajlepszeKombinacje& najlepsze);
// A cross-validated search's result: the first of its best masks with its K and accuracy (an empty
// mask, K 1 and 0 when none was evaluated), numbered among the runs' results and with the window's
// settings; its walidacja left for the caller.
TWynikPrzeszukania WynikPrzeszukaniaWalidacji(TLogikaOkna& logika, bool wszystkieK, int32_t K,
                                              TWynikWalidacjiKombinacji&& przeszukanie);

// Told on the main thread as the work goes: done and planned, in evaluations of a fold (folds x Ks for
// the sweep, folds x masks (x Ks) for the searches), plus one for the held-out evaluation.
using TPostepWalidacji = std::function<void(int64_t zrobione, int64_t razem)>;

// The run of that mode. The main thread serves the window's events through logika.Okno while the work
// runs on worker threads, so the window never freezes; once stop is set no further K or mask starts,
// and what was done is kept as the result (with the held-out score of the best so far). An overflow
// in a fold's evaluation is raised with the evaluator's text; a search whose workers an overflow
// ended keeps the masks done and then raises a text that says so.
void PrzebiegZWalidacja(TLogikaOkna& logika, TTrybPrzebiegu tryb, const TCzesci& czesci, const std::atomic<bool>& stop,
                        const TPostepWalidacji& postep);
