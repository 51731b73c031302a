#pragma once

#include <cstddef>
#include <string>

#include "UlozenieDanych.h"

// The two ways the fast paths read training values: from the layout's copy (data within the copies'
// pool) and from the store's rows in place (past it). Small data go both ways in the tests: while a
// TSposobCzytania of WMiejscu lives, the pool is empty and every layout made reads in place.
enum class TCzytanie { Kopia, WMiejscu };
inline constexpr TCzytanie Czytania[] = {TCzytanie::Kopia, TCzytanie::WMiejscu};

inline std::string Opis(TCzytanie czytanie) { return czytanie == TCzytanie::Kopia ? "kopia" : "w miejscu"; }

class TSposobCzytania {
 public:
  explicit TSposobCzytania(TCzytanie czytanie) : przed_(UstawPuleKopii(czytanie == TCzytanie::Kopia ? PulaKopii : 0)) {}
  ~TSposobCzytania() { UstawPuleKopii(przed_); }
  TSposobCzytania(const TSposobCzytania&) = delete;
  TSposobCzytania& operator=(const TSposobCzytania&) = delete;

 private:
  std::size_t przed_;
};
