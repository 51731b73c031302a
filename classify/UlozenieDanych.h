#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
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

// The layouts' copies of training values share a pool of PulaKopii bytes: a layout whose copy does not
// fit reads the store's rows in place. The copy keeps the speed of small sets (a block's rows of one
// attribute are one vector load); past the pool the store alone holds the data, whatever the number of
// layouts alive at once (one shared per run, or one per thread and mask), so the peak memory stays the
// store's plus at most the pool.
inline constexpr std::size_t PulaKopii = std::size_t{32} << 20;
// The pool's size: PulaKopii, unless a test has set another (layouts made before keep what they took);
// setting it returns the one before.
std::size_t WielkoscPuliKopii();
std::size_t UstawPuleKopii(std::size_t bajty);

// Bytes taken from the pool, given back when the holder goes.
class TRezerwacjaPuli {
 public:
  TRezerwacjaPuli() = default;
  // Empty when the pool has not that many bytes free.
  static TRezerwacjaPuli Zarezerwuj(std::size_t bajty);
  TRezerwacjaPuli(TRezerwacjaPuli&& inna) noexcept : bajty_(std::exchange(inna.bajty_, 0)) {}
  TRezerwacjaPuli& operator=(TRezerwacjaPuli&& inna) noexcept;
  ~TRezerwacjaPuli();
  bool Jest() const { return bajty_ > 0; }

 private:
  explicit TRezerwacjaPuli(std::size_t bajty) : bajty_(bajty) {}
  std::size_t bajty_ = 0;
};

// The data as the fast paths read it. Training objects are grouped by class, in storage order within
// each class, so every class list sees its distances in the plain evaluator's order; objects whose
// label is no class number come last: they take no part, yet their distances can still overflow.
// Values of the chosen attributes only: where they fit the pool, training rows copied in blocks of
// WierszeBloku (attribute-major inside a block, the last block padded with copies of the last row);
// otherwise the kernels read the store's rows in place (ZrodlaWartosci.h). Test rows are always read in
// the store. The layout reads the store it was made of: it must not outlive it.
struct TUlozenieDanych {
  int32_t liczbaKlas = 0;         // classes 1..liczbaKlas, at most the store's
  int32_t najwiecejSasiadow = 0;  // the most distances a class list keeps (NajwiecejSasiadow)
  // Grouped training objects of class c: [poczatekKlasy[c], poczatekKlasy[c + 1]).
  std::vector<int32_t> poczatekKlasy;
  int32_t liczbaTreningowych = 0;           // all of them, those of no class included
  std::vector<int32_t> numeryTreningowych;  // the store number (from 1) of each grouped training object
  int32_t liczbaBlokow = 0;
  int32_t liczbaAtrybutow = 0;     // chosen
  std::vector<int32_t> atrybuty;   // their store indices, in increasing order
  bool wMiejscu = false;           // the training values are read in the store's rows
  std::vector<double> treningowe;  // the copy, empty in place
  // In place: the grouped position of the training object of store number j at j - 1.
  std::vector<int32_t> pozycjeTreningowych;
  TRezerwacjaPuli rezerwacja;  // the copy's bytes of the pool
  const TWiersze* wierszeTreningowe = nullptr;
  const TWiersze* wierszeTestowe = nullptr;
  int32_t liczbaTestowych = 0;
  std::vector<int32_t> klasyTestowe;

  const double* Blok(int32_t b) const { return treningowe.data() + std::size_t(b) * liczbaAtrybutow * WierszeBloku; }
  // The store row (every attribute) of grouped training object g, padded blocks' rows included
  // (g up to liczbaBlokow * WierszeBloku), and of test object s (from 0).
  const double* WierszTreningowy(int32_t g) const {
    return (*wierszeTreningowe)[std::size_t(numeryTreningowych[std::min(g, liczbaTreningowych - 1)])].data();
  }
  const double* WierszTestowy(int32_t s) const { return (*wierszeTestowe)[std::size_t(s) + 1].data(); }
  // The chosen attribute i of training object g and of test object s.
  double Treningowa(int32_t g, int32_t i) const { return WierszTreningowy(g)[atrybuty[i]]; }
  double Testowa(int32_t s, int32_t i) const { return WierszTestowy(s)[atrybuty[i]]; }
  // Whether the chosen attributes are the first ones of the store's rows: a test row then holds their
  // values one after another as it is.
  bool AtrybutyNaPoczatku() const { return atrybuty.empty() || atrybuty.back() == liczbaAtrybutow - 1; }
  int32_t RozmiarKlasy(int32_t c) const { return poczatekKlasy[c + 1] - poczatekKlasy[c]; }
};

// Whose rows a layout's test objects are: the store's test objects, or in a cross-validation its
// training objects (test object s is training object s + 1).
enum class TStronaTestowa { Testowe, Treningowe };
TUlozenieDanych UlozDane(const TMagazynDanych& dane, const std::vector<int32_t>& atrybuty,
                         TStronaTestowa testowe = TStronaTestowa::Testowe);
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
