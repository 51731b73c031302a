#include <clocale>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "CommandLine.h"
#include "FrontEndKonsoli.h"
#include "OpcjeWsadu.h"
#include "PoleceniaOkna.h"
#include "StrazPrzerwania.h"
#include "TLogikaOkna.h"
#include "WypisKonsoli.h"

namespace {

constexpr int KodBledu = 1;

// The messages the window would have shown in boxes; true when there was one.
bool WypiszKomunikaty(const FrontEndKonsoli& okno) {
  for (const std::string& komunikat : okno.Komunikaty()) WypiszLinie(stderr, komunikat);
  return !okno.Komunikaty().empty();
}

// The controls as the user would have set them before the load.
void UstawOkno(const TOpcjeWsadu& opcje, FrontEndKonsoli& okno, TLogikaOkna& logika) {
  logika.FormCreate();
  if (opcje.pozycjaWatkow) {
    okno.UstawPozycjeWatkow(*opcje.pozycjaWatkow);
    logika.tbWatkiChange();
  }
  if (opcje.indeksOdleglosci) {
    okno.UstawIndeksOdleglosci(*opcje.indeksOdleglosci);
    logika.cbOdleglosciChange();
  }
  if (opcje.k) okno.UstawTekst(Kontrolka::eK, *opcje.k);
  okno.UstawLoguj(!opcje.bezLogu);
  okno.UstawTekst(Kontrolka::eBazaWiedzy, opcje.treningowy);
  okno.UstawTekst(Kontrolka::eBazaTestowa, opcje.testowy);
}

int Przebieg(TTrybPrzebiegu tryb, FrontEndKonsoli& okno, TLogikaOkna& logika) {
  const TPolecenieOkna polecenie = PolecenieOkna(tryb);
  // Ctrl+C is a click on the running button; the handler itself tells a Stop from a start by the Tag.
  okno.PrzyPrzerwaniu = [&okno, &logika, polecenie] {
    if (okno.Tag(polecenie.przycisk) == 1) (logika.*polecenie.klik)();
  };
  okno.RozpocznijPrzebieg();
  try {
    (logika.*polecenie.klik)();
  } catch (const std::exception& blad) {
    okno.ZakonczPrzebieg();
    WypiszLinie(stderr, blad.what());
    return KodBledu;
  }
  okno.ZakonczPrzebieg();
  // A worker of a subset search that an overflow ended leaves the rest of its masks unsearched; the
  // window says nothing of it, but a script must not take the result for a whole search's.
  if (const auto& sesja = logika.SesjaKombinacji; sesja && sesja->PrzerwaneBledemOceny() > 0) {
    WypiszLinie(stderr, "knn-batch: " + std::to_string(sesja->PrzerwaneBledemOceny()) + " of " +
                            std::to_string(sesja->Uruchomione()) +
                            " workers ended early at a floating-point overflow; the result covers only the "
                            "combinations evaluated before it");
  }
  return WypiszKomunikaty(okno) ? KodBledu : 0;
}

int Uruchom(const TOpcjeWsadu& opcje) {
  FrontEndKonsoli okno;
  const auto logika = std::make_unique<TLogikaOkna>(okno);
  TStrazPrzerwania straz([&] { okno.Przerwij(); });

  UstawOkno(opcje, okno, *logika);
  logika->Button1Click();
  if (WypiszKomunikaty(okno)) return KodBledu;

  if (opcje.maska) {
    const int atrybuty = okno.LiczbaPozycjiAtrybutow();
    if (static_cast<int>(opcje.maska->size()) != atrybuty) {
      return cmdline::UsageError(NazwaProgramu, "--mask must have " + std::to_string(atrybuty) +
                                                    " characters, one per attribute of the training file");
    }
    for (int i = 0; i < atrybuty; ++i) okno.UstawZaznaczenieAtrybutu(i, (*opcje.maska)[i] == '1');
  }

  WypiszStatystyki(okno);
  return opcje.tryb ? Przebieg(*opcje.tryb, okno, *logika) : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  const TWynikOpcji wynik = CzytajOpcje(argc, argv);
  if (wynik.koniec) return *wynik.koniec;
  try {
    return Uruchom(wynik.opcje);
  } catch (const std::exception& blad) {
    WypiszLinie(stderr, blad.what());
    return KodBledu;
  }
}
