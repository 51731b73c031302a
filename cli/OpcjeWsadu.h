#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The command the runner clicks after loading, by its button.
enum class TTrybPrzebiegu { Pojedynczy, PoWszystkichK, Kombinacje, KombinacjeWszystkieK };

// What the command line sets in the window. Nothing set means the window's own start state.
struct TOpcjeWsadu {
  std::string treningowy;
  std::string testowy;
  std::optional<std::string> maska;  // '0'/'1' per attribute; its length is checked after the load
  std::optional<std::string> k;      // the text of eK
  std::optional<int> indeksOdleglosci;
  std::optional<int> pozycjaWatkow;
  bool bezLogu = false;
  std::optional<TTrybPrzebiegu> tryb;
};

struct TWynikOpcji {
  TOpcjeWsadu opcje;
  bool pomoc = false;
  std::string blad;  // a usage error in one line; empty when the command line is sound
};

// Reads the arguments after the program name, in order; the first fault ends the reading.
TWynikOpcji CzytajOpcje(std::span<const std::string_view> argumenty);

extern const char* const TekstUzycia;
