#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "FrontEnd.h"
#include "TFunkcjaOdleglosci.h"
#include "TMagazynDanych.h"

// Each class of the window's store keeps at most this many nearest distances per test object.
inline constexpr int32_t MaksSasiadow = 500;

// The most distances a class keeps with this store: more than MaksSasiadow can be asked for in the
// window's store only with a single class, which wins whatever its sum; a store sized to its data
// keeps, with two or more classes, as many as its smallest class holds.
inline int32_t NajwiecejSasiadow(const TMagazynDanych& dane) {
  if (dane.Pojemnosc.staleTablice || dane.LiczbaKlas < 2) return MaksSasiadow;
  return std::max(MaksSasiadow, dane.Najmniejsza);
}

// The classes the evaluators consider: 1..this; labels above it take no part.
inline int32_t LiczbaKlasOceny(const TMagazynDanych& dane) { return std::min(dane.LiczbaKlas, dane.Pojemnosc.klasy); }

// How one test object was classified: its stated class, the class it was given and that class's sum.
struct TKlasyfikacjaObiektu {
  int32_t poprawna = 0;
  int32_t przewidziana = 0;
  double suma = 0;
  bool operator==(const TKlasyfikacjaObiektu&) const = default;
};

// Classifies every test object by the smallest per-class sum of its K nearest training distances
// (ties to the lower class number) and returns the share classified correctly, 0 without test objects.
// Verbose: logs each object while "Loguj" is ticked, then the totals. Quiet: touches neither the front
// end nor the heap, so any number of quiet calls may run at once.
// This is the plain reference that every faster path must equal bit for bit.
// obiekty, when given, gets every test object's classification in order.
double Klasyfikuj(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc, int32_t K, const MaskaAtrybutow& maska,
                  bool verbose, FrontEnd& okno, std::vector<TKlasyfikacjaObiektu>* obiekty = nullptr);
// The same, quiet: it writes no line and reads no control, so any thread may call it.
double Klasyfikuj(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc, int32_t K, const MaskaAtrybutow& maska);

// The verbose call's lines of test object s (from 1): before it is classified, and its class.
void LogujBadanie(FrontEnd& okno, int32_t s);
void LogujKlasyfikacje(FrontEnd& okno, int32_t przewidziana, int32_t poprawna);

// The verbose call's closing lines: the count of objects classified, the accuracy and the coverage.
void LogujPodsumowanie(FrontEnd& okno, int32_t przetworzone, double dokladnosc);
