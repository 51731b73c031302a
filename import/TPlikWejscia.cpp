#include "TPlikWejscia.h"

#include <cstring>

#include "BladImportu.h"
#include "OpisBledu.h"

namespace {

constexpr std::string_view ZnacznikKolejnosci = "\xEF\xBB\xBF";

// What the system reported, in words; a folder, a FIFO or a device by its kind.
BladImportu BladWejscia(const std::string& nazwa, const BladOdczytu& blad) {
  if (blad.NieZwyklyPlik()) return BladNiezwyklegoPliku(nazwa, blad.rodzaj);
  return BladPliku(nazwa, OpisBledu(blad.kod));
}

}  // namespace

TPlikWejscia::TPlikWejscia(const std::string& nazwa, std::size_t bajtyLinii) try
    : nazwa_(nazwa), bajtyLinii_(bajtyLinii), plik_(nazwa) {
} catch (const BladOdczytu& blad) {
  throw BladWejscia(nazwa, blad);
}

std::size_t TPlikWejscia::Doczytaj(std::size_t od) {
  try {
    return plik_.Czytaj(bufor_.get() + od, RozmiarBufora - od);
  } catch (const BladOdczytu& blad) {
    throw BladWejscia(nazwa_, blad);
  }
}

std::string_view TPlikWejscia::Czytaj() {
  std::size_t dlugosc = Doczytaj(0);
  if (!poczatek_) return {bufor_.get(), dlugosc};
  poczatek_ = false;
  // The mark is looked for in the first three bytes, however the reads come.
  while (dlugosc > 0 && dlugosc < ZnacznikKolejnosci.size()) {
    const std::size_t dalej = Doczytaj(dlugosc);
    if (dalej == 0) break;
    dlugosc += dalej;
  }
  std::string_view kawalek(bufor_.get(), dlugosc);
  if (kawalek.starts_with(ZnacznikKolejnosci)) kawalek.remove_prefix(ZnacznikKolejnosci.size());
  // A file of the mark alone still has a first piece: an empty one would read as its end.
  if (kawalek.empty() && dlugosc > 0) return Czytaj();
  return kawalek;
}

void TPlikWejscia::NaPoczatek() {
  try {
    plik_.NaPoczatek();
  } catch (const BladOdczytu& blad) {
    throw BladWejscia(nazwa_, blad);
  }
  poczatek_ = true;
}

std::size_t TLicznikLinii::KoniecLinii(std::string_view tekst) {
  const void* const lf = std::memchr(tekst.data(), '\n', tekst.size());
  const std::size_t doLF = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - tekst.data()) : tekst.size();
  const void* const cr = std::memchr(tekst.data(), '\r', doLF);
  if (cr) return static_cast<std::size_t>(static_cast<const char*>(cr) - tekst.data());
  return lf ? doLF : std::string_view::npos;
}

TNumerLinii TLicznikLinii::LiczbaKoncow(std::string_view tekst) {
  TNumerLinii konce = 0;
  for (std::size_t i = 0; i < tekst.size(); ++i) {
    if (tekst[i] == '\r' || (tekst[i] == '\n' && (i == 0 || tekst[i - 1] != '\r'))) ++konce;
  }
  return konce;
}
