#include "TSesjaKombinacji.h"

#include <type_traits>

#include "TLogikaOkna.h"
#include "TWatekKombinacji.h"

namespace {
// The worker's number in bity base-2 digits, least significant first.
MaskaAtrybutow PrefiksWatku(int32_t numer, int32_t bity) {
  MaskaAtrybutow prefiks(bity, '0');
  for (int32_t j = 0; j < bity; ++j)
    if (numer >> j & 1) prefiks[j] = '1';
  return prefiks;
}
}  // namespace

TSesjaKombinacji::TSesjaKombinacji(TLogikaOkna& logika) : logika_(logika) {}

TSesjaKombinacji::~TSesjaKombinacji() { Zakoncz(); }

template <class TWatek>
void TSesjaKombinacji::Uruchom(std::array<std::unique_ptr<TWatek>, SlotyWatkow>& watki, int32_t bity, int32_t K) {
  FrontEnd& okno = logika_.Okno;
  const bool loguj = okno.LogujZaznaczone();
  najlepsze_ = TNajlepszeKombinacje(bity, logika_.Dane.LiczbaAtrybutow, logika_.IleNajlepszych);
  for (int32_t i = 0; i < int32_t{1} << bity; ++i) {
    auto& watek = watki[i] = std::make_unique<TWatek>(TWejscieWatku{logika_.Dane, logika_.Odleglosc,
                                                                     logika_.Dane.Najmniejsza,
                                                                     okno.SeparatorDziesietny(), TSlotWatku(*this, i),
                                                                     PracujaceWatki, okno});
    watek->Numer = i;
    watek->Prefiks = PrefiksWatku(i, bity);
    watek->BityPrefiksu = bity;
    watek->Loguj = loguj;
    if constexpr (std::is_same_v<TWatek, TWatekA>) watek->K = K;
    logika_.UruchomWatek(*watek);
    liczbaWatkow_ = i + 1;
  }
}

void TSesjaKombinacji::UruchomA(int32_t bity, int32_t K) {
  pokazPostep_ = &TLogikaOkna::PokazPostepA;
  Uruchom(WatkiA, bity, K);
}

void TSesjaKombinacji::UruchomB(int32_t bity) {
  pokazPostep_ = &TLogikaOkna::PokazPostepB;
  Uruchom(WatkiB, bity, 0);
}

void TSesjaKombinacji::Zatrzymaj() {
  for (auto& watek : WatkiA)
    if (watek) watek->Terminate();
  for (auto& watek : WatkiB)
    if (watek) watek->Terminate();
}

void TSesjaKombinacji::Czekaj() {
  while (Pracujace() > 0) logika_.Okno.CzekajNaZdarzenia();
  if (const std::exception_ptr blad = Dolacz()) std::rethrow_exception(blad);
}

std::exception_ptr TSesjaKombinacji::Dolacz() {
  std::exception_ptr blad;
  const auto dolacz = [&](auto& watki) {
    for (auto& watek : watki) {
      if (!watek) continue;
      watek->WaitFor();
      przerwaneBledemOceny_ += watek->PrzerwanyBledemOceny();
      if (!blad) blad = watek->Blad();
      watek.reset();
    }
  };
  dolacz(WatkiA);
  dolacz(WatkiB);
  return blad;
}

void TSesjaKombinacji::Zakoncz() noexcept {
  // The workers read the store and hand procedures to this thread: they end, served, before anything
  // they use goes. Should serving the hand-offs itself fail, nothing could keep them safe any more,
  // and the program ends (this is noexcept).
  Zatrzymaj();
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

void TSlotWatku::Zeruj() const {
  sesja_.NajlepszaDokladnosc[numer_] = 0;
  sesja_.NajlepszeK[numer_] = 1;
  sesja_.NajlepszeAtrybuty[numer_].clear();
}

void TSlotWatku::UstawPostep(int32_t kombinacja, int32_t ostatnia) const {
  sesja_.PostepWatku[numer_] = kombinacja;
  sesja_.ZakresWatku[numer_] = ostatnia;
  (sesja_.logika_.*sesja_.pokazPostep_)();
}

void TSlotWatku::DopiszLinie(const std::string& linia) const { sesja_.logika_.Okno.DodajDoLogu(linia); }

void TSlotWatku::Zglos(int64_t kombinacja, double dokladnosc, int32_t K, const MaskaAtrybutow& maska) const {
  if (dokladnosc > sesja_.NajlepszaDokladnosc[numer_]) {
    sesja_.NajlepszaDokladnosc[numer_] = dokladnosc;
    sesja_.NajlepszeK[numer_] = K;
    sesja_.NajlepszeAtrybuty[numer_] = maska;
  }
  const TOcenionaKombinacja ocena{numer_, kombinacja, K, dokladnosc};
  sesja_.najlepsze_.Dodaj(ocena);
  if (sesja_.logika_.PoOcenieKombinacji) sesja_.logika_.PoOcenieKombinacji(ocena, maska);
}
