#include "NajblizszeObiekty.h"

#include <algorithm>

void NajblizszeWKolejnosci(const double* odleglosci, const int32_t* numery, int32_t liczba, int32_t k,
                           std::vector<TOdlegloscObiektu>& pary, std::vector<int32_t>& pozycje) {
  pary.resize(static_cast<std::size_t>(std::max(liczba, 0)));
  for (int32_t i = 0; i < liczba; ++i) pary[i] = {odleglosci[i], numery[i], i};
  // Numbers differ, so this is a strict total order and the k nearest are one set whatever the algorithm.
  const auto blizszy = [](const TOdlegloscObiektu& a, const TOdlegloscObiektu& b) {
    return a.odleglosc < b.odleglosc || (a.odleglosc == b.odleglosc && a.numer < b.numer);
  };
  const int32_t ile = std::clamp(k, 0, std::max(liczba, 0));
  if (ile < liczba) std::nth_element(pary.begin(), pary.begin() + ile, pary.end(), blizszy);
  std::sort(pary.begin(), pary.begin() + ile, blizszy);
  pozycje.resize(static_cast<std::size_t>(ile));
  for (int32_t i = 0; i < ile; ++i) pozycje[i] = pary[i].pozycja;
}
