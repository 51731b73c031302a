#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

#include "TFunkcjaOdleglosci.h"
#include "TMagazynDanych.h"

// Training rows go through the distance loop sixteen at a time, so that independent sums keep the
// extended-precision adder busy instead of one sum waiting on its own previous addition.
inline constexpr int32_t WierszeBloku = 16;

// The two measures of the window, which the fast paths compute themselves; any other measure goes
// through the plain evaluator.
enum class TMiara { Kartezjanska, Miejska };
std::optional<TMiara> RozpoznajMiare(TFunkcjaOdleglosci odleglosc);

// The measures' terms, exactly as the plain measures form them from (long double) a - b.
struct TKwadrat {
  static long double Czlon(long double roznica) { return roznica * roznica; }
};
struct TModul {
  static long double Czlon(long double roznica) { return roznica < 0 ? -roznica : roznica; }
};

// The store indices (from 0) of the attributes the mask switches on, in increasing order; a mask
// shorter than the attribute count counts as '0' beyond its end.
std::vector<int32_t> AtrybutyMaski(const MaskaAtrybutow& maska, int32_t liczbaAtrybutow);

// The data as the fast paths read it. Training objects are grouped by class, in storage order within
// each class, so every class list sees its distances in the plain evaluator's order; objects whose
// label is no class number come last: they take no part, yet their distances can still overflow.
// Values of the chosen attributes only:
// training rows in blocks of WierszeBloku (attribute-major inside a block, the last block padded with
// copies of the last row), test rows one after another.
struct TUlozenieDanych {
  int32_t liczbaKlas = 0;         // classes 1..liczbaKlas, at most the store's
  int32_t najwiecejSasiadow = 0;  // the most distances a class list keeps (NajwiecejSasiadow)
  // Grouped training objects of class c: [poczatekKlasy[c], poczatekKlasy[c + 1]).
  std::vector<int32_t> poczatekKlasy;
  int32_t liczbaTreningowych = 0;           // all of them, those of no class included
  std::vector<int32_t> numeryTreningowych;  // the store number (from 1) of each grouped training object
  int32_t liczbaBlokow = 0;
  int32_t liczbaAtrybutow = 0;  // chosen
  std::vector<double> treningowe;
  int32_t liczbaTestowych = 0;
  std::vector<double> testowe;
  std::vector<int32_t> klasyTestowe;

  const double* Blok(int32_t b) const { return treningowe.data() + std::size_t(b) * liczbaAtrybutow * WierszeBloku; }
  const double* Testowy(int32_t s) const { return testowe.data() + std::size_t(s) * liczbaAtrybutow; }
  int32_t RozmiarKlasy(int32_t c) const { return poczatekKlasy[c + 1] - poczatekKlasy[c]; }
};

TUlozenieDanych UlozDane(const TMagazynDanych& dane, const std::vector<int32_t>& atrybuty);
// The class structure of a layout without its values: what the choice of neighbours reads.
TUlozenieDanych TylkoKlasy(const TUlozenieDanych& u);
// That grouping: the training objects (from 1) of class 1, 2, ... in storage order, then those of no class.
std::vector<int32_t> KolejnoscTreningowych(const TMagazynDanych& dane);

// Distances from test object s (from 0) to every grouped training object, each exactly what the
// measure gives: per attribute the term in extended precision, added and rounded to double in
// increasing attribute order. wynik holds liczbaBlokow * WierszeBloku values. False when a distance
// is not finite: there the plain evaluator raises its overflow.
bool Odleglosci(TMiara miara, const TUlozenieDanych& u, int32_t s, double* wynik);
// The same distances to the listed grouped training objects (from 0) alone, into wynik in their order,
// without the look at the range.
void OdleglosciWybranych(TMiara miara, const TUlozenieDanych& u, int32_t s, const int32_t* numery, int32_t liczba,
                         double* wynik);

// Whether all these distances are finite: the exponent bits of a value that is not are all ones, and
// only then does adding 2^52 to them reach the sign bit. Plain integer steps, so the loop vectorises.
inline bool WszystkieSkonczone(const double* wartosci, int32_t liczba) {
  constexpr uint64_t Wykladnik = 0x7ff0000000000000, NajmniejszyWykladnik = 0x0010000000000000;
  uint64_t znak = 0;
  for (int32_t i = 0; i < liczba; ++i)
    znak |= (std::bit_cast<uint64_t>(wartosci[i]) & Wykladnik) + NajmniejszyWykladnik;
  return (znak >> 63) == 0;
}
