#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

// Ctrl+C without code in a signal handler: SIGINT is blocked in every thread and a thread of its own
// takes it with sigwait, so the reaction runs as ordinary code. The first SIGINT runs the given
// procedure on that thread; a second one ends the process as an unhandled SIGINT would. SIGINTs that
// come within RazemZPierwszym of the first are that same interrupt: a terminal that signals the whole
// process group, or `timeout -s INT`, delivers one Ctrl+C more than once. With zTerm, SIGTERM counts
// the same (mpirun passes a Ctrl+C on to its ranks as SIGTERM).
class TStrazPrzerwania {
 public:
  static constexpr std::chrono::milliseconds RazemZPierwszym{200};

  // Create it before any other thread starts: threads inherit the blocked SIGINT from their creator.
  explicit TStrazPrzerwania(std::function<void()> pierwsze, bool zTerm = false);
  ~TStrazPrzerwania();
  TStrazPrzerwania(const TStrazPrzerwania&) = delete;
  TStrazPrzerwania& operator=(const TStrazPrzerwania&) = delete;

 private:
  void Czuwaj();

  std::function<void()> pierwsze_;
  bool zTerm_;
  std::atomic<bool> koniec_{false};
  std::thread watek_;
};
