#pragma once

#include <array>
#include <cstdint>

// Capacities of the data set store.
inline constexpr int MaksAtrybutow = 100;
inline constexpr int MaksObiektow = 1000;  // rows of each table; at most 999 test objects load
inline constexpr int MaksKlas = 20;        // the evaluator's per-class tables hold classes 1..20

// One object's attribute values: attribute i (numbered from 1) at index i - 1, always all 100 slots,
// so a row can be handed on as one contiguous run of doubles.
using TWiersz = std::array<double, MaksAtrybutow>;

// The training and test sets with the training statistics. Tables are indexed from 1 like the
// objects (row 0 is never used); cells beyond the counts keep whatever an earlier load left there.
struct TMagazynDanych {
  int32_t LiczbaAtrybutow = 0;
  int32_t LiczbaObiektow = 0;
  int32_t LiczbaKlas = 0;
  int32_t Najliczniejsza = 0;
  int32_t Najmniejsza = 0;
  std::array<TWiersz, MaksObiektow + 1> Treningowe{};
  std::array<int32_t, MaksObiektow + 1> KlasyTreningowe{};
  std::array<TWiersz, MaksObiektow + 1> Testowe{};
  std::array<int32_t, MaksObiektow + 1> KlasyTestowe{};
  int32_t LiczbaTestowych = 0;
};
