// knn-import: a user's data file to the tab files of the window and knn-batch.
#include <clocale>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "BladImportu.h"
#include "FrontEndBezEkranu.h"
#include "Import.h"
#include "OpcjeImportu.h"
#include "StrazPrzerwania.h"
#include "TMagazynDanych.h"
#include "WczytajPliki.h"
#include "WypisKonsoli.h"

namespace {

constexpr int KodOdmowy = 1;

// The written files loaded as "Analizuj pliki" loads them, for the statistics the window would show.
int PokazWczytanie(const std::string& folder, const TPojemnosc& pojemnosc) {
  FrontEndBezEkranu okno;
  okno.UstawTekst(Kontrolka::eBazaWiedzy, (std::filesystem::path(folder) / PlikTreningowy).string());
  okno.UstawTekst(Kontrolka::eBazaTestowa, (std::filesystem::path(folder) / PlikTestowy).string());
  const auto dane = std::make_unique<TMagazynDanych>(pojemnosc);
  if (!WczytajPliki(*dane, okno)) {
    for (const std::string& komunikat : okno.Komunikaty()) WypiszLinie(stderr, komunikat);
    return KodOdmowy;
  }
  for (const std::string& linia : LinieStatystyk(okno)) WypiszLinie(stdout, linia);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // An import has nothing to stop at: any of the signals ends it, with no temporary file left.
  const TStrazPrzerwania straz(nullptr);
  // The system's words for a file that cannot be read or written, in the user's language; numbers
  // keep the C locale's form.
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_MESSAGES, "");
  const TWynikOpcjiImportu opcje = CzytajOpcjeImportu(argc, argv);
  if (opcje.koniec) return *opcje.koniec;
  try {
    const TImport import = Importuj(opcje.ustawienia, opcje.folder);
    for (std::size_t k = 0; k < import.klasy.size(); ++k)
      WypiszLinie(stdout, std::to_string(k + 1) + "\t" + import.klasy[k]);
    WypiszLinie(stdout, "");
    return PokazWczytanie(opcje.folder, opcje.ustawienia.Granice().pojemnosc);
  } catch (const std::exception& blad) {
    WypiszLinie(stderr, blad.what());
    return KodOdmowy;
  }
}
