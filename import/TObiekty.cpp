/*
 * Reads a data file into objects: numeric attribute values, a class index and a source line for
 * each row. CzytajObiekty hands every row from CzytajTabele to a TZbieranieObiektow, which settles
 * the columns once from the header and then checks and stores row after row. Columns are chosen by
 * name or number through ZnajdzKolumne. Column numbers are kept counted from 1, as the messages
 * show them, and turned back into indices where fields are read.
 */
#include "TObiekty.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

#include "BladImportu.h"
#include "CzytajTabele.h"
#include "TMagazynDanych.h"
#include "WartosciPol.h"

namespace {

bool ZnakKonczacyLinie(char c) { return c == '\t' || c == '\n' || c == '\r'; }

// A name goes into one line of klasy.txt or skalowanie.txt, between tabs.
bool MiesciSieWLinii(const std::string& nazwa) { return std::none_of(nazwa.begin(), nazwa.end(), ZnakKonczacyLinie); }

// The column names joined with ", ", to show in a message what could have been chosen.
std::string Wyliczenie(const TTabela& tabela) {
  std::string nazwy;
  for (const TKolumna& kolumna : tabela.kolumny) nazwy += (nazwy.empty() ? "" : ", ") + kolumna.nazwa;
  return nazwy;
}

// Meant for the two refused kinds only: whatever is not Nominalna is described as text or a date.
std::string OpisRodzaju(TRodzajKolumny rodzaj) {
  return rodzaj == TRodzajKolumny::Nominalna ? "nominalny" : "tekstowy lub datą";
}

}  // namespace

// Returns an index counted from 0. A name wins over a number: "3" picks a column named 3 if there
// is one, and otherwise the third column, index 2.
std::size_t ZnajdzKolumne(const TTabela& tabela, const std::string& nazwaLubNumer) {
  const auto& kolumny = tabela.kolumny;
  const auto nazwana = [&](const TKolumna& k) { return k.nazwa == nazwaLubNumer; };
  const auto pierwsza = std::find_if(kolumny.begin(), kolumny.end(), nazwana);
  if (pierwsza != kolumny.end()) {
    const auto druga = std::find_if(pierwsza + 1, kolumny.end(), nazwana);
    // An ambiguous name is refused rather than settled by the first match; the message gives the
    // numbers of the first two, which can be used instead.
    if (druga != kolumny.end()) {
      throw BladLinii(tabela.plik, pierwsza->linia,
                      "nazwę " + WCudzyslowie(nazwaLubNumer) + " mają kolumny " +
                          std::to_string(pierwsza - kolumny.begin() + 1) + " i " +
                          std::to_string(druga - kolumny.begin() + 1) + "; wskaż kolumnę numerem");
    }
    return static_cast<std::size_t>(pierwsza - kolumny.begin());
  }
  std::size_t numer = 0;
  const char* const koniec = nazwaLubNumer.data() + nazwaLubNumer.size();
  const auto [za, blad] = std::from_chars(nazwaLubNumer.data(), koniec, numer);
  // The whole text has to be a number: "2x" stops before the end, and a number too large for
  // size_t sets the error code. Both are reported as an unknown name.
  if (nazwaLubNumer.empty() || blad != std::errc{} || za != koniec) {
    throw BladPliku(tabela.plik, "brak kolumny " + WCudzyslowie(nazwaLubNumer) + "; kolumny: " + Wyliczenie(tabela));
  }
  // Catches 0 as well, which would wrap around in the subtraction below.
  if (numer < 1 || numer > kolumny.size()) {
    throw BladPliku(tabela.plik,
                    "brak kolumny numer " + nazwaLubNumer + "; kolumn jest " + std::to_string(kolumny.size()));
  }
  return numer - 1;
}

