#pragma once

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "TPlikCaly.h"

// Where knn-batch's results go: standard output as they come, or a file written whole or not at all
// when the run has ended. A failed write is not silent: Zakoncz raises it (BladWykonania naming the
// file or standard output), and nothing more is written after it.
class TWyjscieWynikow {
 public:
  explicit TWyjscieWynikow(const std::optional<std::string>& plik);

  void Linia(std::string_view linia);
  // Everything written is in place; the first failure, if any, raised.
  void Zakoncz();

 private:
  std::optional<TPlikCaly> plik_;
  std::exception_ptr bladPliku_;  // the file's first failure
  int bladWyjscia_ = 0;           // errno of standard output's first failure
};
