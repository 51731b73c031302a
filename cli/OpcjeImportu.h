#pragma once

#include <optional>
#include <string>

#include "UstawieniaImportu.h"

// What knn-import's command line asks for.
struct TWynikOpcjiImportu {
  TUstawieniaImportu ustawienia;
  std::string folder = ".";
  // Set when the program ends at once: after --help or --version (0), or a usage error (2).
  std::optional<int> koniec;
};

TWynikOpcjiImportu CzytajOpcjeImportu(int argc, const char* const* argv);
