/*
 * Reads a run's inputs from the window and switches its controls around the run. ZablokujKontrolki
 * goes before the work and OddajKontrolki after it, with the same button passed to both.
 */
#include "LiczbyTekstowe.h"
#include "Odleglosci.h"
#include "TLogikaOkna.h"

// Unreadable text counts as 5; with Najmniejsza = 3 that becomes 3, and the field is rewritten to
// show the K really used.
int32_t TLogikaOkna::OdczytajK() {
  int32_t K = CzytajLiczbeCalkowita(Okno.Tekst(Kontrolka::eK)).value_or(5);
  if (K < 1) K = 1;
  if (K > Dane.Najmniejsza) K = Dane.Najmniejsza;
  Okno.UstawTekst(Kontrolka::eK, std::to_string(K));
  return K;
}

MaskaAtrybutow TLogikaOkna::MaskaZListy() const {
  MaskaAtrybutow maska;
  for (int i = 0; i < Okno.LiczbaPozycjiAtrybutow(); ++i) maska += Okno.AtrybutZaznaczony(i) ? '1' : '0';
  return maska;
}

TUstawieniaPrzebiegu TLogikaOkna::UstawieniaPrzebiegu() const {
  const int indeks = Okno.IndeksOdleglosci();
  // An index outside the table, such as -1, gives an empty measure name instead of a read out of
  // bounds.
  const bool znana = indeks >= 0 && indeks < static_cast<int>(MiaryOdleglosci.size());
  return {PlikTreningowy, PlikTestowy,
          znana ? std::string(MiaryOdleglosci[static_cast<std::size_t>(indeks)].podpis) : std::string(), LiczbaWatkow,
          Dane.LiczbaTestowych};
}

// An empty przyciskStop equals no control, so then no button is spared.
void TLogikaOkna::ZablokujKontrolki(std::optional<Kontrolka> przyciskStop) {
  for (const TOpisKontrolki& opis : OpisyKontrolek)
    if (opis.blokowanaPrzezKomendy && opis.kontrolka != przyciskStop) Okno.UstawWlaczenie(opis.kontrolka, false);
  if (przyciskStop) {
    Okno.UstawTekst(*przyciskStop, "Stop");
    Okno.UstawTag(*przyciskStop, 1);
  }
}

void TLogikaOkna::OddajKontrolki(std::optional<Kontrolka> przyciskStop) {
  if (przyciskStop) {
    Okno.UstawTekst(*przyciskStop, PoczatkowyTekst(*przyciskStop));
    Okno.UstawTag(*przyciskStop, 0);
  }
  // The stop button is not spared here, since a click on it may have disabled it.
  for (const TOpisKontrolki& opis : OpisyKontrolek)
    if (opis.blokowanaPrzezKomendy) Okno.UstawWlaczenie(opis.kontrolka, true);
}
