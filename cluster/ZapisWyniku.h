#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "PorcjeKombinacji.h"

// A chunk's results as bytes, the same on every machine (TZapisLE): what places the chunk in its cut (its
// index, worker, first combination, number of combinations, first K and number of Ks), whether a failure
// ended it, and every accuracy. For the checkpoint's records and the ranks' messages.
std::string ZapiszWynik(const TWynikPorcji& wynik, const TPodzialKombinacji& podzial);

// The most bytes ZapiszWynik gives for a chunk of the cut.
uint64_t NajdluzszyWynik(const TPodzialKombinacji& podzial);

// What bytes from outside held: the results, when they are a chunk of this cut that fits it
// (Niezgodnosc, with rozstrzygniety), or else what is wrong, in words.
struct TOdczytanyWynik {
  std::optional<TWynikPorcji> Wynik;
  std::string Blad;
};
TOdczytanyWynik OdczytajWynik(std::string_view bajty, const TPodzialKombinacji& podzial, int32_t liczbaTestowych,
                              bool rozstrzygniety);
