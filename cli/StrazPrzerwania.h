#pragma once

#include <signal.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

// Ctrl+C and the signals that end a program, without code in a signal handler: SIGINT, SIGTERM and
// SIGHUP are blocked in every thread and a thread of its own takes them with sigwait, so the reactions
// run as ordinary code. The first SIGINT runs the given procedure on that thread (a stop); a later
// SIGINT, and any SIGTERM or SIGHUP, ends the process as the signal's default action would, once the
// temporary files of unfinished writes are removed. SIGINTs that have come by the time the thread looks
// after RazemZPierwszym from the first are that same interrupt: a terminal that signals the whole
// process group, or `timeout -s INT`, delivers one Ctrl+C more than once, and a busy machine may run
// the thread late. With zTerm, SIGTERM is a Ctrl+C too (mpirun passes a Ctrl+C on to its ranks as
// SIGTERM). Without a procedure every signal ends the process. A signal the process was started with
// ignored (nohup, a shell's background job) stays ignored; one already waiting, blocked, when the guard
// is made is taken by the constructor itself, before it returns.
class TStrazPrzerwania {
 public:
  static constexpr std::chrono::milliseconds RazemZPierwszym{200};

  // Create it before any other thread starts: threads inherit the blocked signals from their creator.
  explicit TStrazPrzerwania(std::function<void()> pierwsze, bool zTerm = false);
  ~TStrazPrzerwania();
  TStrazPrzerwania(const TStrazPrzerwania&) = delete;
  TStrazPrzerwania& operator=(const TStrazPrzerwania&) = delete;

 private:
  void Czuwaj();
  void Przyjmij(int sygnal);
  bool JestPrzerwaniem(int sygnal) const { return sygnal == SIGINT || (zTerm_ && sygnal == SIGTERM); }
  [[noreturn]] void Zakoncz(int sygnal) const;

  std::function<void()> pierwsze_;
  bool zTerm_;
  sigset_t zestaw_;    // the signals taken here
  int budzik_ = 0;     // one of them, which the destructor sends to end the thread's wait
  bool bylo_ = false;  // the first interrupt has come
  // While the first interrupt's window lasts, and when it ends.
  bool wOknie_ = false;
  std::chrono::steady_clock::time_point koniecOkna_{};
  std::atomic<bool> koniec_{false};
  std::thread watek_;
};
