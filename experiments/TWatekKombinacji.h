#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "OsThread.h"
#include "TFunkcjaOdleglosci.h"

class TLogikaOkna;
class TBlokiMasek;

// Every evaluation keeps its tables (about 84 KB) on its worker's stack: give each worker at least the
// usual 8 MiB, whatever the process's stack limit says.
inline constexpr std::size_t StosWatku = std::size_t{8} << 20;

// A worker of the subset search. It evaluates the masks that begin with its Prefiks in the order of
// their combination numbers, keeps the first best result in its own slot of the window and hands
// every progress report and log line to the main thread. It is created idle: the coordinator sets its
// fields (Prefiks of BityPrefiksu characters, with 0 <= LiczbaAtrybutow - BityPrefiksu <= 31), then
// Resume starts its thread. The window counts it in PracujaceWatki from Resume until its run has
// ended; leaving that count is the worker's last act on anything shared.
class TWatekKombinacji {
 public:
  virtual ~TWatekKombinacji();
  TWatekKombinacji(const TWatekKombinacji&) = delete;
  TWatekKombinacji& operator=(const TWatekKombinacji&) = delete;

  int32_t Numer = 0;
  std::string Linia;
  MaskaAtrybutow Prefiks;
  int32_t BityPrefiksu = 0;
  bool Loguj = false;

  // Starts the thread; std::system_error when it cannot be created.
  void Resume();
  // The stop request: no further combination (nor, in TWatekB, K) starts. Any thread.
  void Terminate() { terminated_.store(true, std::memory_order_relaxed); }
  // Joins the thread, which must have ended (PracujaceWatki has dropped to 0).
  void WaitFor();

 protected:
  TWatekKombinacji(TLogikaOkna& logika, void (TLogikaOkna::*pokazPostep)());
  bool Terminated() const { return terminated_.load(std::memory_order_relaxed); }
  // Evaluates the mask of combination c: with the one K, or with every K.
  virtual void OcenMaske(int64_t c, const MaskaAtrybutow& maska) = 0;
  // One evaluation's result: its log line, and the slot when it is strictly better than the best so far.
  void ZapiszWynik(const MaskaAtrybutow& maska, int32_t K, double dokladnosc);

  TLogikaOkna& logika_;

 private:
  void Watek();
  void Execute();
  void DopiszLinie();

  const std::string separator_;
  const std::function<void()> pokazPostep_;
  const std::function<void()> dopiszLinie_;
  std::atomic<bool> terminated_{false};
  std::optional<OsThread> watek_;
};

// Evaluates each of its masks with the one K.
class TWatekA final : public TWatekKombinacji {
 public:
  explicit TWatekA(TLogikaOkna& logika);
  ~TWatekA() override;
  int32_t K = 1;

 private:
  void OcenMaske(int64_t c, const MaskaAtrybutow& maska) override;
  // The window's measures go a block of combinations at a time; made at the first combination.
  std::unique_ptr<TBlokiMasek> bloki_;
};

// Evaluates each of its masks with every K from 1 to Najmniejsza, in increasing order.
class TWatekB final : public TWatekKombinacji {
 public:
  explicit TWatekB(TLogikaOkna& logika);

 private:
  void OcenMaske(int64_t c, const MaskaAtrybutow& maska) override;
};

// How the coordinator starts a created worker: Resume.
void UruchomWatekKombinacji(TWatekKombinacji& watek);
