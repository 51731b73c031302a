/*
 * Blocks the signals in the creating thread, then starts a thread that inherits the mask and takes
 * them with sigwait. The destructor stops that thread with a signal of its own.
 */
#include "StrazPrzerwania.h"

#include <pthread.h>
#include <signal.h>

#include <optional>
#include <utility>

namespace {
sigset_t Sygnaly(bool zTerm) {
  sigset_t zestaw;
  sigemptyset(&zestaw);
  sigaddset(&zestaw, SIGINT);
  if (zTerm) sigaddset(&zestaw, SIGTERM);
  return zestaw;
}
}  // namespace

TStrazPrzerwania::TStrazPrzerwania(std::function<void()> pierwsze, bool zTerm)
    : pierwsze_(std::move(pierwsze)), zTerm_(zTerm) {
  const sigset_t zestaw = Sygnaly(zTerm_);
  pthread_sigmask(SIG_BLOCK, &zestaw, nullptr);
  watek_ = std::thread([this] { Czuwaj(); });
}

TStrazPrzerwania::~TStrazPrzerwania() {
  koniec_ = true;
  // koniec_ is set before this, so the woken thread returns instead of counting an interrupt.
  pthread_kill(watek_.native_handle(), SIGINT);
  watek_.join();
}

void TStrazPrzerwania::Czuwaj() {
  const sigset_t zestaw = Sygnaly(zTerm_);
  std::optional<std::chrono::steady_clock::time_point> pierwsze;
  for (;;) {
    int sygnal = 0;
    if (sigwait(&zestaw, &sygnal) != 0) continue;
    if (koniec_) return;
    const auto teraz = std::chrono::steady_clock::now();
    if (!pierwsze) {
      pierwsze = teraz;
      pierwsze_();
      continue;
    }
    if (teraz - *pierwsze < RazemZPierwszym) continue;
    // The default action must be back and the signal unblocked before raise, or it would stay
    // pending.
    signal(sygnal, SIG_DFL);
    pthread_sigmask(SIG_UNBLOCK, &zestaw, nullptr);
    raise(sygnal);
  }
}
