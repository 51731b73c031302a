#pragma once

#include <string>

#include "CzesciWalidacji.h"

// What tells one fold set of a cross-validation from another, for the checkpoint and the ranks to
// compare: the method, the folds, the seed, and the size and CRC-32 of every training object's fold
// number (little-endian, 4 bytes each), which pins the assignment itself.
// "10 stratified folds, seed 1, folds of the objects 476 bytes, CRC-32 xxxxxxxx"
std::string OdciskCzesci(const TCzesci& czesci);
