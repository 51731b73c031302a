// The import's readers and its whole way to the tab files, on any bytes, for libFuzzer and for the
// replay of the saved inputs.
//
// An input is the data file; after its first "\n%%\n" comes a test file (without one, the data file
// is split into the two parts). Whatever the bytes, reading the file either gives a table whose every
// row has a field per column, on lines after the header in increasing order, or refuses it with a
// message that names the file; an import that is not refused holds parts within the store's limits,
// and the tab files it would write load completely through the load command, every value and label
// bit for bit. One input in 32 (every one in the replay) is read again behind a blank line of nearly
// 64 KiB of spaces, so that the reader's buffer ends inside the text: the blank line must change
// nothing in the table but its line numbers (the import is made from the table alone). Reading the
// blank line costs many times the plain reading: one line rather than many short ones, and the table
// alone.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BladImportu.h"
#include "CzytajTabele.h"
#include "FrontEndBezEkranu.h"
#include "Import.h"
#include "OdstepWejsc.h"
#include "PlikWPamieci.h"
#include "TMagazynDanych.h"
#include "WczytajPliki.h"

namespace {

constexpr std::string_view Rozdzielacz = "\n%%\n";
constexpr std::string_view ZnacznikKolejnosci = "\xEF\xBB\xBF";

void SprawdzKomunikat(const BladImportu& blad, const std::string& dane, const std::string& test) {
  const std::string_view tekst = blad.what();
  const auto nazywa = [&](const std::string& plik) {
    return tekst.starts_with(plik + ": ") || tekst.starts_with(plik + ", linia ");
  };
  Sprawdz(nazywa(dane) || nazywa(test), "a refusal that does not name the file");
}

// A file read whole, its rows kept as the reader gives them.
struct Odczyt {
  TTabela tabela;
  std::vector<TWierszTabeli> wiersze;
};

void SprawdzTabele(const Odczyt& odczyt) {
  const TTabela& tabela = odczyt.tabela;
  Sprawdz(!tabela.kolumny.empty(), "a table without columns");
  Sprawdz(odczyt.wiersze.size() == tabela.liczbaWierszy, "rows read and rows counted");
  Sprawdz(odczyt.wiersze.size() <= MaksWierszyPliku, "more rows than a file may hold");
  TNumerLinii poprzednia = 0;
  for (const TKolumna& kolumna : tabela.kolumny) {
    Sprawdz(kolumna.linia > poprzednia || kolumna.linia == tabela.kolumny.front().linia, "column lines");
    poprzednia = kolumna.linia;
  }
  for (const TWierszTabeli& wiersz : odczyt.wiersze) {
    Sprawdz(wiersz.pola.size() == tabela.kolumny.size(), "a row with another number of fields than columns");
    Sprawdz(wiersz.linia > poprzednia, "row lines out of order");
    poprzednia = wiersz.linia;
  }
}

void SprawdzCzesc(const TCzescImportu& czesc, const TImport& import, std::size_t najwiecej) {
  Sprawdz(czesc.Liczba() != 0 && czesc.Liczba() <= najwiecej, "part size");
  Sprawdz(czesc.liczbaAtrybutow == import.atrybuty.size() &&
              czesc.wartosci.size() == czesc.Liczba() * czesc.liczbaAtrybutow && czesc.linie.size() == czesc.Liczba(),
          "part tables");
  for (std::size_t w = 0; w < czesc.Liczba(); ++w) {
    for (const double wartosc : czesc.Wartosci(w)) Sprawdz(std::isfinite(wartosc), "a value beyond a double");
    Sprawdz(czesc.etykiety[w] >= 1 && czesc.etykiety[w] <= static_cast<int32_t>(import.klasy.size()), "label");
  }
}

std::string TekstTab(const TCzescImportu& czesc) {
  std::string tekst;
  PiszTab(czesc, [&](std::string_view linia) { tekst += linia; });
  return tekst;
}

// The tab files of the import loaded as "Analizuj pliki" loads them: complete, and the same objects.
void SprawdzWczytanie(const TImport& import) {
  static const PlikWPamieci treningowy("tst.tab"), testowy("trn.tab");
  static const auto dane = std::make_unique<TMagazynDanych>();
  FrontEndBezEkranu okno;
  okno.UstawTekst(Kontrolka::eBazaWiedzy, treningowy.Zapisz("", TekstTab(import.treningowa)));
  okno.UstawTekst(Kontrolka::eBazaTestowa, testowy.Zapisz("", TekstTab(import.testowa)));
  Sprawdz(WczytajPliki(*dane, okno), "the written files do not load");
  Sprawdz(dane->LiczbaAtrybutow == static_cast<int32_t>(import.atrybuty.size()), "attribute count loaded");
  Sprawdz(dane->LiczbaKlas == static_cast<int32_t>(import.klasy.size()), "class count loaded");
  const auto taSama = [&](const TCzescImportu& czesc, const auto& wiersze, const auto& etykiety, int32_t liczba) {
    Sprawdz(liczba == static_cast<int32_t>(czesc.Liczba()), "object count loaded");
    for (std::size_t w = 0; w < czesc.Liczba(); ++w) {
      Sprawdz(std::memcmp(wiersze[w + 1].data(), czesc.Wartosci(w).data(), czesc.liczbaAtrybutow * sizeof(double)) == 0,
              "a value loaded as another double");
      Sprawdz(etykiety[w + 1] == czesc.etykiety[w], "a label loaded as another");
    }
  };
  taSama(import.treningowa, dane->Treningowe, dane->KlasyTreningowe, dane->LiczbaObiektow);
  taSama(import.testowa, dane->Testowe, dane->KlasyTestowe, dane->LiczbaTestowych);
}

void SprawdzImport(const TImport& import) {
  Sprawdz(!import.atrybuty.empty() && import.atrybuty.size() <= MaksAtrybutow, "attribute count");
  Sprawdz(!import.klasy.empty() && import.klasy.size() <= MaksKlas, "class count");
  SprawdzCzesc(import.treningowa, import, MaksObiektow);
  SprawdzCzesc(import.testowa, import, MaksObiektow - 1);
  // Labels in the order of their first training object: each new one is the next number.
  int32_t najwyzsza = 0;
  for (const int32_t etykieta : import.treningowa.etykiety) {
    Sprawdz(etykieta <= najwyzsza + 1, "labels out of the order of first appearance");
    najwyzsza = std::max(najwyzsza, etykieta);
  }
  Sprawdz(najwyzsza == static_cast<int32_t>(import.klasy.size()), "a class without a training object");
  SprawdzWczytanie(import);
}

std::optional<Odczyt> CzytajDane(const std::string& nazwa) {
  try {
    Odczyt odczyt;
    odczyt.tabela = CzytajTabele(nazwa, [&](const TTabela&, TWierszTabeli& w) { odczyt.wiersze.push_back(w); });
    SprawdzTabele(odczyt);
    return odczyt;
  } catch (const BladImportu& blad) {
    SprawdzKomunikat(blad, nazwa, "");
    return std::nullopt;
  }
}

// The data file read, then read for its header alone, then imported with the test file.
std::optional<Odczyt> Importuj(const std::string& nazwaDanych, std::optional<std::string_view> test,
                               std::size_t ziarno) {
  static const PlikWPamieci plikTestowy("test");
  const std::string nazwaTestu = test ? plikTestowy.Zapisz("", *test) : "";
  std::optional<Odczyt> tabela = CzytajDane(nazwaDanych);
  if (tabela) {
    const TTabela naglowek = CzytajNaglowek(nazwaDanych);
    Sprawdz(naglowek.liczbaWierszy == 0, "rows in a header");
    Sprawdz(naglowek.kolumny.size() == tabela->tabela.kolumny.size(), "the header alone reads other columns");
  }

  TUstawieniaImportu ustawienia;
  ustawienia.wejscie = nazwaDanych;
  if (test) ustawienia.testowy = nazwaTestu;
  ustawienia.ziarno = static_cast<uint32_t>(ziarno);
  ustawienia.skala = static_cast<TSkala>(ziarno % 3);
  try {
    const TImport import = PrzygotujImport(ustawienia);
    Sprawdz(tabela.has_value(), "an import of a file that does not read");
    SprawdzImport(import);
  } catch (const BladImportu& blad) {
    SprawdzKomunikat(blad, nazwaDanych, nazwaTestu);
  }
  return tabela;
}

// The same table, its lines `przesuniecie` further on in `b`.
void SprawdzTakieSame(const std::optional<Odczyt>& a, const std::optional<Odczyt>& b, TNumerLinii przesuniecie) {
  Sprawdz(a.has_value() == b.has_value(), "the blank line in front changed whether the file reads");
  if (!a) return;
  Sprawdz(a->tabela.kolumny.size() == b->tabela.kolumny.size(), "the blank line in front changed the columns");
  for (std::size_t k = 0; k < a->tabela.kolumny.size(); ++k) {
    const TKolumna& x = a->tabela.kolumny[k];
    const TKolumna& y = b->tabela.kolumny[k];
    Sprawdz(x.nazwa == y.nazwa && x.rodzaj == y.rodzaj && x.wartosci == y.wartosci && x.linia + przesuniecie == y.linia,
            "the blank line in front changed a column");
  }
  Sprawdz(a->wiersze.size() == b->wiersze.size() && a->tabela.przecinekDziesietny == b->tabela.przecinekDziesietny,
          "the blank line in front changed the rows");
  for (std::size_t w = 0; w < a->wiersze.size(); ++w) {
    const TWierszTabeli& x = a->wiersze[w];
    const TWierszTabeli& y = b->wiersze[w];
    Sprawdz(x.pola == y.pola && x.linia + przesuniecie == y.linia, "the blank line in front changed a row");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bajty, std::size_t rozmiar) {
  const std::string_view wejscie(reinterpret_cast<const char*>(bajty), rozmiar);
  const std::size_t podzial = wejscie.find(Rozdzielacz);
  const std::string_view dane = wejscie.substr(0, podzial);
  std::optional<std::string_view> test;
  if (podzial != std::string_view::npos) test = wejscie.substr(podzial + Rozdzielacz.size());

  static const PlikWPamieci plikDanych("dane");
  const std::optional<Odczyt> wprost = Importuj(plikDanych.Zapisz("", dane), test, rozmiar);
  // A byte-order mark counts only at the very start of a file.
  if (!ZaOdstepem(wejscie) || dane.starts_with(ZnacznikKolejnosci)) return 0;
  const std::string odstep = std::string(DlugoscOdstepu(dane.size()) - 1, ' ') + '\n';
  SprawdzTakieSame(wprost, CzytajDane(plikDanych.Zapisz(odstep, dane)), 1);
  return 0;
}
