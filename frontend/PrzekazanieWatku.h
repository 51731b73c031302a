#pragma once

#include <functional>

// All that a worker thread may ask of the user's side: that a procedure runs on the main thread, and
// that the main thread's wait for events ends.
class PrzekazanieWatku {
 public:
  // Runs the procedure on the main thread, between events, one at a time in the order handed, and
  // returns when it has run. A failure of the procedure is rethrown here.
  virtual void Synchronizuj(const std::function<void()>& procedura) = 0;
  // Any thread: ends a CzekajNaZdarzenia that is blocked, or the next one.
  virtual void Obudz() = 0;

 protected:
  ~PrzekazanieWatku() = default;
};
