/*
 * Builds the header and the rows of the tab-separated tables, one table shape for each kind of
 * run. NaglowekTsv and the row functions agree only by the order of their columns, so a column
 * must be changed in both.
 */
#include "WynikiTsv.h"

#include <algorithm>

#include "Format.h"

namespace {
std::string_view KolumnaReguly(TRegula regula) {
  switch (regula) {
    case TRegula::Glosowanie:
      return "votes";
    case TRegula::Wazone:
      return "weight";
    case TRegula::Srednia:
      return "distance";
    case TRegula::Suma:
      break;
  }
  // Suma leaves the switch and ends here, so the function returns a name on every path.
  return "sum";
}
}  // namespace

std::string NaglowekTsv(TTrybPrzebiegu tryb, TRegula regula) {
  switch (tryb) {
    case TTrybPrzebiegu::Pojedynczy:
      return "object\tclass\tpredicted\t" + std::string(KolumnaReguly(regula));
    case TTrybPrzebiegu::PoWszystkichK:
      return "k\taccuracy";
    // Both searches share one header, since WierszTsv writes their rows alike.
    case TTrybPrzebiegu::Kombinacje:
    case TTrybPrzebiegu::KombinacjeWszystkieK:
      return "mask\tattributes\tk\taccuracy";
  }
  return "";
}

std::vector<std::string> WierszeTsv(const TWynikPojedynczego& wynik) {
  std::vector<std::string> wiersze;
  for (std::size_t s = 0; s < wynik.obiekty.size(); ++s) {
    const TKlasyfikacjaObiektu& obiekt = wynik.obiekty[s];
    // Objects are numbered from 1. The last field is obiekt.suma under every rule; only its
    // heading changes.
    wiersze.push_back(std::to_string(s + 1) + '\t' + std::to_string(obiekt.poprawna) + '\t' +
                      std::to_string(obiekt.przewidziana) + '\t' + LiczbaKrotka(obiekt.suma));
  }
  return wiersze;
}

std::vector<std::string> WierszeTsv(const TWynikPrzegladu& wynik) {
  std::vector<std::string> wiersze;
  for (std::size_t k = 0; k < wynik.dokladnosci.size(); ++k)
    wiersze.push_back(std::to_string(k + 1) + '\t' + LiczbaKrotka(wynik.dokladnosci[k]));
  return wiersze;
}

// The second column is the count of chosen attributes: mask "0110" gives 2.
std::string WierszTsv(const MaskaAtrybutow& maska, const TOcenionaKombinacja& ocena) {
  return maska + '\t' + std::to_string(std::count(maska.begin(), maska.end(), '1')) + '\t' + std::to_string(ocena.K) +
         '\t' + LiczbaKrotka(ocena.dokladnosc);
}
