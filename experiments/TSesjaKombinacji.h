#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "NajlepszeKombinacje.h"
#include "TFunkcjaOdleglosci.h"
#include "TSlotWatku.h"

class TLogikaOkna;
class TWatekKombinacji;

inline constexpr int MaksWatkow = 16;
inline constexpr int SlotyWatkow = MaksWatkow + 1;

// One subset search: its workers and their result slots. The destructor stops the workers, serves
// their hand-offs until none runs and joins them, so whichever way a search is left (its end, an
// error, a worker that could not start, the window closing) no worker outlives what it reads. The
// slots keep the search's results after its workers have ended, until the session goes.
// A search may run its workers otherwise (cut into chunks, on other machines): a derived session
// overrides Uruchom, Zatrzymaj and Czekaj and brings every result to Zastosuj.
class TSesjaKombinacji {
 public:
  explicit TSesjaKombinacji(TLogikaOkna& logika);
  virtual ~TSesjaKombinacji();
  TSesjaKombinacji(const TSesjaKombinacji&) = delete;
  TSesjaKombinacji& operator=(const TSesjaKombinacji&) = delete;

  // Per-thread result slots, indexed by worker number; written on the main thread only.
  std::array<int32_t, SlotyWatkow> PostepWatku{};
  std::array<int32_t, SlotyWatkow> ZakresWatku{};
  std::array<double, SlotyWatkow> NajlepszaDokladnosc{};
  std::array<int32_t, SlotyWatkow> NajlepszeK{};
  std::array<MaskaAtrybutow, SlotyWatkow> NajlepszeAtrybuty{};
  // The workers of the search, by number, from their creation until they have been joined.
  std::array<std::unique_ptr<TWatekKombinacji>, SlotyWatkow> Watki;

  // Creates and starts 2^bity workers one after the other, each with its prefix: TWatekB for every K,
  // TWatekA with K otherwise. std::system_error when one cannot be started; those before it run on.
  virtual void Uruchom(bool wszystkieK, int32_t bity, int32_t K);
  // The stop request to every worker. Main thread.
  virtual void Zatrzymaj();
  // Serves hand-offs and events until every worker has ended, then joins them. A failure a worker
  // could not deal with (anything but an evaluation's) is rethrown here, once all have ended.
  virtual void Czekaj();
  // The one place where an evaluation's result is applied, in its worker's order: its log line while
  // "Loguj" was ticked at the start, the worker's slot, which keeps it when strictly better than its
  // best, so the first of equal ones stays, and the search's results for the front ends.
  void Zastosuj(int32_t numer, int64_t kombinacja, int32_t K, double dokladnosc);
  // Accuracy 0, K 1, no mask: what a worker's slot holds until an accuracy above 0 is found.
  void ZerujSlot(int32_t numer);
  // Workers started and not yet ended; a worker leaves the count (release) as its last act.
  int32_t Pracujace() const { return PracujaceWatki.load(std::memory_order_acquire); }
  // Workers started so far: after a failed start, the number of the one that could not start.
  int32_t Uruchomione() const { return liczbaWatkow_; }
  // Workers that an evaluation's failure ended early; known once Czekaj has returned.
  int32_t PrzerwaneBledemOceny() const { return przerwaneBledemOceny_; }
  // The worker whose slot holds the search's best so far: the highest accuracy, the lowest worker of equal
  // ones (the result line's rule).
  int32_t NajlepszyWatek() const;
  // The progress of the whole search in the status bar and on the progress bar. Main thread.
  void PokazPostep(int32_t okres);
  // Every evaluation applied so far; complete once Czekaj has returned.
  TNajlepszeKombinacje& Najlepsze() { return najlepsze_; }

 protected:
  // What every way of running the search sets first: the workers' prefixes, whether lines are logged and
  // how many evaluations make a mask whole (every K up to najmniejsza, or one).
  void Przygotuj(bool wszystkieK, int32_t bity, int32_t najmniejsza, bool loguj);

  TLogikaOkna& logika_;
  int32_t bity_ = 0;
  int32_t liczbaWatkow_ = 0;
  int32_t przerwaneBledemOceny_ = 0;

 private:
  friend class TSlotWatku;

  // Joins the ended workers; the first failure one of them carried.
  std::exception_ptr Dolacz();
  void Zakoncz() noexcept;

  std::atomic<int32_t> PracujaceWatki{0};
  bool wszystkieK_ = false;  // the lower search, whose progress counts every K
  bool loguj_ = false;
  std::string separator_;
  std::array<std::optional<TSlotWatku>, SlotyWatkow> sloty_;
  TNajlepszeKombinacje najlepsze_;
};
