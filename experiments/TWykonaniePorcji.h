#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "FrontEnd.h"
#include "PorcjeKombinacji.h"
#include "TFunkcjaOdleglosci.h"
#include "TMagazynDanych.h"
#include "TOdbiorcaWatku.h"

class TWatekKombinacji;

// Runs chunks of a divided search on this process's threads, one chunk per thread at a time, with
// the workers of the one-machine search (their fast paths and hand-offs) limited to the chunk's range.
// Their records reach the main thread through the front end's hand-off and are collected there. The
// destructor stops the chunks still running, serves their hand-offs until they have ended and joins
// them. Main thread only.
class TWykonaniePorcji {
 public:
  TWykonaniePorcji(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc, const TPodzialKombinacji& podzial,
                   FrontEnd& okno, int32_t watki);
  ~TWykonaniePorcji();
  TWykonaniePorcji(const TWykonaniePorcji&) = delete;
  TWykonaniePorcji& operator=(const TWykonaniePorcji&) = delete;

  // Threads without a chunk, of the number given.
  int32_t Wolne() const;
  // Starts the chunk on a thread of its own, which is one of the free ones when Wolne was asked first;
  // std::system_error when the thread cannot be created.
  void Uruchom(int64_t indeks);
  // The stop request to every chunk running: each ends after the evaluation it is in.
  void Zatrzymaj();
  // The chunks whose workers have ended since the last call, their workers joined. A worker's failure
  // other than an evaluation's is rethrown here.
  std::vector<TWynikPorcji> Zakonczone();
  // Chunks running, and the combinations they have completed.
  int32_t Pracujace() const;
  int64_t Postep() const;

 private:
  // A chunk under way: its worker, and the records it handed over.
  struct TBieg final : TOdbiorcaWatku {
    int64_t od = 0;
    int64_t zrobione = 0;
    TWynikPorcji wynik;
    std::atomic<int32_t> pracuje{0};
    std::unique_ptr<TWatekKombinacji> watek;

    // A new chunk has nothing to reset.
    void Zeruj() override {}
    void UstawPostep(int64_t kombinacja, int64_t) override { zrobione = kombinacja - od; }
    void Zglos(int64_t, int32_t, double dokladnosc) override { wynik.Dokladnosci.push_back(dokladnosc); }
  };

  const TMagazynDanych& dane_;
  TFunkcjaOdleglosci odleglosc_;
  const TPodzialKombinacji& podzial_;
  FrontEnd& okno_;
  const int32_t watki_;
  std::vector<std::unique_ptr<TBieg>> biegi_;  // one per thread started; empty once its chunk is collected
};
