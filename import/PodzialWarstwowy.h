#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Tasowanie.h"

// A share between 0 and 1, exactly as it was written: the digits of its expansion in base `podstawa`
// after `zera` zero digits behind the point. 0.145 is base 10 with the digits 1 4 5, 0.05 base 10
// with one zero and the digit 5, 1/3 base 3 with the digit 1. A double would hold 0.145 a little
// below it, and 100 x 0.145 would round to 14.
struct TUdzial {
  uint32_t podstawa = 3;
  uint64_t zera = 0;
  std::vector<uint32_t> cyfry{1};  // each below podstawa
  bool operator==(const TUdzial&) const = default;
};

// The share of n, rounded to the nearest whole number, ties up, with no error on the way.
std::size_t CzescZ(const TUdzial& udzial, std::size_t n);

// Which objects go to the test part, each object's class given by a number: of each class (taken in the order of their
// first object) the share `udzial` of its n objects, CzescZ, and at most n - 1 so that every class keeps a training
// object; chosen by one generator seeded with `ziarno`, class after class, so the same classes, share
// and seed always choose the same objects.
std::vector<bool> WybierzTestowe(const std::vector<int32_t>& klasy, const TUdzial& udzial, uint32_t ziarno);