namespace {

// The columns the objects are made of, checked: their names and numbers, and no row yet.
TObiekty WybierzKolumny(const TTabela& tabela, const TWyborKolumn& wybor) {
  // Without a choice the last column holds the classes; this needs a table with at least one
  // column.
  const std::size_t klasa = wybor.klasa ? ZnajdzKolumne(tabela, *wybor.klasa) : tabela.kolumny.size() - 1;
  std::vector<bool> pominieta(tabela.kolumny.size(), false);
  for (const std::string& nazwa : wybor.pominiete) {
    const std::size_t k = ZnajdzKolumne(tabela, nazwa);
    // Compares indices, so the clash is found even if one option gives the name and the other the
    // number.
    if (k == klasa) {
      throw BladPliku(tabela.plik, "kolumna " + WCudzyslowie(tabela.kolumny[k].nazwa) +
                                       " jest kolumną klas i nie może być pominięta");
    }
    pominieta[k] = true;
  }

  TObiekty obiekty;
  obiekty.plik = tabela.plik;
  const TKolumna& kolumnaKlasy = tabela.kolumny[klasa];
  obiekty.nazwaKlasy = kolumnaKlasy.nazwa;
  obiekty.kolumnaKlasy = static_cast<int>(klasa) + 1;
  for (std::size_t k = 0; k < tabela.kolumny.size(); ++k) {
    // Dropped columns are passed over before the checks below, which is why --drop can rescue a
    // file with text columns or too many attributes.
    if (k == klasa || pominieta[k]) continue;
    const TKolumna& kolumna = tabela.kolumny[k];
    if (kolumna.rodzaj == TRodzajKolumny::Nominalna || kolumna.rodzaj == TRodzajKolumny::Inna) {
      throw BladLinii(tabela.plik, kolumna.linia,
                      "atrybut " + WCudzyslowie(kolumna.nazwa) + " jest " + OpisRodzaju(kolumna.rodzaj) +
                          ", a atrybuty muszą być liczbowe; kolumnę można pominąć (--drop " + kolumna.nazwa + ")");
    }
    if (!MiesciSieWLinii(kolumna.nazwa)) {
      throw BladLinii(tabela.plik, kolumna.linia,
                      "nazwa kolumny " + std::to_string(k + 1) + " zawiera tabulator lub koniec linii");
    }
    obiekty.atrybuty.push_back(kolumna.nazwa);
    obiekty.kolumnyAtrybutow.push_back(static_cast<int>(k) + 1);
  }
  const TNumerLinii liniaNaglowka = kolumnaKlasy.linia;
  if (const int32_t najwiecej = tabela.granice.pojemnosc.atrybuty; obiekty.atrybuty.size() > std::size_t(najwiecej)) {
    throw BladLinii(tabela.plik, liniaNaglowka,
                    "liczba atrybutów " + std::to_string(obiekty.atrybuty.size()) + " przekracza " +
                        std::to_string(najwiecej) + "; kolumny pomija --drop");
  }
  if (obiekty.atrybuty.empty())
    throw BladLinii(tabela.plik, liniaNaglowka, "poza kolumną klas nie ma żadnego atrybutu");
  obiekty.wartosci = TWartosciObiektow(obiekty.atrybuty.size());
  return obiekty;
}

// The rows as objects of the chosen columns, one after another.
class TZbieranieObiektow {
 public:
  // Keeps references to both arguments, so they must outlive the collector.
  TZbieranieObiektow(const TWyborKolumn& wybor, const std::function<void(const TTabela&)>& naNaglowek)
      : wybor_(wybor), naNaglowek_(naNaglowek) {}

  // What the header says is looked at before the first row, and again at the end for a file of none.
  void Naglowek(const TTabela& tabela) {
    // Makes repeated calls harmless: Dodaj calls this for each row, but the callback and the
    // choice of columns run once.
    if (obiekty_) return;
    // Runs before the columns are chosen, so an exception from the callback comes ahead of any
    // refusal by WybierzKolumny.
    if (naNaglowek_) naNaglowek_(tabela);
    obiekty_ = WybierzKolumny(tabela, wybor_);
  }
  void Dodaj(const TTabela& tabela, const TWierszTabeli& wiersz);
  // Moves the objects out, so it is to be called once, and only after Naglowek has filled them.
  TObiekty Wynik() { return std::move(*obiekty_); }

