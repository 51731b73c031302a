#pragma once

#include <optional>
#include <string>

#include "UstawieniaImportu.h"

// What knn-import's command line asks for.
struct TWynikOpcjiImportu {
  TUstawieniaImportu ustawienia;
  std::string folder = ".";
  std::optional<std::string> tekst;  // --help or --version: the text to print, and nothing else to do
  std::string blad;                  // a usage error in one line; empty when the command line is sound
};

TWynikOpcjiImportu CzytajOpcjeImportu(int argc, const char* const* argv);
