#include "TWykonaniePorcji.h"

#include <algorithm>
#include <exception>

#include "TWatekKombinacji.h"

TWykonaniePorcji::TWykonaniePorcji(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc,
                                   const TPodzialKombinacji& podzial, FrontEnd& okno, int32_t watki)
    : dane_(dane), odleglosc_(odleglosc), podzial_(podzial), okno_(okno), watki_(std::max(watki, 1)) {}

TWykonaniePorcji::~TWykonaniePorcji() {
  // The workers read the store and hand procedures to this thread: they end, served, before it goes.
  Zatrzymaj();
  const auto pracuje = [this] {
    return std::any_of(biegi_.begin(), biegi_.end(),
                       [](const auto& bieg) { return bieg && bieg->pracuje.load(std::memory_order_acquire) > 0; });
  };
  while (pracuje()) okno_.CzekajNaZdarzenia();
  for (auto& bieg : biegi_)
    if (bieg) bieg->watek->WaitFor();
}

int32_t TWykonaniePorcji::Wolne() const { return std::max(watki_ - Pracujace(), 0); }

int32_t TWykonaniePorcji::Pracujace() const {
  return static_cast<int32_t>(biegi_.size() -
                              static_cast<std::size_t>(std::count(biegi_.begin(), biegi_.end(), nullptr)));
}

void TWykonaniePorcji::Uruchom(int64_t indeks) {
  // The first free place, in the order the chunks were collected; past the last one the list grows,
  // before the thread starts.
  auto miejsce = std::find(biegi_.begin(), biegi_.end(), nullptr);
  if (miejsce == biegi_.end()) miejsce = biegi_.insert(biegi_.end(), nullptr);
  const TPorcja porcja = podzial_.Porcja(indeks);
  auto bieg = std::make_unique<TBieg>();
  bieg->od = porcja.Od;
  bieg->wynik.Indeks = indeks;
  bieg->watek =
      NowyWatekKombinacji(dane_, odleglosc_, podzial_.Zadanie(), porcja, TPolaczenieWatku{*bieg, bieg->pracuje, okno_});
  bieg->watek->Resume();
  *miejsce = std::move(bieg);
}

void TWykonaniePorcji::Zatrzymaj() {
  for (const auto& bieg : biegi_)
    if (bieg) bieg->watek->Terminate();
}

std::vector<TWynikPorcji> TWykonaniePorcji::Zakonczone() {
  std::vector<TWynikPorcji> wyniki;
  std::exception_ptr blad;
  for (auto& bieg : biegi_) {
    if (!bieg || bieg->pracuje.load(std::memory_order_acquire) > 0) continue;
    bieg->watek->WaitFor();
    if (!blad) blad = bieg->watek->Blad();
    bieg->wynik.BladOceny = bieg->watek->PrzerwanyBledemOceny();
    wyniki.push_back(std::move(bieg->wynik));
    bieg.reset();
  }
  if (blad) std::rethrow_exception(blad);
  return wyniki;
}

int64_t TWykonaniePorcji::Postep() const {
  int64_t zrobione = 0;
  for (const auto& bieg : biegi_)
    if (bieg) zrobione += bieg->zrobione;
  return zrobione;
}
