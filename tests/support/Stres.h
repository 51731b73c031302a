#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

// Stress loops: how long they run, their random moments, and what the log of a run must say.

// A loop bounded both in iterations and in seconds, whichever ends first. KNN_STRES_SEKUNDY asks for a
// longer soak (that many seconds, no iteration limit); KNN_STRES_ZIARNO repeats a run. The seed is
// printed, so a failure can be replayed.
class TPetlaStresu {
 public:
  TPetlaStresu(const char* nazwa, int iteracje, double sekundy);
  bool Dalej();  // true while another iteration may start; counts it
  int Iteracje() const { return wykonane_; }
  std::mt19937_64& Losowe() { return losowe_; }
  int Losuj(int od, int doWlacznie) { return std::uniform_int_distribution<int>(od, doWlacznie)(losowe_); }

 private:
  int najwiecej_;
  std::chrono::steady_clock::time_point koniec_;
  int wykonane_ = 0;
  std::mt19937_64 losowe_;
};

// A hang becomes a failure that names itself: unless Odnow comes within the limit, the process is
// ended with a message (the loop's seed is already printed).
class TStraznikZawieszenia {
 public:
  explicit TStraznikZawieszenia(std::chrono::seconds limit);
  ~TStraznikZawieszenia();
  TStraznikZawieszenia(const TStraznikZawieszenia&) = delete;
  TStraznikZawieszenia& operator=(const TStraznikZawieszenia&) = delete;
  void Odnow();

 private:
  std::chrono::seconds limit_;
  std::mutex mutex_;
  std::condition_variable zmiana_;
  uint64_t odnowienia_ = 0;
  bool koniec_ = false;
  std::thread watek_;
};

// The accuracy text a line of (mask, K) must carry, as a single-threaded evaluation gives it.
using TDokladnoscWzorcowa = std::function<std::string(const std::string& maska, int32_t K)>;

// The log of a subset search over n attributes with 2^bity workers that evaluate each of their masks
// with every K of ks, in order. Checks every worker line: each worker's lines are the beginning of its
// own order, with no gap and no repeat, and carry the reference accuracy. Returns the result line the
// merge must have written from them (accuracies with the separator), or "!" and the fault.
std::string WynikKombinacji(const std::vector<std::string>& log, int32_t n, int32_t bity,
                            const std::vector<int32_t>& ks, const TDokladnoscWzorcowa& wzorzec,
                            const std::string& separator);

// The same for a sweep over K = 1..najmniejsza with the mask: its "K=" lines are K = 1, 2, ... in
// order with the reference accuracies; returns the result line it must have written, or "!" and the fault.
std::string WynikPrzegladu(const std::vector<std::string>& log, const std::string& maska, int32_t najmniejsza,
                           const TDokladnoscWzorcowa& wzorzec, const std::string& separator);

// The log of a single run with the mask and K: its summary carries the reference accuracy and its
// mask line names the mask. Nothing when it does, the fault when it does not.
std::string BladPojedynczego(const std::vector<std::string>& log, const std::string& maska, int32_t K,
                             const TDokladnoscWzorcowa& wzorzec);

// The result line of a finished run: the third of the five lines that end its log ("" when missing).
std::string LiniaWyniku(const std::vector<std::string>& log);
