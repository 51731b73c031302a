#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "PodzialWarstwowy.h"
#include "Skalowanie.h"
#include "TObiekty.h"

// What one import is told: by knn-import's options or by the window's dialog.
struct TUstawieniaImportu {
  std::string wejscie;
  std::optional<std::string> testowy;  // the test part's own file; otherwise a share of `wejscie`
  TUdzial udzialTestowy;               // 1/3
  uint32_t ziarno = 1;
  TWyborKolumn kolumny;
  TSkala skala = TSkala::Brak;
  // --no-limits: the tab files are for a store sized to its data.
  bool bezGranic = false;
  const TGraniceImportu& Granice() const { return bezGranic ? GraniceBezGranic : GraniceOkna; }
};

// The share of each class that goes to the test part, exactly: a decimal fraction as the tab files
// write a number ("0.25", ".5", "2e-1", blanks at its ends allowed) or a ratio of two whole numbers in
// digits ("1/3"), more than 0 and less than 1.
std::optional<TUdzial> CzytajUdzial(std::string_view tekst);

// A seed: a whole number from 0 to 4294967295, in decimal digits.
std::optional<uint32_t> CzytajZiarno(std::string_view tekst);
