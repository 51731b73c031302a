/*
 * Each slot of biegi_ holds one running chunk or null. Uruchom fills a free slot with a worker and
 * the run object it reports to; Zakonczone empties the slot once the run's pracuje counter is down
 * to zero. Until then the caller has to keep serving events, because workers hand their records to
 * this thread.
 */
#include "TWykonaniePorcji.h"

#include <algorithm>
#include <exception>

#include "MaskiKombinacji.h"
#include "TWatekKombinacji.h"

TWykonaniePorcji::TWykonaniePorcji(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc,
                                   const TPodzialKombinacji& podzial, FrontEnd& okno, int32_t watki)
    : dane_(dane), odleglosc_(odleglosc), podzial_(podzial), okno_(okno), biegi_(std::max(watki, 1)) {}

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

int32_t TWykonaniePorcji::Wolne() const {
  return static_cast<int32_t>(std::count(biegi_.begin(), biegi_.end(), nullptr));
}

int32_t TWykonaniePorcji::Pracujace() const { return static_cast<int32_t>(biegi_.size()) - Wolne(); }

void TWykonaniePorcji::Uruchom(int64_t indeks) {
  // Requires Wolne() > 0: without a null slot this is end(), which must not be written to.
  auto miejsce = std::find(biegi_.begin(), biegi_.end(), nullptr);
  const TPorcja porcja = podzial_.Porcja(indeks);
  // The run stays local until Resume has succeeded, so a failed start leaves the slot free. The
  // worker keeps a reference to the run; moving the unique_ptr later does not change the object's
  // address.
  auto bieg = std::make_unique<TBieg>();
  bieg->od = porcja.Od;
  bieg->wynik.Indeks = indeks;
  TWejscieWatku wejscie{dane_, odleglosc_, dane_.Najmniejsza, *bieg, bieg->pracuje, okno_};
  if (podzial_.Zadanie().WszystkieK) {
    bieg->watek = std::make_unique<TWatekB>(wejscie);
  } else {
    auto watek = std::make_unique<TWatekA>(wejscie);
    watek->K = podzial_.Zadanie().K;
    bieg->watek = std::move(watek);
  }
  TWatekKombinacji& watek = *bieg->watek;
  // The range is set before Resume, as the worker may read it from then on.
  watek.Numer = porcja.Numer;
  watek.Prefiks = PrefiksWatku(porcja.Numer, podzial_.Zadanie().Bity);
  watek.BityPrefiksu = podzial_.Zadanie().Bity;
  watek.Od = porcja.Od;
  watek.Do = porcja.Do;
  watek.Resume();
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
    // The first failure is kept and the loop goes on, so that every ended worker is joined and its
    // slot freed before the rethrow.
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
  // Counts occupied slots only, so the sum drops when Zakonczone collects a chunk.
  for (const auto& bieg : biegi_)
    if (bieg) zrobione += bieg->zrobione;
  return zrobione;
}
