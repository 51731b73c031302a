#pragma once

#include <string_view>
#include <utility>

// The commands a console run clicks after loading, by their buttons.
enum class TTrybPrzebiegu { Pojedynczy, PoWszystkichK, Kombinacje, KombinacjeWszystkieK };

// Their names on the command line, in the results and in the checkpoint's header.
inline constexpr std::pair<std::string_view, TTrybPrzebiegu> NazwyTrybow[] = {
    {"single", TTrybPrzebiegu::Pojedynczy},
    {"sweep", TTrybPrzebiegu::PoWszystkichK},
    {"subsets", TTrybPrzebiegu::Kombinacje},
    {"subsets-all-k", TTrybPrzebiegu::KombinacjeWszystkieK},
};

constexpr std::string_view NazwaTrybu(TTrybPrzebiegu tryb) {
  for (const auto& [nazwa, t] : NazwyTrybow)
    if (t == tryb) return nazwa;
  return "";
}

// The subset searches: the runs that can be cut into chunks.
constexpr bool JestPrzeszukaniem(TTrybPrzebiegu tryb) {
  return tryb == TTrybPrzebiegu::Kombinacje || tryb == TTrybPrzebiegu::KombinacjeWszystkieK;
}
