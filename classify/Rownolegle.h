#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <thread>
#include <vector>

// Runs praca(i, od, do) over consecutive parts i of [0, liczba) on up to `watki` threads, the calling
// thread taking the first part, and returns when all parts are done. A failure in any part is
// raised here once every thread has ended.
inline int32_t LiczbaCzesci(int32_t liczba, int32_t watki) { return std::max(1, std::min(watki, liczba)); }

template <class TPraca>
void PodzielNaWatki(int32_t liczba, int32_t watki, const TPraca& praca) {
  const int32_t czesci = LiczbaCzesci(liczba, watki);
  const auto granica = [&](int32_t i) { return static_cast<int32_t>(int64_t{liczba} * i / czesci); };
  std::vector<std::exception_ptr> bledy(czesci);
  std::vector<std::thread> pomocnicy;
  pomocnicy.reserve(czesci - 1);
  const auto czesc = [&](int32_t i) {
    try {
      praca(i, granica(i), granica(i + 1));
    } catch (...) {
      bledy[i] = std::current_exception();
    }
  };
  try {
    for (int32_t i = 1; i < czesci; ++i) pomocnicy.emplace_back(czesc, i);
  } catch (...) {
    for (auto& w : pomocnicy) w.join();
    throw;
  }
  czesc(0);
  for (auto& w : pomocnicy) w.join();
  for (const auto& blad : bledy)
    if (blad) std::rethrow_exception(blad);
}
