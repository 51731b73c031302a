#include "TPlikBajtow.h"

#include <cerrno>
#include <filesystem>

#include "BladWykonania.h"
#include "OpisBledu.h"

namespace {

// The load command's own texts for a file it cannot read.
std::string TekstBledu(const BladOdczytu& blad, const std::string& nazwa) {
  // A folder, a FIFO or a device is no data file: refused like a file the user may not read.
  if (blad.NieZwyklyPlik()) return "File access denied";
  if (blad.przyOtwarciu) {
    switch (blad.kod) {
      case ENOENT: {
        // The system says the same for a missing file and a missing folder; the user needs to know which.
        std::filesystem::path folder = std::filesystem::path(nazwa).parent_path();
        if (folder.empty()) folder = ".";
        std::error_code bladFolderu;
        return std::filesystem::is_directory(folder, bladFolderu) ? "File not found" : "Invalid filename";
      }
      case ENOTDIR:
        return "Invalid filename";
      case EACCES:
      case EPERM:
        return "File access denied";
      default:
        break;
    }
  }
  return "I/O error " + std::to_string(blad.kod);
}

// The file's name and the cause in the system's words.
std::string OpisSlowami(const BladOdczytu& blad, const std::string& nazwa) {
  return nazwa + ": " + (blad.NieZwyklyPlik() ? std::string("not a regular file") : OpisBledu(blad.kod));
}

}  // namespace

TPlikBajtow::TPlikBajtow(const std::string& nazwa, bool slowami) try
    : nazwa_(slowami ? nazwa : std::string()), plik_(nazwa) {
} catch (const BladOdczytu& blad) {
  throw BladWykonania(slowami ? OpisSlowami(blad, nazwa) : TekstBledu(blad, nazwa));
}

bool TPlikBajtow::Doczytaj() {
  if (zakonczony_) return false;
  std::size_t przeczytane = 0;
  try {
    przeczytane = plik_.Czytaj(bufor_.get(), RozmiarBufora);
  } catch (const BladOdczytu& blad) {
    throw BladWykonania(nazwa_.empty() ? TekstBledu(blad, {}) : OpisSlowami(blad, nazwa_));
  }
  if (przeczytane == 0) {
    zakonczony_ = true;
    return false;
  }
  pozycja_ = 0;
  koniec_ = przeczytane;
  return true;
}
