#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

// The blocking hand-off from worker threads to the main thread. A worker queues a procedure and
// waits; the main thread runs the queued procedures one at a time, in the order handed, whenever it
// processes events. A failure of a procedure travels back to the worker that handed it.
class HandOffQueue {
 public:
  HandOffQueue();  // the constructing thread is the main thread

  // Any thread. On the main thread the procedure runs at once (waiting for itself would never end).
  void Hand(const std::function<void()>& procedura);

  // Main thread: runs the procedures queued at the moment of the call; true when it ran any.
  bool RunPending();

  // Any thread: wakes a WaitForWork that blocks now or the next one.
  void Wake();

  // Main thread: blocks until a procedure is queued or Wake has been called since the last wait.
  void WaitForWork();

  // Called on the handing thread after every Hand and Wake, so that a window's event loop can be told
  // that work is waiting. Set it before any worker starts.
  void SetNotifier(std::function<void()> powiadom);

  bool OnMainThread() const { return std::this_thread::get_id() == glowny_; }

 private:
  struct Zlecenie {
    const std::function<void()>* procedura;
    std::exception_ptr blad;
    bool wykonane = false;
  };

  std::thread::id glowny_;
  std::mutex mutex_;
  std::condition_variable jestPraca_;
  std::condition_variable wykonano_;
  std::deque<Zlecenie*> kolejka_;
  bool obudzony_ = false;
  std::function<void()> powiadom_;
};
