/*
 * Builds an in-memory data store for tests from plain lists of objects. ZbudujMagazyn fills the
 * training and the test set through Wypelnij, then derives the class counts from the training
 * objects. Cells that no object sets hold a recognisable leftover value, so code that reads beyond
 * the real attributes or rows gets a distorted result.
 */
#include "MagazynTestowy.h"

#include <algorithm>
#include <map>
#include <stdexcept>

TWiersz WierszZPozostaloscia(const std::vector<double>& wartosci, double pozostalosc) {
  // Checked before the copy, since std::copy does not look at the room left in the row.
  if (wartosci.size() > MaksAtrybutow) throw std::invalid_argument("too many attribute values");
  TWiersz wiersz;
  wiersz.fill(pozostalosc);
  std::copy(wartosci.begin(), wartosci.end(), wiersz.begin());
  return wiersz;
}

namespace {
// Fills rows 1.. of one set; the unused rows keep their leftovers. Test rows carry the opposite sign,
// so a leftover column differs between a test row and a training row.
int32_t Wypelnij(int32_t liczbaAtrybutow, const std::vector<ObiektTestowy>& obiekty, double pozostalosc,
                 TWiersze& wiersze, std::vector<int32_t>& klasy, const TPojemnosc& pojemnosc) {
  // Without fixed arrays the set is sized to its objects, with one extra class entry because
  // numbering starts at 1. Fixed arrays keep their capacity, which the next check compares with
  // the object count.
  if (!pojemnosc.staleTablice) {
    wiersze.Przygotuj(static_cast<int32_t>(obiekty.size()), liczbaAtrybutow);
    klasy.assign(obiekty.size() + 1, 0);
  }
  if (obiekty.size() > static_cast<std::size_t>(wiersze.Wiersze())) throw std::invalid_argument("too many objects");
  for (int32_t j = 0; j <= wiersze.Wiersze(); ++j) std::fill(wiersze[j].begin(), wiersze[j].end(), pozostalosc);
  std::fill(klasy.begin(), klasy.end(), 1);
  int32_t numer = 0;
  for (const ObiektTestowy& obiekt : obiekty) {
    if (obiekt.wartosci.size() != static_cast<std::size_t>(liczbaAtrybutow))
      throw std::invalid_argument("an object with another attribute count");
    // Incremented before use, so the first object lands in row 1 and the final value is also the
    // number of objects.
    ++numer;
    std::copy(obiekt.wartosci.begin(), obiekt.wartosci.end(), wiersze[numer].begin());
    klasy[numer] = obiekt.klasa;
  }
  return numer;
}
}  // namespace

std::unique_ptr<TMagazynDanych> ZbudujMagazyn(int32_t liczbaAtrybutow, const std::vector<ObiektTestowy>& treningowe,
                                              const std::vector<ObiektTestowy>& testowe, const TPojemnosc& pojemnosc) {
  auto dane = std::make_unique<TMagazynDanych>(pojemnosc);
  dane->LiczbaAtrybutow = liczbaAtrybutow;
  dane->LiczbaObiektow =
      Wypelnij(liczbaAtrybutow, treningowe, Pozostalosc, dane->Treningowe, dane->KlasyTreningowe, pojemnosc);
  dane->LiczbaTestowych =
      Wypelnij(liczbaAtrybutow, testowe, -Pozostalosc, dane->Testowe, dane->KlasyTestowe, pojemnosc);

  std::map<int32_t, int32_t> licznosci;
  // Only training objects count: classes 1, 1, 3 give two classes, the largest with 2 objects and
  // the smallest with 1. A class found only in the test set is left out.
  for (const ObiektTestowy& obiekt : treningowe) ++licznosci[obiekt.klasa];
  dane->LiczbaKlas = static_cast<int32_t>(licznosci.size());
  for (const auto& [klasa, licznosc] : licznosci) {
    dane->Najliczniejsza = std::max(dane->Najliczniejsza, licznosc);
    // Zero means no smallest class has been noted yet; a real count cannot be zero, because a map
    // entry appears only when an object increments it.
    dane->Najmniejsza = dane->Najmniejsza == 0 ? licznosc : std::min(dane->Najmniejsza, licznosc);
  }
  return dane;
}
