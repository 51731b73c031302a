#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "NajblizszeObiekty.h"
#include "RegulyDecyzji.h"
#include "TFunkcjaOdleglosci.h"
#include "TMagazynDanych.h"
#include "UlozenieDanych.h"

// The class a rule gives, with the figure it was decided by: the winner's votes (glosowanie; wazone
// with neighbours at distance 0), its weight (wazone) or the distance to its mean (srednia). Class 0
// where the measure raises its overflow.
struct TWyborReguly {
  int32_t klasa = 0;
  double wartosc = 0;
};

// One test object classified by glosowanie, wazone or srednia; buffers of its own, so one per thread.
// Distances are the measure's own (double sums of extended-precision terms). Votes are counted
// exactly; weights 1 / d and their sums are kept in extended precision; a class mean is its objects'
// values added in extended precision, nearest first, divided by their number and rounded to double,
// and its distance is the measure's.
class TDecyzjaReguly {
 public:
  TDecyzjaReguly(const TMagazynDanych& dane, const TUlozenieDanych& u, TFunkcjaOdleglosci odleglosc,
                 const MaskaAtrybutow& maska, TRegula regula);
  // Measures test object s (from 0) and orders its k nearest (of each class for srednia); false
  // where the measure raises its overflow.
  bool Zmierz(int32_t s, int32_t k);
  // The class of K (1..k of the last Zmierz).
  TWyborReguly Klasa(int32_t K);
  // The classes of K = 1..k at K - 1, each the class Klasa(K) gives.
  void KlasyWszystkichK(int32_t k, std::vector<int32_t>& klasy);

 private:
  int32_t KlasaPozycji(int32_t pozycja) const { return klasyPozycji_[pozycja]; }
  TWyborReguly Glosuj(int32_t n);
  TWyborReguly Waz(int32_t K);
  TWyborReguly Srednia(int32_t K);
  // The distance from the test object to the mean whose sums of n objects are these; nothing on an
  // overflow.
  std::optional<double> OdlegloscSredniej(int32_t n, const std::vector<long double>& sumy);
  void KlasyGlosowania(int32_t k, std::vector<int32_t>& klasy);
  void KlasyWazone(int32_t k, std::vector<int32_t>& klasy);
  void KlasySredniej(int32_t k, std::vector<int32_t>& klasy);

  const TMagazynDanych& dane_;
  const TUlozenieDanych& u_;
  TFunkcjaOdleglosci odleglosc_;
  const MaskaAtrybutow& maska_;
  std::optional<TMiara> miara_;
  TRegula regula_;
  std::vector<int32_t> atrybuty_;      // the store indices the mask switches on
  std::vector<int32_t> klasyPozycji_;  // the class of each grouped training object of a class
  int32_t wKlasach_ = 0;               // grouped objects of the classes 1..liczbaKlas
  int32_t s_ = 0;
  std::vector<double> odleglosci_;
  std::vector<TOdlegloscObiektu> pary_;
  std::vector<int32_t> najblizsze_;                   // grouped positions, nearest first
  std::vector<std::vector<int32_t>> najblizszeKlas_;  // positions within each class
  // Per class 1..liczbaKlas: votes and weights.
  std::vector<int32_t> glosy_;
  std::vector<long double> wagi_;
  std::vector<long double> sumy_;
  std::vector<double> srednia_;  // a mean as a row of the store
};
