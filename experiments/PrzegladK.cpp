#include "DataCzas.h"
#include "Format.h"
#include "KlasyfikatorRegul.h"
#include "PrzyWyjsciu.h"
#include "Raportowanie.h"
#include "TLogikaOkna.h"

namespace {

// K = 1..Najmniejsza with progress, time estimates and a line per K while "Loguj" is ticked. The event
// pass before each K is where a Stop click arrives; the K in progress still counts.
TWynikPrzegladu PrzegladajK(TLogikaOkna& logika, TKlasyfikatorRegulyWszystkichK& wszystkieK,
                            const MaskaAtrybutow& maska) {
  FrontEnd& okno = logika.Okno;
  const int32_t najmniejsza = logika.Dane.Najmniejsza;
  TWynikPrzegladu wynik{maska, {}, najmniejsza};
  okno.UstawMaksimumPaska(najmniejsza);
  okno.UstawPozycjePaska(0);
  for (int32_t K = 1; K <= najmniejsza; ++K) {
    // Where every K was worked out at once, at K = 1, no work is left after it: the estimate says so,
    // rather than taking the first step's time for the time of each K to come.
    logika.PokazCzas(2, K, wszystkieK.Policzone() ? K : najmniejsza, logika.CzasStartu);
    okno.UstawPozycjePaska(K);
    okno.PrzetworzZdarzenia();
    const double dokladnosc = wszystkieK.Klasyfikuj(K);
    if (okno.LogujZaznaczone())
      okno.DodajDoLogu("K=" + std::to_string(K) +
                       "   Total accuracy=" + FormatujStalo(dokladnosc, 4, okno.SeparatorDziesietny()));
    wynik.dokladnosci.push_back(dokladnosc);
    // Strictly better only: among equal accuracies the smallest K stays.
    if (dokladnosc > wynik.najlepsza) {
      wynik.najlepsza = dokladnosc;
      wynik.najlepszeK = K;
    }
    if (okno.Tag(Kontrolka::Button3) > 1) {
      wynik.zatrzymany = K < najmniejsza;
      break;
    }
  }
  return wynik;
}

}  // namespace

// "Analiza po wszystkich sąsiadach": every K up to the smallest class, the best one reported. The same
// handler is the running sweep's "Stop": Tag 1 while it runs, 2 once a stop is asked for.
void TLogikaOkna::Button3Click() {
  if (Okno.Tag(Kontrolka::Button3) == 1) {
    Okno.UstawWlaczenie(Kontrolka::Button3, false);
    Okno.UstawTag(Kontrolka::Button3, 2);
    return;
  }
  TWykonywanaKomenda komenda(*this);
  // The end of the sweep, and its way out of an error in an evaluation: the button must not stay "Stop"
  // with every other control disabled.
  const TPrzyWyjsciu przywrocenie([this] {
    OddajKontrolki(Kontrolka::Button3);
    Okno.UstawWidocznoscLogu(true);
  });
  Okno.WyczyscLog();
  Okno.UstawWidocznoscLogu(false);
  Okno.OdmalujPanel();
  ZablokujKontrolki(Kontrolka::Button3);
  const MaskaAtrybutow maska = MaskaZListy();
  CzasStartu = Teraz();
  // Every K is computed in one pass when K = 1 is asked for, after its event pass.
  TKlasyfikatorRegulyWszystkichK wszystkieK(Dane, Odleglosc, Regula, maska, Dane.Najmniejsza, LiczbaWatkow,
                                            UdzialTestowych, TaktTestowych);
  TWynikPrzegladu wynik = PrzegladajK(*this, wszystkieK, maska);

  const std::string separator = Okno.SeparatorDziesietny();
  const std::string dokladnosc = FormatujStalo(wynik.najlepsza, 4, separator);
  Okno.UstawTekstStatusu("Total accuracy=" + dokladnosc);
  Okno.DodajDoLogu("");
  Okno.DodajDoLogu("Optymalne:");
  Okno.DodajDoLogu("Atrybuty=" + maska + "    K=" + std::to_string(wynik.najlepszeK) +
                   "   Total accuracy=" + dokladnosc);
  Okno.DodajDoLogu("");
  Okno.DodajDoLogu("Czas pracy: " + CzasNaTekst(Teraz() - CzasStartu, separator));
  PrzewinLog(Okno);
  wynik.numer = ++Wyniki.numer;
  wynik.ustawienia = UstawieniaPrzebiegu();
  Wyniki.przeglad = std::move(wynik);
}
