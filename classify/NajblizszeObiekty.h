#pragma once

#include <cstdint>
#include <vector>

// The k nearest of `liczba` objects, nearest first, equal distances in the order of the objects'
// numbers (the training file's order), so that which objects are the K nearest never depends on how
// the selection runs. pozycje gets their positions in odleglosci (all of them when k >= liczba); para
// is a buffer the call reuses.
struct TOdlegloscObiektu {
  double odleglosc;
  int32_t numer;
  int32_t pozycja;
};
void NajblizszeWKolejnosci(const double* odleglosci, const int32_t* numery, int32_t liczba, int32_t k,
                           std::vector<TOdlegloscObiektu>& pary, std::vector<int32_t>& pozycje);
