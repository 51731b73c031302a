#pragma once

#include <cstdint>
#include <string>

#include "TFunkcjaOdleglosci.h"

// The one rule that ties a mask to where the subset search meets it: combination c of worker numer,
// one of 2^bity workers, is the mask numbered numer + c 2^bity, whose attribute i takes part when bit
// i of that number is set.
inline uint64_t NumerMaski(int32_t numer, int32_t bity, int64_t c) {
  return static_cast<uint64_t>(numer) + (static_cast<uint64_t>(c) << bity);
}
// The first n attributes of a mask number: '1' where its bit is set.
MaskaAtrybutow MaskaNumeru(uint64_t numer, int32_t n);
// The mask of combination c of worker numer (of 2^bity) on n attributes.
inline MaskaAtrybutow MaskaKombinacji(int32_t numer, int32_t bity, int32_t n, int64_t c) {
  return MaskaNumeru(NumerMaski(numer, bity, c), n);
}
// What every mask of worker numer begins with: its bity prefix characters.
inline MaskaAtrybutow PrefiksWatku(int32_t numer, int32_t bity) {
  return MaskaNumeru(NumerMaski(numer, bity, 0), bity);
}
// The evaluations of every mask of a search: each K from 1 to the smallest class's size, or the one K.
int32_t OcenMaski(bool wszystkieK, int32_t najmniejsza);
// The log line of one evaluation of the subset search.
std::string LiniaKombinacji(const MaskaAtrybutow& maska, int32_t K, double dokladnosc, const std::string& separator);
