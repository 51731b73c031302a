/*
 * Compares the decision rules by cross-validation. For each rule, PorownajRegulyWalidacja has
 * UstawMagazynCzesci rebuild one shared store fold by fold, classifies the fold held out and notes
 * its hits. Once a rule has all its folds, they are pooled into one accuracy and set against the
 * first rule's hits on the same folds. The store holds one fold at a time, so it must be refilled
 * before each classification.
 */
#include "PorownanieWalidacji.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "KlasyfikatorRegul.h"
#include "SzybkiKlasyfikator.h"
#include "TestZnakow.h"
#include "Udzialy.h"

void UstawMagazynCzesci(const TMagazynDanych& dane, const TCzesci& czesci, int32_t f, TMagazynDanych& magazyn) {
  // A store sized to its data (--no-limits) has rows for the fold's objects only.
  if (!magazyn.Pojemnosc.staleTablice) {
    const auto wCzesci = static_cast<int32_t>(std::count(czesci.czesc.begin(), czesci.czesc.end(), f));
    magazyn.Treningowe.Przygotuj(dane.LiczbaObiektow - wCzesci, dane.LiczbaAtrybutow);
    magazyn.KlasyTreningowe.assign(std::size_t(dane.LiczbaObiektow - wCzesci) + 1, 0);
    magazyn.Testowe.Przygotuj(wCzesci, dane.LiczbaAtrybutow);
    // The extra element is there because objects are numbered from 1 and index 0 goes unused.
    magazyn.KlasyTestowe.assign(std::size_t(wCzesci) + 1, 0);
  }
  int32_t treningowe = 0, testowe = 0;
  for (int32_t j = 1; j <= dane.LiczbaObiektow; ++j) {
    const bool wCzesci = czesci.czesc[static_cast<std::size_t>(j - 1)] == f;
    // Each side has its own running number. With folds 0, 1, 0 and f = 0, objects 1 and 3 become
    // test objects 1 and 2, and object 2 becomes training object 1.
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
                                             int32_t watki, FrontEnd& okno, const std::atomic<bool>* przerwanie) {
  TPorownanieWalidacji porownanie{czesci, maska, K, {}};
  // One store, refilled for each fold (the window's tables are large; a fold's objects are few).
  const auto magazyn = std::make_unique<TMagazynDanych>(dane.Pojemnosc);
  std::vector<TKlasyfikacjaObiektu> obiekty;
  for (const auto& [nazwa, regula] : NazwyRegul) {
    TRegulaWalidacji wynik;
    wynik.regula = regula;
    for (int32_t f = 0; f < czesci.liczba && !porownanie.zatrzymane; ++f) {
      // Checked before the store is refilled; the rule under way is then dropped whole, since its
      // folds could not all be paired.
      if ((porownanie.zatrzymane = Przerwane(przerwanie))) break;
      UstawMagazynCzesci(dane, czesci, f, *magazyn);
      // The vector is reused, and the hits counted below must be this fold's alone.
      obiekty.clear();
      KlasyfikujRegula(*magazyn, odleglosc, regula, K, maska, false, okno, watki, &obiekty);
      int32_t trafienia = 0;
      for (const TKlasyfikacjaObiektu& obiekt : obiekty)
        trafienia += Trafiona(obiekt.przewidziana, obiekt.poprawna, magazyn->LiczbaKlas);
      wynik.trafienia.push_back(trafienia);
      wynik.obiekty.push_back(magazyn->LiczbaTestowych);
    }
    if (porownanie.zatrzymane) break;
    // The sum is the first rule: it is there to pair with.
    const TRegulaWalidacji& suma = porownanie.reguly.empty() ? wynik : porownanie.reguly.front();
    std::vector<double> roznice;
    // For the first rule suma is wynik itself, so its differences are all 0. The reference is last
    // used in this loop, before push_back can move the elements of reguly.
    for (std::size_t f = 0; f < wynik.trafienia.size(); ++f) {
      wynik.poprawne += wynik.trafienia[f];
      wynik.wszystkie += wynik.obiekty[f];
      wynik.roznice.push_back(wynik.trafienia[f] - suma.trafienia[f]);
      // Hits go to the sign-flip test, shares to the mean and deviation: 15 against 13 right in a
      // fold of 20 gives 2 and 0.10.
      roznice.push_back(Udzial(wynik.trafienia[f], wynik.obiekty[f]) - Udzial(suma.trafienia[f], suma.obiekty[f]));
    }
    // Pooling weighs folds by their size: 9 of 10 and 1 of 2 give 10 / 12, about 0.83, where the
    // mean of the folds would be 0.70.
    wynik.dokladnosc = Udzial(wynik.poprawne, wynik.wszystkie);
    wynik.przedzial = PrzedzialWilsona(wynik.poprawne, wynik.wszystkie);
    wynik.sredniaRoznica = SredniaWartosci(roznice);
    wynik.odchylenieRoznicy = OdchylenieWartosci(roznice);
    wynik.p = PWartoscZnakow(wynik.roznice);
    porownanie.reguly.push_back(std::move(wynik));
  }
  return porownanie;
}
