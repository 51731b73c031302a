#include <algorithm>
#include <string>
#include <system_error>

#include "DataCzas.h"
#include "Format.h"
#include "Raportowanie.h"
#include "TLogikaOkna.h"
#include "TSesjaKombinacji.h"

namespace {

using enum Kontrolka;

// Masks and progress are counted in signed 32 bits: 2^n - 1 must fit.
constexpr int32_t MaksAtrybutowKombinacji = 31;

// Events processed after the last worker has ended, before the result is shown.
constexpr int PrzebiegiPoKoncu = 1000;

// The result lines, and the search's results for the front ends.
void PokazWynik(TLogikaOkna& l, TSesjaKombinacji& sesja, Kontrolka przycisk, int32_t K) {
  const int32_t najlepszy = sesja.NajlepszyWatek();
  const std::string separator = l.Okno.SeparatorDziesietny();
  const double dokladnosc = sesja.NajlepszaDokladnosc[najlepszy];
  l.Okno.UstawTekstStatusu("Total accuracy=" + FormatujStalo(dokladnosc, 4, separator));
  l.Okno.DodajDoLogu("");
  l.Okno.DodajDoLogu("Optymalne:");
  l.Okno.DodajDoLogu(
      LiniaWynikuKombinacji(sesja.NajlepszeAtrybuty[najlepszy], sesja.NajlepszeK[najlepszy], dokladnosc, separator));
  l.Okno.DodajDoLogu("");
  l.Okno.DodajDoLogu("Czas pracy: " + CzasNaTekst(Teraz() - l.CzasStartu, separator));
  PrzewinLog(l.Okno);

  TNajlepszeKombinacje& najlepsze = sesja.Najlepsze();
  najlepsze.Zakoncz();
  const int32_t n = l.Dane.LiczbaAtrybutow;
  const int64_t planowane = int64_t{1} << n;
  l.Wyniki.przeszukanie = TWynikPrzeszukania{przycisk == Button5,
                                             K,
                                             n,
                                             najlepsze.Ocenione(),
                                             planowane,
                                             l.Okno.Tag(przycisk) > 1 && najlepsze.Ocenione() < planowane,
                                             sesja.NajlepszeAtrybuty[najlepszy],
                                             sesja.NajlepszeK[najlepszy],
                                             sesja.NajlepszaDokladnosc[najlepszy],
                                             std::move(najlepsze),
                                             ++l.Wyniki.numer};
}

void Przywroc(TLogikaOkna& l, Kontrolka przycisk) {
  l.OddajKontrolki(przycisk);
  l.Okno.UstawWidocznoscLogu(true);
}

// Both searches: the fixed-K one with TWatekA workers on Button4, the every-K one with TWatekB workers
// on Button5.
void Kombinacje(TLogikaOkna& l, Kontrolka przycisk) {
  FrontEnd& okno = l.Okno;
  switch (okno.Tag(przycisk)) {
    case 0:
      break;
    case 1:  // the Stop click, nested in the running search's wait
      if (l.SesjaKombinacji) l.SesjaKombinacji->Zatrzymaj();
      okno.UstawWlaczenie(przycisk, false);
      okno.UstawTag(przycisk, 2);
      return;
    default:
      return;  // a stop is under way
  }

  const int32_t n = l.Dane.LiczbaAtrybutow;
  if (n > MaksAtrybutowKombinacji) {
    okno.PokazKomunikat("Przeszukiwanie kombinacji jest możliwe dla najwyżej " +
                        std::to_string(MaksAtrybutowKombinacji) + " atrybutów; wczytany zbiór ma ich " +
                        std::to_string(n) + ".");
    return;
  }

  TWykonywanaKomenda komenda(l);
  const bool wszystkieK = przycisk == Button5;
  const int32_t K = wszystkieK ? 0 : l.OdczytajK();
  try {
    okno.WyczyscLog();
    okno.OdmalujPanel();
    l.ZablokujKontrolki(przycisk);
    l.CzasStartu = Teraz();
    okno.UstawMaksimumPaska(static_cast<int32_t>((int64_t{1} << n) - 1));
    okno.UstawPozycjePaska(0);
    // A new session's slots start reset; the last search's go with it.
    l.SesjaKombinacji = l.NowaSesjaKombinacji ? l.NowaSesjaKombinacji(l) : std::make_unique<TSesjaKombinacji>(l);
    TSesjaKombinacji& sesja = *l.SesjaKombinacji;

    // With fewer attributes than the thread setting's bits, one worker per mask.
    const int32_t bity = std::min(l.BityWatkow, n);
    try {
      sesja.Uruchom(wszystkieK, bity, K);
    } catch (const std::system_error& e) {
      const std::string komunikat = "Nie można utworzyć wątku nr " + std::to_string(sesja.Uruchomione()) + " (" +
                                    e.what() + "). Przeszukiwanie kombinacji przerwano.";
      l.SesjaKombinacji.reset();
      Przywroc(l, przycisk);
      okno.PokazKomunikat(komunikat);
      return;
    }
    sesja.Czekaj();
    for (int i = 0; i < PrzebiegiPoKoncu; ++i) okno.PrzetworzZdarzenia();
    PokazWynik(l, sesja, przycisk, K);
  } catch (...) {
    l.SesjaKombinacji.reset();
    Przywroc(l, przycisk);
    throw;
  }
  Przywroc(l, przycisk);
}

}  // namespace

void TLogikaOkna::Button4Click() { Kombinacje(*this, Button4); }

void TLogikaOkna::Button5Click() { Kombinacje(*this, Button5); }
