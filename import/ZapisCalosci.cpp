/*
 * Writes a set of files in two passes, first all the contents and then all the renames, and
 * reports failures as BladImportu.
 */
#include "ZapisCalosci.h"

#include <filesystem>
#include <memory>

#include "BladImportu.h"
#include "BladWykonania.h"
#include "TPlikBajtow.h"
#include "TPlikCaly.h"

namespace fs = std::filesystem;

void ZapiszCalosc(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& pliki) {
  std::error_code kod;
  fs::create_directories(folder, kod);
  if (kod) throw BladPliku(folder, TekstBleduOtwarcia(kod.value(), folder));
  try {
    std::vector<std::unique_ptr<TPlikCaly>> tymczasowe;
    for (const auto& [nazwa, tresc] : pliki) {
      tymczasowe.push_back(std::make_unique<TPlikCaly>((fs::path(folder) / nazwa).string()));
      tymczasowe.back()->Pisz(tresc);
      tymczasowe.back()->Domknij();
    }
    // A separate loop, so that a failure while writing any file comes before the first name is
    // touched.
    for (const auto& plik : tymczasowe) plik->Przenies();
  } catch (const BladWykonania& blad) {
    throw BladImportu(blad.what());
  }
}
