#include <clocale>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FrontEndKonsoli.h"
#include "OpcjeWsadu.h"
#include "PoleceniaOkna.h"
#include "StrazPrzerwania.h"
#include "TLogikaOkna.h"
#include "WypisKonsoli.h"

namespace {

constexpr int KodBledu = 1;
constexpr int KodUzycia = 2;

int BladUzycia(const std::string& tekst) {
  WypiszLinie(stderr, "knn-batch: " + tekst + " (see knn-batch --help)");
  return KodUzycia;
}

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
      return BladUzycia("--mask must have " + std::to_string(atrybuty) +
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
  const std::vector<std::string_view> argumenty(argv + 1, argv + argc);
  const TWynikOpcji wynik = CzytajOpcje(argumenty);
  if (wynik.pomoc) {
    std::fputs(TekstUzycia, stdout);
    return 0;
  }
  if (!wynik.blad.empty()) return BladUzycia(wynik.blad);
  try {
    return Uruchom(wynik.opcje);
  } catch (const std::exception& blad) {
    WypiszLinie(stderr, blad.what());
    return KodBledu;
  }
}
