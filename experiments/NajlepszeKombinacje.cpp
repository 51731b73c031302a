/*
 * Turns a stream of evaluations into a ranked, bounded list of masks. Dodaj gathers a worker's
 * consecutive evaluations of one combination in that worker's open slot. A change of combination,
 * or Zakoncz at the end, sends the slot to Zamknij, which passes only complete masks to Zatwierdz
 * for ranking. Until Zakoncz has run, Lista lacks the masks still open.
 */
#include "NajlepszeKombinacje.h"

#include <bit>

#include "MaskiKombinacji.h"

TNajlepszeKombinacje::TNajlepszeKombinacje(int32_t bityWatkow, int32_t liczbaAtrybutow, int32_t liczbaK,
                                           std::size_t ile, std::size_t najwiecejRemisow)
    : bityWatkow_(bityWatkow),
      liczbaAtrybutow_(liczbaAtrybutow),
      liczbaK_(liczbaK),
      ile_(ile),
      najwiecejRemisow_(najwiecejRemisow),
      otwarte_(std::size_t{1} << bityWatkow),
      wedlugLiczby_(liczbaAtrybutow + 1) {}

void TNajlepszeKombinacje::Dodaj(const TOcenionaKombinacja& ocena) {
  TOtwarta& otwarta = otwarte_.at(ocena.watek);
  // Closing first resets the slot, so the evaluation below counts as the new mask's first.
  if (otwarta.najlepsza && otwarta.najlepsza->kombinacja != ocena.kombinacja) Zamknij(otwarta);
  ++otwarta.ocenioneK;
  // A later K of the same mask only when strictly better.
  if (!otwarta.najlepsza || ocena.dokladnosc > otwarta.najlepsza->dokladnosc) otwarta.najlepsza = ocena;
}

void TNajlepszeKombinacje::Zakoncz() {
  for (TOtwarta& otwarta : otwarte_)
    if (otwarta.najlepsza) Zamknij(otwarta);
}

void TNajlepszeKombinacje::Zamknij(TOtwarta& otwarta) {
  if (otwarta.ocenioneK == liczbaK_) {
    ++ocenione_;
    Zatwierdz(*otwarta.najlepsza);
  }
  otwarta = {};
}

void TNajlepszeKombinacje::Zatwierdz(const TOcenionaKombinacja& ocena) {
  const TMiejsce miejsce{ocena.watek, ocena.kombinacja};
  std::optional<TOcenionaKombinacja>& wLiczbie = wedlugLiczby_.at(LiczbaAtrybutowMaski(ocena));
  if (!wLiczbie || ocena.dokladnosc > wLiczbie->dokladnosc ||
      (ocena.dokladnosc == wLiczbie->dokladnosc && miejsce < TMiejsce{wLiczbie->watek, wLiczbie->kombinacja}))
    wLiczbie = ocena;

  // rbegin is the lowest accuracy kept, as the map runs downwards. An equal accuracy goes on, as a
  // tie.
  if (ile_ == 0 || (liczba_ >= ile_ && ocena.dokladnosc < grupy_.rbegin()->first)) return;
  grupy_[ocena.dokladnosc].emplace(miejsce, ocena);
  ++liczba_;
  // The last accuracy goes once the ones before it are enough without it.
  while (grupy_.size() > 1) {
    const auto ostatnia = std::prev(grupy_.end());
    // With ile_ 3 and groups of 2, 1 and 2, dropping the last leaves 3 and it goes; dropping the
    // next would leave 2, so it stays.
    if (liczba_ - ostatnia->second.size() < ile_) break;
    liczba_ -= ostatnia->second.size();
    grupy_.erase(ostatnia);
  }
  // Only ties with the last one kept can pass the bound: those the one-machine search meets last go.
  if (liczba_ > ile_ + najwiecejRemisow_) {
    auto& remisy = std::prev(grupy_.end())->second;
    // One removal is enough, since a call adds one entry, and the group keeps at least one.
    remisy.erase(std::prev(remisy.end()));
    --liczba_;
    pelna_ = false;
  }
}

std::vector<TOcenionaKombinacja> TNajlepszeKombinacje::Lista() const {
  std::vector<TOcenionaKombinacja> lista;
  lista.reserve(liczba_);
  for (const auto& [dokladnosc, grupa] : grupy_)
    for (const auto& [miejsce, ocena] : grupa) lista.push_back(ocena);
  return lista;
}

MaskaAtrybutow TNajlepszeKombinacje::Maska(const TOcenionaKombinacja& ocena) const {
  return MaskaKombinacji(ocena.watek, bityWatkow_, liczbaAtrybutow_, ocena.kombinacja);
}

int32_t TNajlepszeKombinacje::LiczbaAtrybutowMaski(const TOcenionaKombinacja& ocena) const {
  return std::popcount(NumerMaski(ocena.watek, bityWatkow_, ocena.kombinacja));
}
