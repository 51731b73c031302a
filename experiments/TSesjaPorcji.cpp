#include "TSesjaPorcji.h"

#include <algorithm>
#include <chrono>

#include "Budzik.h"
#include "PrzeszukanieWalidacji.h"
#include "TLogikaOkna.h"
#include "TWykonaniePorcji.h"

namespace {

// The helpers' messages come without a hand-off: the wait for events ends this often to look at them.
constexpr auto OkresBudzenia = std::chrono::milliseconds(5);

}  // namespace

TSesjaPorcji::TSesjaPorcji(TLogikaOkna& logika, TUstawieniaPorcji ustawienia)
    : TSesjaKombinacji(logika), ustawienia_(ustawienia) {}

// The chunks still running end, served, before the merge and the cut they use go.
TSesjaPorcji::~TSesjaPorcji() { wykonanie_.reset(); }

void TSesjaPorcji::Uruchom(bool wszystkieK, int32_t bityWatkow, int32_t K) {
  const TMagazynDanych& dane = logika_.Dane;
  const TWalidacja* walidacja = ustawienia_.Walidacja;
  // What each accuracy is a share of, and the every-K search's last K.
  const int32_t obiekty = walidacja ? walidacja->LiczbaObiektow() : dane.LiczbaTestowych;
  const int32_t najmniejsza = walidacja ? walidacja->NajwiekszeK() : dane.Najmniejsza;
  // As with the threads, no more workers than masks.
  const int32_t bity = std::min(ustawienia_.BityPodzialu.value_or(bityWatkow), dane.LiczbaAtrybutow);
  Przygotuj(wszystkieK, bity, najmniejsza, !walidacja && logika_.Okno.LogujZaznaczone());
  std::optional<int64_t> wielkosc = ustawienia_.Wielkosc;
  if (!wielkosc && ustawienia_.Zapis) wielkosc = ustawienia_.Zapis->ZapisanaWielkosc();
  const int32_t procesy = ustawienia_.Pomocnicy ? 1 + ustawienia_.Pomocnicy->LiczbaPomocnikow() : 1;
  const TZadanieKombinacji zadanie{
      wszystkieK, wszystkieK ? 0 : K, bity,
      wielkosc.value_or(DomyslnaWielkoscPorcji(dane, wszystkieK, bity, procesy, walidacja != nullptr))};
  podzial_.emplace(zadanie, dane.LiczbaAtrybutow, najmniejsza);
  liczbaWatkow_ = podzial_->LiczbaWatkow();
  for (int32_t i = 0; i < liczbaWatkow_; ++i) ZerujSlot(i);
  scalanie_.emplace(
      *podzial_, [this](int32_t numer, int64_t c, int32_t k, double dokladnosc) { Zastosuj(numer, c, k, dokladnosc); });
  zajete_.assign(static_cast<std::size_t>(podzial_->LiczbaPorcji()), 0);
  if (ustawienia_.Zapis) {
    int64_t wczytane = 0;
    ustawienia_.Zapis->Wczytaj(*podzial_, obiekty, [this, &wczytane](TWynikPorcji wynik) {
      // A chunk recorded twice (two runs appending to one file) counts once.
      char& zajeta = zajete_[static_cast<std::size_t>(wynik.Indeks)];
      if (zajeta) return false;
      zajeta = 1;
      ++wczytane;
      zrobione_ += podzial_->Kombinacji(wynik.Indeks);
      scalanie_->Dodaj(std::move(wynik));
      return true;
    });
    if (wczytane > 0 && ustawienia_.PoWczytaniu) ustawienia_.PoWczytaniu(wczytane, zrobione_, PozycjaPaska(zrobione_));
  }
  // Helpers take a chunk at a time: beside them, so do this process's threads, lest they leave them
  // nothing; and so they do when they outnumber the workers, lest some of them be left idle.
  grupami_ = procesy == 1 && bityWatkow <= bity;
  wykonanie_ = std::make_unique<TWykonaniePorcji>(dane, logika_.Odleglosc, *podzial_, logika_.Okno,
                                                  int32_t{1} << bityWatkow, walidacja);
  if (ustawienia_.Pomocnicy) ustawienia_.Pomocnicy->Rozpocznij(*podzial_, obiekty);
}

void TSesjaPorcji::Zatrzymaj() {
  zatrzymana_ = true;
  if (wykonanie_) wykonanie_->Zatrzymaj();
  if (ustawienia_.Pomocnicy) ustawienia_.Pomocnicy->Zatrzymaj();
}

