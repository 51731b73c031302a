#pragma once

#include <cstdint>

#include "UlozenieDanych.h"

// The steps of the blocks' tree over estimated distances (PrzyblizeniaOdleglosci.h): plain doubles,
// four training rows at a time in vector registers, with fused multiply-adds where the processor has
// them. Any order of additions keeps an estimate within its radius, so the block's fixed attributes
// may come first and the tree's after them.

// do_[g] = z[g] + the term of attribute atrybut between x and training row g, for every row of u.
void DodajPrzyblizone(TMiara miara, const TUlozenieDanych& u, int32_t atrybut, double x, const double* z, double* do_);

// The four leaves below z of attributes a1 (x1) and a2 (x2), as a package of four lanes: lane j (bit 0
// for a1, bit 1 for a2) of row g at paczka[4 g + j].
void CzworkaPrzyblizona(TMiara miara, const TUlozenieDanych& u, int32_t a1, double x1, int32_t a2, double x2,
                        const double* z, double* paczka);
