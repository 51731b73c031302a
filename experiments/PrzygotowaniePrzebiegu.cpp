#include "LiczbyTekstowe.h"
#include "TLogikaOkna.h"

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

void TLogikaOkna::UstawWlaczenie(std::initializer_list<Kontrolka> kontrolki, bool wlaczone) {
  for (const Kontrolka k : kontrolki) Okno.UstawWlaczenie(k, wlaczone);
}
