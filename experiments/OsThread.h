#pragma once

#include <pthread.h>

#include <cstddef>
#include <functional>

// An operating-system thread with a stack of at least the given size. std::thread takes the process
// default, which a small stack limit shrinks; the workers keep their evaluator's tables on the stack.
// Like std::thread: the constructor throws std::system_error when the thread cannot be created, and
// a thread still joinable when destroyed ends the program.
class OsThread {
 public:
  OsThread(std::function<void()> body, std::size_t minimumStack);
  ~OsThread();
  OsThread(const OsThread&) = delete;
  OsThread& operator=(const OsThread&) = delete;

  void join();
  bool joinable() const { return joinable_; }

 private:
  static void* run(void* self) noexcept;

  std::function<void()> body_;
  pthread_t handle_{};
  bool joinable_ = false;
};
