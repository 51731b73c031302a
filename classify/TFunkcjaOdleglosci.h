#pragma once

#include <cstdint>
#include <string>

// The attribute mask: character i (from 1) switches attribute i on exactly when it is '1'.
using MaskaAtrybutow = std::string;

// A distance measure: attribute count, the two rows (attribute i at index i - 1) and the mask.
using TFunkcjaOdleglosci = double (*)(int32_t liczba, const double* a, const double* b, const MaskaAtrybutow& maska);
