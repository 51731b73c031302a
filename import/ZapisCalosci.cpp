#include "ZapisCalosci.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <memory>

#include "BladImportu.h"
#include "OpisBledu.h"
#include "TPlikCaly.h"

namespace fs = std::filesystem;

void ZapiszCalosc(const std::string& folder, const std::vector<std::pair<std::string, TTrescPliku>>& pliki) {
  if (folder.empty()) throw BladPliku("\"\"", OpisBledu(ENOENT));
  std::error_code kod;
  fs::create_directories(folder, kod);
  if (kod) throw BladPliku(folder, OpisBledu(kod.value()));
  std::vector<std::string> sciezki;
  for (const auto& plik : pliki) {
    sciezki.push_back((fs::path(folder) / plik.first).string());
    // A FIFO or a device would be written in place, outside the exchange below; a folder is refused
    // by the exchange itself.
    struct stat stan {};
    if (::stat(sciezki.back().c_str(), &stan) == 0 && !S_ISREG(stan.st_mode) && !S_ISDIR(stan.st_mode))
      throw BladNiezwyklegoPliku(sciezki.back(), stan.st_mode);
  }
  try {
    std::vector<std::unique_ptr<TPlikCaly>> nowe;
    for (std::size_t p = 0; p < pliki.size(); ++p) {
      nowe.push_back(std::make_unique<TPlikCaly>(sciezki[p]));
      TPlikCaly& plik = *nowe.back();
      pliki[p].second([&plik](std::string_view kawalek) { plik.Pisz(kawalek); });
      nowe.back()->Domknij();
    }
    // Each new file is exchanged with the old one, which stays under the temporary name; a failure
    // exchanges back those already in place, so the folder holds the old set or the new one.
    std::size_t wymienione = 0;
    const TWymianaZestawu zestaw;
    try {
      for (; wymienione < nowe.size(); ++wymienione) nowe[wymienione]->Wymien();
    } catch (const BladWykonania&) {
      while (wymienione > 0) nowe[--wymienione]->Przywroc();
      throw;
    }
  } catch (const BladWykonania& blad) {
    throw BladImportu(blad.what());
  }
}
