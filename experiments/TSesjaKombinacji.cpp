#include "TSesjaKombinacji.h"

#include <limits>

#include "MaskiKombinacji.h"
#include "TLogikaOkna.h"
#include "TWatekKombinacji.h"

TSesjaKombinacji::TSesjaKombinacji(TLogikaOkna& logika) : logika_(logika) {}

TSesjaKombinacji::~TSesjaKombinacji() { Zakoncz(); }

void TSesjaKombinacji::Przygotuj(bool wszystkieK, int32_t bity, int32_t najmniejsza, bool loguj) {
  bity_ = bity;
  loguj_ = loguj;
  separator_ = logika_.Okno.SeparatorDziesietny();
  najlepsze_ = TNajlepszeKombinacje(bity, logika_.Dane.LiczbaAtrybutow, OcenMaski(wszystkieK, najmniejsza),
                                    logika_.IleNajlepszych);
}

void TSesjaKombinacji::Uruchom(bool wszystkieK, int32_t bity, int32_t K) {
  Przygotuj(wszystkieK, bity, logika_.Dane.Najmniejsza, logika_.Okno.LogujZaznaczone());
  wszystkieK_ = wszystkieK;
  const TZadanieKombinacji zadanie{wszystkieK, wszystkieK ? 0 : K, bity};
  // Each worker takes the whole of its range; the worker keeps the end within it.
  const int64_t doKonca = std::numeric_limits<int64_t>::max();
  const auto ulozenie = std::make_shared<TUlozenieWyszukiwania>(logika_.Dane);
  for (int32_t i = 0; i < int32_t{1} << bity; ++i) {
    TSlotWatku& slot = sloty_[i].emplace(*this, i);
    Watki[i] = NowyWatekKombinacji(logika_.Dane, logika_.Odleglosc, zadanie, TPorcja{i, 0, doKonca},
                                   TPolaczenieWatku{slot, PracujaceWatki, logika_.Okno}, ulozenie);
    logika_.UruchomWatek(*Watki[i]);
    liczbaWatkow_ = i + 1;
  }
}

void TSesjaKombinacji::Zatrzymaj() {
  for (auto& watek : Watki)
    if (watek) watek->Terminate();
}

void TSesjaKombinacji::Czekaj() {
  while (Pracujace() > 0) logika_.Okno.CzekajNaZdarzenia();
  if (const std::exception_ptr blad = Dolacz()) std::rethrow_exception(blad);
}

std::exception_ptr TSesjaKombinacji::Dolacz() {
  std::exception_ptr blad;
  for (auto& watek : Watki) {
    if (!watek) continue;
    watek->WaitFor();
    przerwaneBledemOceny_ += watek->PrzerwanyBledemOceny();
    if (!blad) blad = watek->Blad();
    watek.reset();
  }
  return blad;
}

void TSesjaKombinacji::Zakoncz() noexcept {
  // The workers read the store and hand procedures to this thread: they end, served, before anything
  // they use goes. Should serving the hand-offs itself fail, nothing could keep them safe any more,
  // and the program ends (this is noexcept).
  TSesjaKombinacji::Zatrzymaj();
  while (Pracujace() > 0) logika_.Okno.CzekajNaZdarzenia();
  // Left this way, the search is given up already, with an error of its own on its way or after a
  // worker could not start: a worker's failure has nothing left to stop.
  Dolacz();
}

void TSesjaKombinacji::PokazPostep(int32_t okres) {
  int64_t zrobione = 0, razem = 0;
  for (int32_t i = 0; i < liczbaWatkow_; ++i) {
    zrobione += PostepWatku[i];
    razem += ZakresWatku[i];
  }
  // The ranges of one search add up to 2^n - 2^p, which the attribute limit keeps within 32 bits.
  logika_.PokazCzas(okres, static_cast<int32_t>(zrobione), static_cast<int32_t>(razem), logika_.CzasStartu);
  logika_.Okno.UstawPozycjePaska(static_cast<int>(zrobione));
}

int32_t TSesjaKombinacji::NajlepszyWatek() const {
  int32_t najlepszy = 0;
  for (int32_t j = 1; j < liczbaWatkow_; ++j)
    if (NajlepszaDokladnosc[j] > NajlepszaDokladnosc[najlepszy]) najlepszy = j;
  return najlepszy;
}

void TSesjaKombinacji::ZerujSlot(int32_t numer) {
  NajlepszaDokladnosc[numer] = 0;
  NajlepszeK[numer] = 1;
  NajlepszeAtrybuty[numer].clear();
}

void TSesjaKombinacji::Zastosuj(int32_t numer, int64_t kombinacja, int32_t K, double dokladnosc) {
  const bool lepsza = dokladnosc > NajlepszaDokladnosc[numer];
  const auto& poOcenie = logika_.PoOcenieKombinacji;
  MaskaAtrybutow maska;
  if (loguj_ || lepsza || poOcenie) maska = MaskaKombinacji(numer, bity_, logika_.Dane.LiczbaAtrybutow, kombinacja);
  if (loguj_) logika_.Okno.DodajDoLogu(LiniaKombinacji(maska, K, dokladnosc, separator_));
  if (lepsza) {
    NajlepszaDokladnosc[numer] = dokladnosc;
    NajlepszeK[numer] = K;
    NajlepszeAtrybuty[numer] = maska;
  }
  const TOcenionaKombinacja ocena{numer, kombinacja, K, dokladnosc};
  najlepsze_.Dodaj(ocena);
  if (poOcenie) poOcenie(ocena, maska);
}

void TSlotWatku::Zeruj() { sesja_.ZerujSlot(numer_); }

void TSlotWatku::UstawPostep(int64_t kombinacja, int64_t ostatnia) {
  // A whole worker's range: its combination numbers fit in 32 bits.
  sesja_.PostepWatku[numer_] = static_cast<int32_t>(kombinacja);
  sesja_.ZakresWatku[numer_] = static_cast<int32_t>(ostatnia);
  if (sesja_.wszystkieK_)
    sesja_.logika_.PokazPostepB();
  else
    sesja_.logika_.PokazPostepA();
}

void TSlotWatku::Zglos(int64_t kombinacja, int32_t K, double dokladnosc) {
  sesja_.Zastosuj(numer_, kombinacja, K, dokladnosc);
}