bool TSesjaPorcji::PozostajaDoPrzydzialu() {
  while (nastepna_ < podzial_->LiczbaPorcji() &&
         (zajete_[static_cast<std::size_t>(nastepna_)] || !scalanie_->Potrzebna(nastepna_)))
    ++nastepna_;
  return !zatrzymana_ && nastepna_ < podzial_->LiczbaPorcji();
}

std::optional<int64_t> TSesjaPorcji::Przydziel() {
  if (!PozostajaDoPrzydzialu()) return std::nullopt;
  zajete_[static_cast<std::size_t>(nastepna_)] = 1;
  return nastepna_++;
}

std::vector<int64_t> TSesjaPorcji::PrzydzielGrupe() {
  std::vector<int64_t> grupa;
  const std::optional<int64_t> pierwsza = Przydziel();
  if (!pierwsza) return grupa;
  grupa.push_back(*pierwsza);
  if (!grupami_) return grupa;
  // Chunk j + 1 of a worker is numbered one round of the workers after chunk j.
  for (int64_t i = *pierwsza + podzial_->LiczbaWatkow();
       i < podzial_->LiczbaPorcji() && !zajete_[static_cast<std::size_t>(i)]; i += podzial_->LiczbaWatkow()) {
    zajete_[static_cast<std::size_t>(i)] = 1;
    grupa.push_back(i);
  }
  return grupa;
}

void TSesjaPorcji::Przyjmij(TWynikPorcji wynik) {
  // An undecided result is neither counted nor recorded, but the merge still gets it.
  if (wynik.Rozstrzygniety(*podzial_)) {
    zrobione_ += podzial_->Kombinacji(wynik.Indeks);
    if (ustawienia_.Zapis) ustawienia_.Zapis->Dopisz(wynik);
  }
  scalanie_->Dodaj(std::move(wynik));
}

void TSesjaPorcji::Czekaj() {
  TPomocnicyPorcji* const pomocnicy = ustawienia_.Pomocnicy;
  const TBudzik budzik(logika_.Okno, OkresBudzenia);
  for (;;) {
    for (TWynikPorcji& wynik : wykonanie_->Zakonczone()) Przyjmij(std::move(wynik));
    while (wykonanie_->Wolne() > 0)
      if (const std::vector<int64_t> grupa = PrzydzielGrupe(); !grupa.empty())
        wykonanie_->Uruchom(grupa);
      else
        break;
    if (pomocnicy) pomocnicy->Obsluz(*this);
    PokazPostepPorcji();
    const bool pracuja = wykonanie_->Pracujace() > 0 || (pomocnicy && pomocnicy->Pracujace() > 0);
    if (!pracuja && !PozostajaDoPrzydzialu()) break;
    logika_.Okno.CzekajNaZdarzenia();
  }
  if (pomocnicy) pomocnicy->Zakoncz();
  // What the result reports is on disk by the time it is printed.
  if (ustawienia_.Zapis) ustawienia_.Zapis->Utrwal();
  scalanie_->Domknij();
  przerwaneBledemOceny_ = scalanie_->PrzerwaneBledemOceny();
}

void TSesjaPorcji::PokazPostepPorcji() {
  int64_t zrobione = zrobione_ + wykonanie_->Postep();
  if (ustawienia_.Pomocnicy) zrobione += ustawienia_.Pomocnicy->Postep();
  zrobione = std::min(zrobione, podzial_->Wszystkich() - 1);
  if (zrobione == pokazane_) return;
  pokazane_ = zrobione;
  // The counts are within 32 bits: the attribute limit keeps 2^n - 1 there.
  logika_.PokazCzas(1, static_cast<int32_t>(zrobione), static_cast<int32_t>(podzial_->Wszystkich() - 1),
                    logika_.CzasStartu);
  logika_.Okno.UstawPozycjePaska(PozycjaPaska(zrobione));
}

int TSesjaPorcji::PozycjaPaska(int64_t zrobione) const {
  const TWalidacja* walidacja = ustawienia_.Walidacja;
  if (!walidacja) return static_cast<int>(std::min(zrobione, podzial_->Wszystkich() - 1));
  const int64_t ocen = int64_t{walidacja->Czesci().liczba} * podzial_->LiczbaK();
  return PozycjaPaskaWalidacji(zrobione * ocen, podzial_->Wszystkich() * ocen);
}
