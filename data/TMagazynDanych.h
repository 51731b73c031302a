#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Capacities of the window's data set store.
inline constexpr int MaksAtrybutow = 100;
inline constexpr int MaksObiektow = 1000;  // rows of each table; at most 999 test objects load
inline constexpr int MaksKlas = 20;        // the evaluator's per-class tables hold classes 1..20

// What a store holds at most, chosen when it is made.
struct TPojemnosc {
  int32_t atrybuty;
  int32_t treningowe;
  int32_t testowe;
  int32_t klasy;
  // The window's tables: made whole at once, rows of `atrybuty` doubles, never cleared. Otherwise each
  // load sizes the tables to its data, rows of as many doubles as the data has attributes.
  bool staleTablice;
};

// The window's store, whose limits the load command's messages name.
inline constexpr TPojemnosc PojemnoscOkna{MaksAtrybutow, MaksObiektow, MaksObiektow - 1, MaksKlas, true};
// A store sized to the data: the training rows padded to blocks of 16 still count in 32 bits, and a
// class table of this size stays small beside any data set.
inline constexpr TPojemnosc PojemnoscBezGranic{65536, 2147483632, 2147483632, 65536, false};

// Rows of doubles, row j (from 1; row 0 is never used) one contiguous run of Dlugosc() values.
class TWiersze {
 public:
  TWiersze(int32_t wiersze, int32_t dlugosc) { Przygotuj(wiersze, dlugosc); }
  // Room for rows 1..wiersze of `dlugosc` values, all 0; what the table held is gone.
  void Przygotuj(int32_t wiersze, int32_t dlugosc) {
    wiersze_ = wiersze;
    dlugosc_ = dlugosc;
    wartosci_ = std::vector<double>((std::size_t(wiersze) + 1) * std::size_t(dlugosc));
  }
  int32_t Dlugosc() const { return dlugosc_; }
  int32_t Wiersze() const { return wiersze_; }
  std::span<double> operator[](std::size_t j) { return {wartosci_.data() + Przesuniecie(j), std::size_t(dlugosc_)}; }
  std::span<const double> operator[](std::size_t j) const {
    return {wartosci_.data() + Przesuniecie(j), std::size_t(dlugosc_)};
  }

 private:
  std::size_t Przesuniecie(std::size_t j) const { return j * std::size_t(dlugosc_); }
  int32_t wiersze_ = 0;  // rows of no values (no attributes) count too
  int32_t dlugosc_ = 0;
  std::vector<double> wartosci_;
};

// The training and test sets with the training statistics. Tables are indexed from 1 like the
// objects (row 0 is never used). In the window's store cells beyond the counts keep whatever an
// earlier load left there; a store sized to its data has no such cells.
struct TMagazynDanych {
  explicit TMagazynDanych(const TPojemnosc& pojemnosc = PojemnoscOkna)
      : Pojemnosc(pojemnosc),
        Treningowe(StaleWiersze(pojemnosc), pojemnosc.staleTablice ? pojemnosc.atrybuty : 0),
        KlasyTreningowe(std::size_t(StaleWiersze(pojemnosc)) + 1),
        Testowe(StaleWiersze(pojemnosc), pojemnosc.staleTablice ? pojemnosc.atrybuty : 0),
        KlasyTestowe(std::size_t(StaleWiersze(pojemnosc)) + 1) {}

  TPojemnosc Pojemnosc;
  int32_t LiczbaAtrybutow = 0;
  int32_t LiczbaObiektow = 0;
  int32_t LiczbaKlas = 0;
  int32_t Najliczniejsza = 0;
  int32_t Najmniejsza = 0;
  TWiersze Treningowe;
  std::vector<int32_t> KlasyTreningowe;
  TWiersze Testowe;
  std::vector<int32_t> KlasyTestowe;
  int32_t LiczbaTestowych = 0;

 private:
  // The window's tables have a row for a 1000th test object too.
  static int32_t StaleWiersze(const TPojemnosc& p) {
    return p.staleTablice ? std::max(p.treningowe, p.testowe + 1) : 0;
  }
};