 private:
  const TWyborKolumn& wybor_;
  const std::function<void(const TTabela&)>& naNaglowek_;
  std::optional<TObiekty> obiekty_;
  std::map<std::string, int32_t, std::less<>> miejscaKlas_;  // nazwyKlas' places
  std::vector<double> wiersz_;                               // the values of the row being read
};

// Checks the whole row before storing any of it. The values gather in `wiersz_` first, and a row
// that throws halfway leaves the objects unchanged.
void TZbieranieObiektow::Dodaj(const TTabela& tabela, const TWierszTabeli& wiersz) {
  Naglowek(tabela);
  TObiekty& obiekty = *obiekty_;
  const auto klasa = static_cast<std::size_t>(obiekty.kolumnaKlasy - 1);
  const TKolumna& kolumnaKlasy = tabela.kolumny[klasa];
  const auto blad = [&](std::size_t k, const std::string& tekst) {
    return BladPola(tabela.plik, wiersz.linia, static_cast<int>(k) + 1, tabela.kolumny[k].nazwa, tekst);
  };
  const auto brak = [&](std::size_t k) {
    const std::string_view pole = Przytnij(wiersz.pola[k]);
    return blad(k,
                "brak wartości (" + (pole.empty() ? std::string("puste pole") : WCudzyslowie(std::string(pole))) + ")");
  };
  wiersz_.clear();
  for (const int numer : obiekty.kolumnyAtrybutow) {
    const auto k = static_cast<std::size_t>(numer - 1);
    // Asked before the number is parsed, so that a missing value gets its own message instead of
    // "not a number".
    if (BrakWartosci(wiersz.pola[k])) throw brak(k);
    const auto wartosc = CzytajWartosc(wiersz.pola[k], tabela.przecinekDziesietny);
    if (!wartosc) {
      throw blad(k, WCudzyslowie(wiersz.pola[k]) +
                        " nie jest liczbą, a atrybuty muszą być liczbowe; kolumnę można "
                        "pominąć (--drop " +
                        tabela.kolumny[k].nazwa + ")");
    }
    wiersz_.push_back(*wartosc);
  }
  const std::string& nazwa = wiersz.pola[klasa];
  if (BrakWartosci(nazwa)) throw brak(klasa);
  if (!MiesciSieWLinii(nazwa)) throw blad(klasa, "nazwa klasy zawiera tabulator lub koniec linii");
  // Only a nominal class column declares its values; for other kinds any name that is present and
  // fits in a line is accepted.
  if (kolumnaKlasy.rodzaj == TRodzajKolumny::Nominalna &&
      std::find(kolumnaKlasy.wartosci.begin(), kolumnaKlasy.wartosci.end(), nazwa) == kolumnaKlasy.wartosci.end()) {
    throw blad(klasa, "klasy " + WCudzyslowie(nazwa) + " nie ma wśród wartości zadeklarowanych w linii " +
                          std::to_string(kolumnaKlasy.linia));
  }
  // Indices follow the first appearance in the whole file, from 0: b, a, b are stored as 0, 1, 0.
  // They serve for grouping in the split and are not the labels 1..C, which NumerujKlasy gives out
  // from the training part.
  auto miejsce = miejscaKlas_.find(nazwa);
  if (miejsce == miejscaKlas_.end()) {
    miejsce = miejscaKlas_.emplace(nazwa, static_cast<int32_t>(obiekty.nazwyKlas.size())).first;
    obiekty.nazwyKlas.push_back(nazwa);
  }
  // These three grow together: entry i of each belongs to the same object, and the import indexes
  // them with one row number.
  obiekty.wartosci.Dodaj(wiersz_);
  obiekty.klasy.push_back(miejsce->second);
  obiekty.linie.push_back(wiersz.linia);
}

}  // namespace

TObiekty CzytajObiekty(const std::string& plik, const TWyborKolumn& wybor, const TGraniceImportu& granice,
                       const std::function<void(const TTabela&)>& naNaglowek) {
  TZbieranieObiektow zbieranie(wybor, naNaglowek);
  const TTabela tabela = CzytajTabele(
      plik, [&](const TTabela& t, TWierszTabeli& wiersz) { zbieranie.Dodaj(t, wiersz); }, granice);
  // With no rows Dodaj never ran, so the header is examined here; a wrong column is then reported
  // ahead of the lack of data. After any row this does nothing.
  zbieranie.Naglowek(tabela);
  if (tabela.liczbaWierszy == 0) throw BladPliku(tabela.plik, "brak wierszy danych");
  return zbieranie.Wynik();
}
