#include "TWykonaniePorcji.h"

#include <algorithm>
#include <exception>

#include "TWatekKombinacji.h"

TWykonaniePorcji::TWykonaniePorcji(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc,
                                   const TPodzialKombinacji& podzial, FrontEnd& okno, int32_t watki,
                                   const TWalidacja* walidacja)
    : dane_(dane),
      odleglosc_(odleglosc),
      podzial_(podzial),
      okno_(okno),
      watki_(std::max(watki, 1)),
      walidacja_(walidacja),
      ulozenie_(std::make_shared<TUlozenieWyszukiwania>(dane)) {}

TWykonaniePorcji::~TWykonaniePorcji() {
  // The workers read the store and hand procedures to this thread: they end, served, before it goes.
  Zatrzymaj();
  // The wait goes through the event loop and not straight to WaitFor: a worker blocked in a
  // hand-off ends only after this thread has run its procedure, so joining it first would
  // deadlock.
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

void TWykonaniePorcji::Uruchom(const std::vector<int64_t>& indeksy) {
  // The first free place, in the order the chunks were collected; past the last one the list grows,
  // before the thread starts.
  auto miejsce = std::find(biegi_.begin(), biegi_.end(), nullptr);
  if (miejsce == biegi_.end()) miejsce = biegi_.insert(biegi_.end(), nullptr);
  const TPorcja pierwsza = podzial_.Porcja(indeksy.front());
  const TPorcja porcja{pierwsza.Numer, pierwsza.Od, podzial_.Porcja(indeksy.back()).Do};
  auto bieg = std::make_unique<TBieg>();
  bieg->od = porcja.Od;
  bieg->wielkosc = podzial_.Zadanie().Wielkosc;
  for (const int64_t indeks : indeksy) bieg->wyniki.emplace_back().Indeks = indeks;
  bieg->watek = NowyWatekKombinacji(dane_, odleglosc_, podzial_.Zadanie(), porcja,
                                    TPolaczenieWatku{*bieg, bieg->pracuje, okno_}, ulozenie_, walidacja_);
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
    if (!bieg) continue;
    if (bieg->pracuje.load(std::memory_order_acquire) > 0) {
      // The last chunk waits for the worker's end, so that its thread is free once it is collected.
      std::size_t cale = bieg->zebrane;
      while (cale + 1 < bieg->wyniki.size() && bieg->wyniki[cale].Rozstrzygniety(podzial_)) ++cale;
      Zbierz(*bieg, cale, wyniki);
      continue;
    }
    bieg->watek->WaitFor();
    if (!blad) blad = bieg->watek->Blad();
    if (bieg->watek->PrzerwanyBledemOceny()) {
      // The failed evaluation is the one after the last handed over: in the first chunk not done whole.
      for (std::size_t i = bieg->zebrane; i < bieg->wyniki.size(); ++i)
        if (!bieg->wyniki[i].Rozstrzygniety(podzial_)) {
          bieg->wyniki[i].BladOceny = true;
          break;
        }
    }
    Zbierz(*bieg, bieg->wyniki.size(), wyniki);
    bieg.reset();
  }
  if (blad) std::rethrow_exception(blad);
  return wyniki;
}

void TWykonaniePorcji::Zbierz(TBieg& bieg, std::size_t koniec, std::vector<TWynikPorcji>& wyniki) const {
  for (; bieg.zebrane < koniec; ++bieg.zebrane) {
    TWynikPorcji& wynik = bieg.wyniki[bieg.zebrane];
    bieg.zebraneKombinacje += podzial_.Kombinacji(wynik.Indeks);
    wyniki.push_back(std::move(wynik));
  }
}

int64_t TWykonaniePorcji::Postep() const {
  int64_t zrobione = 0;
  for (const auto& bieg : biegi_)
    if (bieg) zrobione += std::max<int64_t>(bieg->zrobione - bieg->zebraneKombinacje, 0);
  return zrobione;
}
