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
class TUlozenieWyszukiwania;
class TWalidacja;

// Runs chunks of a divided search on this process's threads, one chunk (or one run of a worker's
// consecutive chunks) per thread at a time, with the workers of the one-machine search (their fast
// paths and hand-offs) limited to the chunks' range. Their records reach the main thread through the
// front end's hand-off and are collected there. The destructor stops the chunks still running, serves
// their hand-offs until they have ended and joins them. With walidacja, the chunks are a
// cross-validated search's (TOpisWatku). Main thread only.
class TWykonaniePorcji {
 public:
  TWykonaniePorcji(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc, const TPodzialKombinacji& podzial,
                   FrontEnd& okno, int32_t watki, const TWalidacja* walidacja = nullptr);
  ~TWykonaniePorcji();
  TWykonaniePorcji(const TWykonaniePorcji&) = delete;
  TWykonaniePorcji& operator=(const TWykonaniePorcji&) = delete;

  // Threads without a chunk, of the number given.
  int32_t Wolne() const;
  // Starts the chunk on a thread of its own, which is one of the free ones when Wolne was asked first;
  // std::system_error when the thread cannot be created.
  void Uruchom(int64_t indeks) { Uruchom(std::vector<int64_t>{indeks}); }
  // The same for consecutive chunks of one worker (indices one round of the workers apart), run by
  // one worker in one piece.
  void Uruchom(const std::vector<int64_t>& indeksy);
  // The stop request to every chunk running: each ends after the evaluation it is in.
  void Zatrzymaj();
  // The chunks whose workers have ended since the last call, their workers joined, and those done
  // whole before the last chunk of a run still under way. A worker's failure other than an
  // evaluation's is rethrown here.
  std::vector<TWynikPorcji> Zakonczone();
  // Chunks running, and the combinations they have completed.
  int32_t Pracujace() const;
  int64_t Postep() const;

 private:
  // Chunks under way: their worker, and the records it handed over, by chunk.
  struct TBieg final : TOdbiorcaWatku {
    int64_t od = 0;        // the first combination of the first chunk
    int64_t wielkosc = 1;  // the cut's combinations per chunk
    int64_t zrobione = 0;  // combinations from od on whose evaluations are in
    std::vector<TWynikPorcji> wyniki;
    std::size_t zebrane = 0;  // chunks collected already, from the first
    int64_t zebraneKombinacje = 0;
    std::atomic<int32_t> pracuje{0};
    std::unique_ptr<TWatekKombinacji> watek;

    // A new chunk has nothing to reset.
    void Zeruj() override {}
    void UstawPostep(int64_t kombinacja, int64_t) override { zrobione = kombinacja - od; }
    void Zglos(int64_t kombinacja, int32_t, double dokladnosc) override {
      wyniki[static_cast<std::size_t>((kombinacja - od) / wielkosc)].Dokladnosci.push_back(dokladnosc);
    }
  };
  // Moves the chunks of bieg before number koniec (counted in the run) not collected yet to wyniki.
  void Zbierz(TBieg& bieg, std::size_t koniec, std::vector<TWynikPorcji>& wyniki) const;

  const TMagazynDanych& dane_;
  TFunkcjaOdleglosci odleglosc_;
  const TPodzialKombinacji& podzial_;
  FrontEnd& okno_;
  const int32_t watki_;
  const TWalidacja* walidacja_;
  // Made once for every chunk's worker.
  std::shared_ptr<TUlozenieWyszukiwania> ulozenie_;
  std::vector<std::unique_ptr<TBieg>> biegi_;  // one per thread started; empty once its chunk is collected
};
