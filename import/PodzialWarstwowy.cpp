#include "PodzialWarstwowy.h"

#include <map>

std::size_t CzescZ(const TUdzial& udzial, std::size_t n) {
  // floor(n u + 1/2) = floor((floor(2 n u) + 1) / 2), and floor(2 n u) is the whole part of the long
  // multiplication of 2n by the digits, from the last one up. 128 bits hold 2n times a digit plus the
  // carry, which stays below 2n.
  __extension__ using Szerokie = unsigned __int128;
  const Szerokie mnoznik = Szerokie{n} * 2;
  Szerokie przeniesienie = 0;
  for (auto cyfra = udzial.cyfry.rbegin(); cyfra != udzial.cyfry.rend(); ++cyfra)
    przeniesienie = (mnoznik * *cyfra + przeniesienie) / udzial.podstawa;
  for (uint64_t i = 0; i < udzial.zera && przeniesienie != 0; ++i) przeniesienie /= udzial.podstawa;
  return static_cast<std::size_t>((przeniesienie + 1) / 2);
}

std::vector<bool> WybierzTestowe(const std::vector<int32_t>& klasy, const TUdzial& udzial, uint32_t ziarno) {
  // The objects of every class, classes in the order of their first object.
  std::vector<std::vector<std::size_t>> grupy;
  std::map<int32_t, std::size_t> grupaKlasy;
  for (std::size_t i = 0; i < klasy.size(); ++i) {
    const auto [miejsce, nowa] = grupaKlasy.try_emplace(klasy[i], grupy.size());
    if (nowa) grupy.emplace_back();
    grupy[miejsce->second].push_back(i);
  }

  std::mt19937 generator(ziarno);
  std::vector<bool> testowe(klasy.size(), false);
  for (std::vector<std::size_t>& grupa : grupy) {
    const std::size_t liczba = std::min(CzescZ(udzial, grupa.size()), grupa.size() - 1);
    Przetasuj(grupa, generator);
    for (std::size_t j = 0; j < liczba; ++j) testowe[grupa[j]] = true;
  }
  return testowe;
}
