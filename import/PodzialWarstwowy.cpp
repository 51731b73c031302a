#include "PodzialWarstwowy.h"

#include <cmath>
#include <map>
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

std::vector<bool> WybierzTestowe(const std::vector<std::string>& klasy, double udzial, uint32_t ziarno) {
  // The objects of every class, classes in the order of their first object.
  std::vector<std::vector<std::size_t>> grupy;
  std::map<std::string, std::size_t> grupaKlasy;
  for (std::size_t i = 0; i < klasy.size(); ++i) {
    const auto [miejsce, nowa] = grupaKlasy.try_emplace(klasy[i], grupy.size());
    if (nowa) grupy.emplace_back();
    grupy[miejsce->second].push_back(i);
  }

  std::mt19937 generator(ziarno);
  std::vector<bool> testowe(klasy.size(), false);
  for (std::vector<std::size_t>& grupa : grupy) {
    const double dokladnie = static_cast<double>(grupa.size()) * udzial;
    const auto liczba = std::min(static_cast<std::size_t>(std::floor(dokladnie + 0.5)), grupa.size() - 1);
    Przetasuj(grupa, generator);
    for (std::size_t j = 0; j < liczba; ++j) testowe[grupa[j]] = true;
  }
  return testowe;
}
