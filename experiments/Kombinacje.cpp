#include <algorithm>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>

#include "DataCzas.h"
#include "Format.h"
#include "Raportowanie.h"
#include "TLogikaOkna.h"
#include "TWatekKombinacji.h"

namespace {

using enum Kontrolka;

// Masks and progress are counted in signed 32 bits: 2^n - 1 must fit.
constexpr int32_t MaksAtrybutowKombinacji = 31;

// Events processed after the last worker has ended, before the result is shown.
constexpr int PrzebiegiPoKoncu = 1000;

template <class TWatek>
using TWatki = std::array<std::unique_ptr<TWatek>, SlotyWatkow>;

// The worker's number in bity base-2 digits, least significant first.
MaskaAtrybutow PrefiksWatku(int32_t numer, int32_t bity) {
  MaskaAtrybutow prefiks(bity, '0');
  for (int32_t j = 0; j < bity; ++j)
    if (numer >> j & 1) prefiks[j] = '1';
  return prefiks;
}

void WyzerujSloty(TLogikaOkna& l) {
  for (int i = 0; i < SlotyWatkow; ++i) {
    l.NajlepszaDokladnosc[i] = 0;
    l.NajlepszeAtrybuty[i].clear();
    l.NajlepszeK[i] = 0;
    // So that the first reports do not add up what an earlier, larger search left behind.
    l.PostepWatku[i].store(0, std::memory_order_relaxed);
    l.ZakresWatku[i].store(0, std::memory_order_relaxed);
  }
}

// Serves hand-offs and events until every started worker has ended, then joins and releases them.
template <class TWatek>
void ZaczekajNaWatki(TLogikaOkna& l, TWatki<TWatek>& watki) {
  while (l.PracujaceWatki.load(std::memory_order_acquire) > 0) l.Okno.CzekajNaZdarzenia();
  for (auto& watek : watki) {
    if (!watek) continue;
    watek->WaitFor();
    watek.reset();
  }
}

template <class TWatek>
void ZatrzymajWatki(TWatki<TWatek>& watki) {
  for (auto& watek : watki)
    if (watek) watek->Terminate();
}

// Creates and starts the workers one after the other; the text of the failure when one could not be
// started (those before it run on).
template <class TWatek>
std::optional<std::string> UruchomWatki(TLogikaOkna& l, TWatki<TWatek>& watki, int32_t bity, int32_t K) {
  const bool loguj = l.Okno.LogujZaznaczone();
  for (int32_t i = 0; i < int32_t{1} << bity; ++i) {
    auto& watek = watki[i] = std::make_unique<TWatek>(l);
    watek->Numer = i;
    watek->Prefiks = PrefiksWatku(i, bity);
    watek->BityPrefiksu = bity;
    watek->Loguj = loguj;
    if constexpr (std::is_same_v<TWatek, TWatekA>) watek->K = K;
    try {
      l.UruchomWatek(*watek);
    } catch (const std::system_error& e) {
      watek.reset();
      return "Nie można utworzyć wątku nr " + std::to_string(i) + " (" + e.what() +
             "). Przeszukiwanie kombinacji przerwano.";
    }
  }
  return std::nullopt;
}

void PokazWynik(TLogikaOkna& l, int32_t liczbaWatkow) {
  int32_t najlepszy = 0;
  for (int32_t j = 1; j < liczbaWatkow; ++j)
    if (l.NajlepszaDokladnosc[j] > l.NajlepszaDokladnosc[najlepszy]) najlepszy = j;
  const std::string separator = l.Okno.SeparatorDziesietny();
  const std::string dokladnosc = FormatujStalo(l.NajlepszaDokladnosc[najlepszy], 4, separator);
  l.Okno.UstawTekstStatusu("Total accuracy=" + dokladnosc);
  l.Okno.DodajDoLogu("");
  l.Okno.DodajDoLogu("Optymalne:");
  l.Okno.DodajDoLogu("Atrybuty=" + l.NajlepszeAtrybuty[najlepszy] + "   K=" + std::to_string(l.NajlepszeK[najlepszy]) +
                     "   Total accuracy=" + dokladnosc);
  l.Okno.DodajDoLogu("");
  l.Okno.DodajDoLogu("Czas pracy: " + CzasNaTekst(Teraz() - l.CzasStartu, separator));
  PrzewinLog(l.Okno);
}

void Przywroc(TLogikaOkna& l, Kontrolka przycisk) {
  l.Okno.UstawWlaczenie(lAtrybuty, true);
  l.Okno.UstawTekst(przycisk, "Kombinacje");
  l.Okno.UstawTag(przycisk, 0);
  l.UstawWlaczenie({Button3, Button4, Button5, Button2, Button1, SpeedButton1, SpeedButton2, cbOdleglosci, eK}, true);
  l.Okno.UstawWidocznoscLogu(true);
  l.Okno.UstawWlaczenie(tbWatki, true);
}

// Both searches: the fixed-K one with TWatekA workers, the every-K one with TWatekB; przycisk is the
// search's own button, drugi the other search's.
template <class TWatek>
void Kombinacje(TLogikaOkna& l, Kontrolka przycisk, Kontrolka drugi, TWatki<TWatek>& watki) {
  FrontEnd& okno = l.Okno;
  switch (okno.Tag(przycisk)) {
    case 0: break;
    case 1:  // the Stop click, nested in the running search's wait
      ZatrzymajWatki(watki);
      okno.UstawWlaczenie(przycisk, false);
      okno.UstawTag(przycisk, 2);
      return;
    default: return;  // a stop is under way
  }

  const int32_t n = l.Dane.LiczbaAtrybutow;
  if (n > MaksAtrybutowKombinacji) {
    okno.PokazKomunikat("Przeszukiwanie kombinacji jest możliwe dla najwyżej " +
                        std::to_string(MaksAtrybutowKombinacji) + " atrybutów; wczytany zbiór ma ich " +
                        std::to_string(n) + ".");
    return;
  }

  TWykonywanaKomenda komenda(l);
  int32_t K = 0;
  if constexpr (std::is_same_v<TWatek, TWatekA>) K = l.OdczytajK();
  try {
    okno.WyczyscLog();
    okno.OdmalujPanel();
    l.UstawWlaczenie({eK, lAtrybuty, cbOdleglosci, drugi, Button3, Button2, Button1}, false);
    okno.UstawTekst(przycisk, "Stop");
    okno.UstawTag(przycisk, 1);
    l.UstawWlaczenie({SpeedButton1, SpeedButton2, tbWatki}, false);
    l.CzasStartu = Teraz();
    okno.UstawMaksimumPaska(static_cast<int32_t>((int64_t{1} << n) - 1));
    okno.UstawPozycjePaska(0);
    WyzerujSloty(l);

    // With fewer attributes than the thread setting's bits, one worker per mask.
    const int32_t bity = std::min(l.BityWatkow, n);
    if (const auto blad = UruchomWatki(l, watki, bity, K)) {
      ZatrzymajWatki(watki);
      ZaczekajNaWatki(l, watki);
      Przywroc(l, przycisk);
      okno.PokazKomunikat(*blad);
      return;
    }
    ZaczekajNaWatki(l, watki);
    for (int i = 0; i < PrzebiegiPoKoncu; ++i) okno.PrzetworzZdarzenia();
    PokazWynik(l, int32_t{1} << bity);
  } catch (...) {
    // The workers read the store and write the slots: they end before the error goes on. Should the
    // wait itself fail again, nothing could keep them safe, and the program ends.
    [&]() noexcept {
      ZatrzymajWatki(watki);
      ZaczekajNaWatki(l, watki);
    }();
    Przywroc(l, przycisk);
    throw;
  }
  Przywroc(l, przycisk);
}

}  // namespace

void TLogikaOkna::Button4Click() { Kombinacje(*this, Button4, Button5, WatkiA); }

void TLogikaOkna::Button5Click() { Kombinacje(*this, Button5, Button4, WatkiB); }
