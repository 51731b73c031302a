#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

#include "PrzekazanieWatku.h"

// Ends the main thread's wait for events at every period while it lives, for what arrives without a
// hand-off (another process's messages).
class TBudzik {
 public:
  TBudzik(PrzekazanieWatku& okno, std::chrono::milliseconds okres)
      : watek_([&okno, okres, this](std::stop_token stop) {
          std::mutex mutex;
          std::unique_lock blokada(mutex);
          while (!budzenie_.wait_for(blokada, stop, okres, [&stop] { return stop.stop_requested(); })) okno.Obudz();
        }) {}

 private:
  std::condition_variable_any budzenie_;
  std::jthread watek_;
};
