#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>

#include "NajlepszeKombinacje.h"
#include "TFunkcjaOdleglosci.h"

class TLogikaOkna;
class TWatekA;
class TWatekB;
class TWatekKombinacji;

inline constexpr int MaksWatkow = 16;
inline constexpr int SlotyWatkow = MaksWatkow + 1;

// One subset search: its workers and their result slots. The destructor stops the workers, serves
// their hand-offs until none runs and joins them, so whichever way a search is left (its end, an
// error, a worker that could not start, the window closing) no worker outlives what it reads. The
// slots keep the search's results after its workers have ended, until the session goes.
class TSesjaKombinacji {
 public:
  explicit TSesjaKombinacji(TLogikaOkna& logika);
  ~TSesjaKombinacji();
  TSesjaKombinacji(const TSesjaKombinacji&) = delete;
  TSesjaKombinacji& operator=(const TSesjaKombinacji&) = delete;

  // Per-thread result slots, indexed by worker number; written on the main thread only.
  std::array<int32_t, SlotyWatkow> PostepWatku{};
  std::array<int32_t, SlotyWatkow> ZakresWatku{};
  std::array<double, SlotyWatkow> NajlepszaDokladnosc{};
  std::array<int32_t, SlotyWatkow> NajlepszeK{};
  std::array<MaskaAtrybutow, SlotyWatkow> NajlepszeAtrybuty{};
  // The workers of the search, by number, from their creation until they have been joined.
  std::array<std::unique_ptr<TWatekA>, SlotyWatkow> WatkiA;
  std::array<std::unique_ptr<TWatekB>, SlotyWatkow> WatkiB;

  // Creates and starts 2^bity workers one after the other, each with its prefix: TWatekA with K, or
  // TWatekB. std::system_error when one cannot be started; those before it run on.
  void UruchomA(int32_t bity, int32_t K);
  void UruchomB(int32_t bity);
  // The stop request to every worker. Main thread.
  void Zatrzymaj();
  // Serves hand-offs and events until every worker has ended, then joins them. A failure a worker
  // could not deal with (anything but an evaluation's) is rethrown here, once all have ended.
  void Czekaj();
  // Workers started and not yet ended; a worker leaves the count (release) as its last act.
  int32_t Pracujace() const { return PracujaceWatki.load(std::memory_order_acquire); }
  // Workers started so far: after a failed start, the number of the one that could not start.
  int32_t Uruchomione() const { return liczbaWatkow_; }
  // Workers that an evaluation's failure ended early; known once Czekaj has returned.
  int32_t PrzerwaneBledemOceny() const { return przerwaneBledemOceny_; }
  // The progress of the whole search in the status bar and on the progress bar. Main thread.
  void PokazPostep(int32_t okres);
  // Every evaluation applied so far; complete once Czekaj has returned.
  TNajlepszeKombinacje& Najlepsze() { return najlepsze_; }

 private:
  friend class TSlotWatku;

  template <class TWatek>
  void Uruchom(std::array<std::unique_ptr<TWatek>, SlotyWatkow>& watki, int32_t bity, int32_t K);
  // Joins the ended workers; the first failure one of them carried.
  std::exception_ptr Dolacz();
  void Zakoncz() noexcept;

  TLogikaOkna& logika_;
  std::atomic<int32_t> PracujaceWatki{0};
  int32_t liczbaWatkow_ = 0;
  void (TLogikaOkna::*pokazPostep_)() = nullptr;
  TNajlepszeKombinacje najlepsze_;
  int32_t przerwaneBledemOceny_ = 0;
};
