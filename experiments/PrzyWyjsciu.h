#pragma once

#include <utility>

// Runs the action when the scope is left, at its end or by an exception: for what a command must put
// back whatever happens in between. The action must not throw.
template <typename Akcja>
class TPrzyWyjsciu {
 public:
  explicit TPrzyWyjsciu(Akcja akcja) : akcja_(std::move(akcja)) {}
  ~TPrzyWyjsciu() { akcja_(); }
  TPrzyWyjsciu(const TPrzyWyjsciu&) = delete;
  TPrzyWyjsciu& operator=(const TPrzyWyjsciu&) = delete;

 private:
  Akcja akcja_;
};
