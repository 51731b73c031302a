/*
 * Turns one or two data files into a training and a test part of scaled values with numeric
 * labels, all in memory. PrzygotujImport drives it: objects are read, assigned to parts as lists
 * of row indices, checked against the limits, labelled, copied out and scaled. Copying the
 * training part consumes the source values, so the test part has to be built before it. Labels and
 * scaling parameters come from the training part alone and are then applied to both parts.
 */
#include "Import.h"

#include <cmath>
#include <map>
#include <optional>

#include "BladImportu.h"
#include "PodzialWarstwowy.h"
#include "TMagazynDanych.h"

namespace {

// The objects of one part: which rows of which file, in increasing order.
struct TWybrane {
  // Not owned: it points at a local of PrzygotujImport, and both parts share it when one file is
  // split. Not const, because Czesc may release values through it.
  TObiekty* zrodlo;
  std::vector<std::size_t> wiersze;
};

// Names are compared by position and exact spelling, so the same columns in another order are
// refused. Later steps match attributes by index alone, and a swapped pair would be scaled with
// each other's parameters.
void SprawdzKolumny(const std::string& plikTreningowy, const std::vector<TKolumna>& treningowe,
                    const TTabela& testowa) {
  const auto blad = [&](const std::string& tekst) {
    return BladLinii(testowa.plik, testowa.kolumny.front().linia, tekst);
  };
  const std::size_t liczba = testowa.kolumny.size();
  if (liczba != treningowe.size()) {
    throw blad("kolumn jest " + std::to_string(liczba) + ", a w " + plikTreningowy + " " +
               std::to_string(treningowe.size()));
  }
  for (std::size_t k = 0; k < liczba; ++k) {
    const std::string& nazwa = testowa.kolumny[k].nazwa;
    if (nazwa != treningowe[k].nazwa) {
      throw blad("kolumna " + std::to_string(k + 1) + " to " + WCudzyslowie(nazwa) + ", a w " + plikTreningowy + " " +
                 WCudzyslowie(treningowe[k].nazwa));
    }
  }
}

// A part beyond the store's limit. With a file of its own, the line of its first object too many.
struct TGranicaCzesci {
  std::size_t najwiecej;
  const char* nazwa;        // "część treningowa"
  const char* nazwaCzesci;  // "części treningowej"
};

// A part with a file of its own holds every row in order, so the limit is also the index of the
// first object too many: for a limit of 999, linie[999] is the line of object 1000. After a split
// the part's size depends on the share rather than on one line, so only the file is named.
void SprawdzLiczebnosc(const TWybrane& czesc, const TGranicaCzesci& granica, bool calyPlik) {
  if (czesc.wiersze.size() <= granica.najwiecej) return;
  const std::string najwiecej = std::to_string(granica.najwiecej);
  if (calyPlik) {
    throw BladLinii(czesc.zrodlo->plik, czesc.zrodlo->linie[granica.najwiecej],
                    "to " + std::to_string(granica.najwiecej + 1) + ". obiekt, a " + granica.nazwa +
                        " mieści najwyżej " + najwiecej + " obiektów");
  }
  throw BladPliku(czesc.zrodlo->plik, std::string("liczba obiektów ") + granica.nazwaCzesci + " (" +
                                          std::to_string(czesc.wiersze.size()) + ") przekracza " + najwiecej +
                                          "; --split zmienia udział części testowej");
}

// `wiersz` indexes the source's objects, not the positions within a part.
BladImportu BladKlasy(const TObiekty& obiekty, std::size_t wiersz, const std::string& tekst) {
  return BladPola(obiekty.plik, obiekty.linie[wiersz], obiekty.kolumnaKlasy, obiekty.nazwaKlasy, tekst);
}

// The labels 1..C in the order of the first training object of each class.
std::map<std::string, int32_t> NumerujKlasy(const TWybrane& treningowa, std::size_t najwiecej,
                                            std::vector<std::string>& nazwy) {
  std::map<std::string, int32_t> etykiety;
  for (const std::size_t w : treningowa.wiersze) {
    const std::string& klasa = treningowa.zrodlo->Klasa(w);
    if (etykiety.contains(klasa)) continue;
    // Tested only for a class not seen yet: with a limit of 20, more objects of the 20 known
    // classes pass, and the 21st name throws at its own line.
    if (nazwy.size() == najwiecej) {
      throw BladKlasy(*treningowa.zrodlo, w,
                      "to " + std::to_string(najwiecej + 1) + ". klasa (" + WCudzyslowie(klasa) +
                          "), a najwięcej może być " + std::to_string(najwiecej) + " klas");
    }
    nazwy.push_back(klasa);
    // Taken after the push, the size is the label: classes b, a, b give b 1 and a 2, so
    // nazwy[label - 1] is the name. This needs `nazwy` empty on entry.
    etykiety.emplace(klasa, static_cast<int32_t>(nazwy.size()));
  }
  return etykiety;
}

// The part's labels and lines, and its values. With `zwalniaj` the objects' values are let go as the
// part takes them: the larger part then costs no second copy of them.
TCzescImportu Czesc(const TWybrane& wybrane, const std::map<std::string, int32_t>& etykiety, bool zwalniaj) {
  TObiekty& zrodlo = *wybrane.zrodlo;
  TCzescImportu czesc;
  czesc.liczbaAtrybutow = zrodlo.atrybuty.size();
  czesc.wartosci.reserve(wybrane.wiersze.size() * czesc.liczbaAtrybutow);
  for (const std::size_t w : wybrane.wiersze) {
    const auto etykieta = etykiety.find(zrodlo.Klasa(w));
    // Reached only with a separate test file: the labels come from the training rows, and
    // WybierzTestowe leaves each class a training object.
    if (etykieta == etykiety.end()) {
      throw BladKlasy(zrodlo, w, "klasy " + WCudzyslowie(zrodlo.Klasa(w)) + " nie ma w części treningowej");
    }
    const std::span<const double> wartosci = zrodlo.wartosci[w];
    czesc.wartosci.insert(czesc.wartosci.end(), wartosci.begin(), wartosci.end());
    // Must follow the insert, as `wartosci` is a view of the row and not a copy.
    if (zwalniaj) zrodlo.wartosci.Zwolnij(w);
    czesc.etykiety.push_back(etykieta->second);
    czesc.linie.push_back(zrodlo.linie[w]);
  }
  return czesc;
}

// Works in place, so it may run only once per part. Test values can leave the training range: with
// a shift of 2 and a divisor of 4, the value 8 becomes 1.5.
void Skaluj(TCzescImportu& czesc, const TImport& import, const TObiekty& zrodlo) {
  for (std::size_t w = 0; w < czesc.Liczba(); ++w) {
    for (std::size_t a = 0; a < import.atrybuty.size(); ++a) {
      double& wartosc = czesc.wartosci[w * czesc.liczbaAtrybutow + a];
      wartosc = Przeskaluj(wartosc, import.parametry, a);
      // Finite parameters are not enough: with a shift of -1e308, a test value of 1e308 gives a
      // difference beyond the largest double.
      if (!std::isfinite(wartosc)) {
        throw BladPola(zrodlo.plik, czesc.linie[w], zrodlo.kolumnyAtrybutow[a], import.atrybuty[a],
                       "wartość po skalowaniu wychodzi poza zakres liczby double");
      }
    }
  }
}

}  // namespace

