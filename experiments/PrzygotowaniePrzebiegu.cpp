/*
 * Prepares the window for a run and gives it back afterwards. A command reads K and the attribute
 * mask from the controls, locks them while it works, and must call OddajKontrolki with the same
 * Stop button on every way out.
 */
#include "LiczbyTekstowe.h"
#include "TLogikaOkna.h"

int32_t TLogikaOkna::OdczytajK() {
  int32_t K = CzytajLiczbeCalkowita(Okno.Tekst(Kontrolka::eK)).value_or(5);
  if (K < 1) K = 1;
  // The upper bound comes last and wins: unreadable text with Najmniejsza 3 gives 5, then 3.
  if (K > Dane.Najmniejsza) K = Dane.Najmniejsza;
  Okno.UstawTekst(Kontrolka::eK, std::to_string(K));
  return K;
}

MaskaAtrybutow TLogikaOkna::MaskaZListy() const {
  MaskaAtrybutow maska;
  for (int i = 0; i < Okno.LiczbaPozycjiAtrybutow(); ++i) maska += Okno.AtrybutZaznaczony(i) ? '1' : '0';
  return maska;
}

void TLogikaOkna::ZablokujKontrolki(std::optional<Kontrolka> przyciskStop) {
  // An empty przyciskStop differs from every control, so then nothing is spared.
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
  for (const TOpisKontrolki& opis : OpisyKontrolek)
    if (opis.blokowanaPrzezKomendy) Okno.UstawWlaczenie(opis.kontrolka, true);
}
