#include "StrazPrzerwania.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <utility>

#include "TPlikCaly.h"

namespace {
using Zegar = std::chrono::steady_clock;

bool Ignorowany(int sygnal) {
  struct sigaction obecna {};
  return sigaction(sygnal, nullptr, &obecna) == 0 && obecna.sa_handler == SIG_IGN;
}

timespec Pozostalo(Zegar::time_point termin) {
  const auto ile = std::max(termin - Zegar::now(), Zegar::duration::zero());
  const auto sekundy = std::chrono::duration_cast<std::chrono::seconds>(ile);
  return {static_cast<time_t>(sekundy.count()),
          static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(ile - sekundy).count())};
}
}  // namespace

TStrazPrzerwania::TStrazPrzerwania(std::function<void()> pierwsze, bool zTerm)
    : pierwsze_(std::move(pierwsze)), zTerm_(zTerm) {
  sigemptyset(&zestaw_);
  for (const int sygnal : {SIGHUP, SIGINT, SIGTERM}) {
    if (Ignorowany(sygnal)) continue;
    sigaddset(&zestaw_, sygnal);
    budzik_ = sygnal;
  }
  if (budzik_ == 0) return;
  pthread_sigmask(SIG_BLOCK, &zestaw_, nullptr);
  const timespec odRazu{};
  for (int sygnal; (sygnal = sigtimedwait(&zestaw_, nullptr, &odRazu)) > 0;) Przyjmij(sygnal);
  watek_ = std::thread([this] { Czuwaj(); });
}

TStrazPrzerwania::~TStrazPrzerwania() {
  if (!watek_.joinable()) return;
  koniec_ = true;
  pthread_kill(watek_.native_handle(), budzik_);
  watek_.join();
}

void TStrazPrzerwania::Czuwaj() {
  for (;;) {
    int sygnal = 0;
    // In the window the thread looks for more of the first interrupt until it finds none at or after the
    // window's end, so a SIGINT sent within the window is never taken for a second Ctrl+C, however late
    // the thread runs.
    if (wOknie_) {
      const timespec czas = Pozostalo(koniecOkna_);
      sygnal = sigtimedwait(&zestaw_, nullptr, &czas);
      if (sygnal < 0 && errno == EAGAIN) wOknie_ = false;
    } else {
      sygnal = sigwaitinfo(&zestaw_, nullptr);
    }
    if (koniec_) return;
    if (sygnal > 0) Przyjmij(sygnal);
  }
}

void TStrazPrzerwania::Przyjmij(int sygnal) {
  if (JestPrzerwaniem(sygnal) && wOknie_) return;
  if (!JestPrzerwaniem(sygnal) || !pierwsze_ || bylo_) Zakoncz(sygnal);
  bylo_ = wOknie_ = true;
  koniecOkna_ = Zegar::now() + RazemZPierwszym;
  pierwsze_();
}

void TStrazPrzerwania::Zakoncz(int sygnal) const {
  UsunPlikiTymczasowe();
  signal(sygnal, SIG_DFL);
  pthread_sigmask(SIG_UNBLOCK, &zestaw_, nullptr);
  raise(sygnal);
  for (;;) pause();  // raise does not return: the default action of each of these signals ends the process
}
