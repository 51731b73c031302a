#pragma once

#include <cstdint>
#include <string>

#include "TFunkcjaOdleglosci.h"

// The worker's number in bity base-2 digits, least significant first.
MaskaAtrybutow PrefiksWatku(int32_t numer, int32_t bity);
// The mask of combination c: the prefix followed by c in wolne base-2 digits, least significant first.
MaskaAtrybutow MaskaKombinacji(const MaskaAtrybutow& prefiks, int32_t wolne, int64_t c);
// The evaluations of every mask of a search: each K from 1 to the smallest class's size, or the one K.
int32_t OcenMaski(bool wszystkieK, int32_t najmniejsza);
// The log line of one evaluation of the subset search.
std::string LiniaKombinacji(const MaskaAtrybutow& maska, int32_t K, double dokladnosc, const std::string& separator);
