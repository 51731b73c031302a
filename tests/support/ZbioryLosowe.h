#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "TMagazynDanych.h"

// Random data sets for comparing the fast paths with the plain evaluator.
enum class Rodzaj {
  Dziesietne,    // one decimal digit in 0..2: distances tie all the time
  Calkowite,     // small integers
  Dowolne,       // any magnitude, so that every rounding step shows
  Nadmiar,       // some values near the square root of the double range or near its top
  Blisko,        // 1 and 3 and a few ulps above them: distances equal or apart by an ulp or two
  Skrajne,       // subnormal, tiny, huge and near the edge where a square leaves the range, beside small integers
  PodNadmiarem,  // small integers times 2^506: squared distances of five attributes just below 2^1020
  Podnormalne,   // small integers at scales down to the subnormal: terms and differences that lose bits
  Krawedz,       // some values whose distances lie about the end of the estimates' range (2^1020), on
                 // either side, and whose sums of a few pass it
};

std::string Opis(Rodzaj rodzaj);

struct Losowanie {
  std::mt19937_64 generator;
  explicit Losowanie(uint64_t ziarno) : generator(ziarno) {}
  int32_t Calkowita(int32_t od, int32_t doWlacznie);
  double Wartosc(Rodzaj rodzaj);
};

// Every class 1..klasy has objects; the labels run one past the classes, so some objects take no part.
std::unique_ptr<TMagazynDanych> ZbiorLosowy(uint64_t ziarno, Rodzaj rodzaj, int32_t atrybuty, int32_t klasy,
                                            int32_t treningowe, int32_t testowe,
                                            const TPojemnosc& pojemnosc = PojemnoscOkna);
