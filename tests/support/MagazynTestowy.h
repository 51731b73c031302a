#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "TMagazynDanych.h"

// One whole row of the window's store, for the distance measures' tests.
using TWiersz = std::array<double, MaksAtrybutow>;

// One object of a data set built in a test: its attribute values in order and its class label.
struct ObiektTestowy {
  std::vector<double> wartosci;
  int32_t klasa;
};

// The leftover in every cell beyond the counts: huge, so a reader straying past the counts gives
// itself away (an overflow for squares, a distance that never wins for sums of differences).
inline constexpr double Pozostalosc = 1e300;

// What a completed load of these sets would leave in the store, statistics of the training set
// included: in the window's store with leftovers (training +Pozostalosc, test -Pozostalosc, labels 1)
// beyond the counts, in a store sized to its data with tables of exactly the data.
std::unique_ptr<TMagazynDanych> ZbudujMagazyn(int32_t liczbaAtrybutow, const std::vector<ObiektTestowy>& treningowe,
                                              const std::vector<ObiektTestowy>& testowe,
                                              const TPojemnosc& pojemnosc = PojemnoscOkna);

// A whole row of the store: the values first, the given leftover in the remaining cells.
TWiersz WierszZPozostaloscia(const std::vector<double>& wartosci, double pozostalosc);
