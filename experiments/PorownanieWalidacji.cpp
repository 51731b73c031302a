#include "PorownanieWalidacji.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "KlasyfikatorRegul.h"
#include "SzybkiKlasyfikator.h"
#include "TestZnakow.h"
#include "Udzialy.h"

void UstawMagazynCzesci(const TMagazynDanych& dane, const TCzesci& czesci, int32_t f, TMagazynDanych& magazyn) {
  int32_t treningowe = 0, testowe = 0;
  for (int32_t j = 1; j <= dane.LiczbaObiektow; ++j) {
    const bool wCzesci = czesci.czesc[static_cast<std::size_t>(j - 1)] == f;
    const int32_t i = wCzesci ? ++testowe : ++treningowe;
    std::copy_n(dane.Treningowe[j].data(), dane.LiczbaAtrybutow,
                (wCzesci ? magazyn.Testowe[i] : magazyn.Treningowe[i]).data());
    (wCzesci ? magazyn.KlasyTestowe[i] : magazyn.KlasyTreningowe[i]) = dane.KlasyTreningowe[j];
  }
  magazyn.LiczbaAtrybutow = dane.LiczbaAtrybutow;
  magazyn.LiczbaKlas = dane.LiczbaKlas;
  magazyn.Najliczniejsza = dane.Najliczniejsza;
  magazyn.Najmniejsza = dane.Najmniejsza;
  magazyn.LiczbaObiektow = treningowe;
  magazyn.LiczbaTestowych = testowe;
}

TPorownanieWalidacji PorownajRegulyWalidacja(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc,
                                             const TCzesci& czesci, const MaskaAtrybutow& maska, int32_t K,
                                             int32_t watki, FrontEnd& okno) {
  TPorownanieWalidacji porownanie{czesci, maska, K, {}};
  for (const auto& [nazwa, regula] : NazwyRegul) {
    TRegulaWalidacji wynik;
    wynik.regula = regula;
    porownanie.reguly.push_back(wynik);
  }
  // One store, refilled for each fold (the window's tables are large; a fold's objects are few).
  const auto magazyn = std::make_unique<TMagazynDanych>();
  std::vector<TKlasyfikacjaObiektu> obiekty;
  for (int32_t f = 0; f < czesci.liczba; ++f) {
    UstawMagazynCzesci(dane, czesci, f, *magazyn);
    for (TRegulaWalidacji& wynik : porownanie.reguly) {
      obiekty.clear();
      KlasyfikujRegula(*magazyn, odleglosc, wynik.regula, K, maska, false, okno, watki, &obiekty);
      int32_t trafienia = 0;
      for (const TKlasyfikacjaObiektu& obiekt : obiekty)
        trafienia += Trafiona(obiekt.przewidziana, obiekt.poprawna, magazyn->LiczbaKlas);
      wynik.trafienia.push_back(trafienia);
      wynik.obiekty.push_back(magazyn->LiczbaTestowych);
    }
  }
  const TRegulaWalidacji& suma = porownanie.reguly.front();
  for (TRegulaWalidacji& wynik : porownanie.reguly) {
    std::vector<double> roznice;
    for (std::size_t f = 0; f < wynik.trafienia.size(); ++f) {
      wynik.poprawne += wynik.trafienia[f];
      wynik.wszystkie += wynik.obiekty[f];
      wynik.roznice.push_back(wynik.trafienia[f] - suma.trafienia[f]);
      roznice.push_back(Udzial(wynik.trafienia[f], wynik.obiekty[f]) - Udzial(suma.trafienia[f], suma.obiekty[f]));
    }
    wynik.dokladnosc = Udzial(wynik.poprawne, wynik.wszystkie);
    wynik.przedzial = PrzedzialWilsona(wynik.poprawne, wynik.wszystkie);
    wynik.sredniaRoznica = SredniaWartosci(roznice);
    wynik.odchylenieRoznicy = OdchylenieWartosci(roznice);
    wynik.p = PWartoscZnakow(wynik.roznice);
  }
  return porownanie;
}
