#include "Tasowanie.h"

#include <utility>

uint32_t LosujPonizej(std::mt19937& generator, uint32_t n) {
  // The largest multiple of n within 2^32: outputs at or above it would favour the small remainders.
  const uint64_t granica = (uint64_t{1} << 32) / n * n;
  uint64_t wynik = 0;
  do {
    wynik = generator();
  } while (wynik >= granica);
  return static_cast<uint32_t>(wynik % n);
}

void Przetasuj(std::vector<std::size_t>& elementy, std::mt19937& generator) {
  for (std::size_t i = elementy.size(); i > 1; --i) {
    std::swap(elementy[i - 1], elementy[LosujPonizej(generator, static_cast<uint32_t>(i))]);
  }
}
