/*
 * Divides the training objects into folds, kept as one fold number per object, and derives from
 * them how large K may be. Both fold makers first group the objects by label and throw before
 * building anything when the smallest group is too small. The K bound groups the store again and
 * looks up each object's fold, so the store must still hold the objects the folds were made from.
 */
#include "CzesciWalidacji.h"

#include <algorithm>
#include <map>
#include <random>
#include <stdexcept>

#include "Tasowanie.h"

namespace {

// The training objects (from 0) of every distinct label, labels in the order of their first object,
// and each label's count.
std::vector<std::vector<std::size_t>> Grupy(const TMagazynDanych& dane) {
  std::vector<std::vector<std::size_t>> grupy;
  std::map<int32_t, std::size_t> grupaEtykiety;
  for (int32_t j = 1; j <= dane.LiczbaObiektow; ++j) {
    // The next free group index is stored only for a label not met before, so labels 7, 3, 7 give
    // the groups {0, 2} and {1}.
    const auto [miejsce, nowa] = grupaEtykiety.try_emplace(dane.KlasyTreningowe[j], grupy.size());
    if (nowa) grupy.emplace_back();
    grupy[miejsce->second].push_back(static_cast<std::size_t>(j - 1));
  }
  return grupy;
}

std::size_t NajmniejszaGrupa(const std::vector<std::vector<std::size_t>>& grupy) {
  std::size_t najmniejsza = grupy.empty() ? 0 : grupy[0].size();
  for (const auto& grupa : grupy) najmniejsza = std::min(najmniejsza, grupa.size());
  return najmniejsza;
}

}  // namespace

std::vector<int32_t> TCzesci::Rozmiary() const {
  std::vector<int32_t> rozmiary(static_cast<std::size_t>(std::max(liczba, 0)), 0);
  for (const int32_t f : czesc) ++rozmiary[static_cast<std::size_t>(f)];
  return rozmiary;
}

TCzesci CzesciWarstwowe(const TMagazynDanych& dane, int32_t liczba, uint32_t ziarno) {
  std::vector<std::vector<std::size_t>> grupy = Grupy(dane);
  if (liczba < 2) throw std::invalid_argument("cross-validation needs at least 2 folds, not " + std::to_string(liczba));
  const std::size_t najmniejsza = NajmniejszaGrupa(grupy);
  if (static_cast<std::size_t>(liczba) > najmniejsza)
    throw std::invalid_argument(std::to_string(liczba) + " folds are more than the smallest class of the training " +
                                "file has objects (" + std::to_string(najmniejsza) +
                                "): every fold must hold every class");
  TCzesci czesci{liczba, false, ziarno, std::vector<int32_t>(static_cast<std::size_t>(dane.LiczbaObiektow), 0)};
  std::mt19937 generator(ziarno);
  // Not reset between labels: with 3 folds and labels of 4 and 3 objects, the first is dealt to
  // folds 0, 1, 2, 0 and the second to 1, 2, 0, giving sizes 3, 2, 2.
  int64_t kolej = 0;
  for (std::vector<std::size_t>& grupa : grupy) {
    // Each shuffle advances the shared generator, so the order of the groups is part of what
    // ziarno reproduces.
    Przetasuj(grupa, generator);
    for (const std::size_t i : grupa) czesci.czesc[i] = static_cast<int32_t>(kolej++ % liczba);
  }
  return czesci;
}

TCzesci CzesciPoJednym(const TMagazynDanych& dane) {
  const std::vector<std::vector<std::size_t>> grupy = Grupy(dane);
  if (NajmniejszaGrupa(grupy) < 2)
    throw std::invalid_argument(
        "leave-one-out needs at least 2 objects in every class of the training file: the smallest has " +
        std::to_string(NajmniejszaGrupa(grupy)));
  TCzesci czesci{dane.LiczbaObiektow, true, 0, std::vector<int32_t>(static_cast<std::size_t>(dane.LiczbaObiektow))};
  for (int32_t j = 0; j < dane.LiczbaObiektow; ++j) czesci.czesc[static_cast<std::size_t>(j)] = j;
  return czesci;
}

int32_t NajwiekszeKCzesci(const TMagazynDanych& dane, const TCzesci& czesci) {
  int32_t najwieksze = dane.LiczbaObiektow;
  for (const std::vector<std::size_t>& grupa : Grupy(dane)) {
    std::vector<int32_t> wCzesci(static_cast<std::size_t>(czesci.liczba), 0);
    for (const std::size_t i : grupa) ++wCzesci[static_cast<std::size_t>(czesci.czesc[i])];
    const int32_t razem = static_cast<int32_t>(grupa.size());
    // Classifying a fold leaves razem - w objects of the label to train on: 5 objects dealt 2, 2,
    // 1 limit K to 3.
    for (const int32_t w : wCzesci) najwieksze = std::min(najwieksze, razem - w);
  }
  return najwieksze;
}