TImport PrzygotujImport(const TUstawieniaImportu& ustawienia) {
  const TGraniceImportu& granice = ustawienia.Granice();
  const TPojemnosc& pojemnosc = granice.pojemnosc;
  std::vector<TKolumna> kolumny;
  TObiekty obiekty = CzytajObiekty(ustawienia.wejscie, ustawienia.kolumny, granice,
                                   [&](const TTabela& tabela) { kolumny = tabela.kolumny; });
  std::optional<TObiekty> obiektyTestowe;
  if (ustawienia.testowy) {
    obiektyTestowe = CzytajObiekty(*ustawienia.testowy, ustawienia.kolumny, granice,
                                   [&](const TTabela& tabela) { SprawdzKolumny(obiekty.plik, kolumny, tabela); });
  }

  TWybrane treningowa{&obiekty, {}};
  TWybrane testowa{obiektyTestowe ? &*obiektyTestowe : &obiekty, {}};
  if (obiektyTestowe) {
    for (std::size_t w = 0; w < obiekty.klasy.size(); ++w) treningowa.wiersze.push_back(w);
    for (std::size_t w = 0; w < obiektyTestowe->klasy.size(); ++w) testowa.wiersze.push_back(w);
  } else {
    const std::vector<bool> doTestu = WybierzTestowe(obiekty.klasy, ustawienia.udzialTestowy, ustawienia.ziarno);
    // Going through the rows in increasing order keeps both parts in file order, which the
    // numbering of the classes relies on.
    for (std::size_t w = 0; w < doTestu.size(); ++w) (doTestu[w] ? testowa : treningowa).wiersze.push_back(w);
    // Happens when every class is too small for the share: at 0.1, a class of 4 gives 0.4, rounded
    // to 0, and a class of one object gives none at any share.
    if (testowa.wiersze.empty()) {
      throw BladPliku(obiekty.plik, "część testowa byłaby pusta: przy tym udziale żadna klasa nie oddaje jej obiektu");
    }
  }
  const bool osobnePliki = obiektyTestowe.has_value();
  SprawdzLiczebnosc(treningowa, {std::size_t(pojemnosc.treningowe), "część treningowa", "części treningowej"},
                    osobnePliki);
  SprawdzLiczebnosc(testowa, {std::size_t(pojemnosc.testowe), "część testowa", "części testowej"}, osobnePliki);

  TImport import;
  import.atrybuty = obiekty.atrybuty;
  const std::map<std::string, int32_t> etykiety = NumerujKlasy(treningowa, std::size_t(pojemnosc.klasy), import.klasy);
  // The test part first: the training part then lets the values go as it takes them.
  import.testowa = Czesc(testowa, etykiety, false);
  // Only the values are dropped; the file name and column numbers are still needed for the
  // messages of Skaluj.
  if (obiektyTestowe) obiektyTestowe->wartosci = TWartosciObiektow();
  import.treningowa = Czesc(treningowa, etykiety, true);

  import.skala = ustawienia.skala;
  import.parametry = ObliczSkale(ustawienia.skala, import.treningowa.wartosci, import.atrybuty.size());
  // Checked before any division. Under MinMax, -1e308 and 1e308 have an infinite range; under
  // ZScore, 0 and 1e-200 differ, yet their squared deviations underflow and the divisor is 0.
  for (std::size_t a = 0; a < import.atrybuty.size(); ++a) {
    const double dzielnik = import.parametry.dzielnik[a];
    if (!std::isfinite(import.parametry.przesuniecie[a]) || !std::isfinite(dzielnik) || dzielnik == 0) {
      throw BladPliku(obiekty.plik, "atrybut " + WCudzyslowie(import.atrybuty[a]) +
                                        ": wartości są zbyt bliskie granic liczby double, by je skalować");
    }
  }
  Skaluj(import.treningowa, import, obiekty);
  Skaluj(import.testowa, import, *testowa.zrodlo);
  return import;
}
