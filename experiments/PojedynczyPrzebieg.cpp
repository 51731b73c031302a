#include "DataCzas.h"
#include "PrzyWyjsciu.h"
#include "Raportowanie.h"
#include "TLogikaOkna.h"

// "Przetwórz bazę testową": the test set classified once, verbosely, with K from eK.
void TLogikaOkna::Button2Click() {
  TWykonywanaKomenda komenda(*this);
  const int32_t K = OdczytajK();
  // The end of the single run, and its way out of an error in the evaluation: without it an overflow
  // would leave every control disabled and the log hidden for good.
  const TPrzyWyjsciu przywrocenie([this] {
    OddajKontrolki();
    Okno.UstawWidocznoscLogu(true);
  });
  Okno.WyczyscLog();
  Okno.UstawWidocznoscLogu(false);
  ZablokujKontrolki();
  Okno.OdmalujPanel();
  Okno.UstawMaksimumPaska(1);
  Okno.UstawPozycjePaska(0);
  // The only event pass: everything that could change the run is disabled by now.
  Okno.PrzetworzZdarzenia();
  const MaskaAtrybutow maska = MaskaZListy();
  // The run keeps its own start; CzasStartu belongs to the sweep and the subset search.
  const double start = Teraz();
  // The thread setting serves the single run too; the lines come out as one thread writes them.
  TWynikPojedynczego wynik;
  wynik.maska = maska;
  wynik.K = K;
  wynik.liczbaKlas = Dane.LiczbaKlas;
  wynik.ustawienia = UstawieniaPrzebiegu();
  wynik.dokladnosc = Klasyfikuj(K, maska, true, LiczbaWatkow, &wynik.obiekty, UdzialTestowych, TaktTestowych);
  Okno.UstawPozycjePaska(1);
  Okno.DodajDoLogu("");
  Okno.DodajDoLogu("Atrybuty=" + maska);
  Okno.DodajDoLogu("");
  Okno.DodajDoLogu("Czas pracy: " + CzasNaTekst(Teraz() - start, Okno.SeparatorDziesietny()));
  PrzewinLog(Okno);
  wynik.numer = ++Wyniki.numer;
  Wyniki.pojedynczy = std::move(wynik);
}
