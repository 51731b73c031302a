#include "HandOffQueue.h"

HandOffQueue::HandOffQueue() : glowny_(std::this_thread::get_id()) {}

void HandOffQueue::SetNotifier(std::function<void()> powiadom) { powiadom_ = std::move(powiadom); }

void HandOffQueue::Hand(const std::function<void()>& procedura) {
  if (OnMainThread()) {
    procedura();
    return;
  }
  Zlecenie zlecenie{&procedura, nullptr, false};
  {
    std::lock_guard lock(mutex_);
    kolejka_.push_back(&zlecenie);
  }
  jestPraca_.notify_one();
  if (powiadom_) powiadom_();
  {
    std::unique_lock lock(mutex_);
    wykonano_.wait(lock, [&] { return zlecenie.wykonane; });
  }
  if (zlecenie.blad) std::rethrow_exception(zlecenie.blad);
}

bool HandOffQueue::RunPending() {
  std::size_t doWykonania;
  {
    std::lock_guard lock(mutex_);
    doWykonania = kolejka_.size();
  }
  for (std::size_t i = 0; i < doWykonania; ++i) {
    Zlecenie* zlecenie;
    {
      std::lock_guard lock(mutex_);
      if (kolejka_.empty()) break;  // a nested event pass inside a procedure has run the rest
      zlecenie = kolejka_.front();
      kolejka_.pop_front();
    }
    std::exception_ptr blad;
    try {
      (*zlecenie->procedura)();
    } catch (...) {
      blad = std::current_exception();
    }
    std::lock_guard lock(mutex_);
    // Moved, not copied: the failure then has one owner at a time, and its reference count (kept in
    // the uninstrumented C++ library) never changes on two threads.
    zlecenie->blad = std::move(blad);
    zlecenie->wykonane = true;  // from here on the worker owns the Zlecenie again
    wykonano_.notify_all();
  }
  return doWykonania > 0;
}

void HandOffQueue::Wake() {
  {
    std::lock_guard lock(mutex_);
    obudzony_ = true;
  }
  jestPraca_.notify_one();
  if (powiadom_) powiadom_();
}

void HandOffQueue::WaitForWork() {
  std::unique_lock lock(mutex_);
  jestPraca_.wait(lock, [&] { return obudzony_ || !kolejka_.empty(); });
  obudzony_ = false;
}
