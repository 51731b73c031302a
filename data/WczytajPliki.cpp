#include "WczytajPliki.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "BladWykonania.h"
#include "TCzytnikTab.h"

namespace {

// How a load tells what it refuses: the window's store in the load command's own messages; a store
// sized to its data names the file, the line and the cause in words.
struct TMowa {
  const TPojemnosc& pojemnosc;
  bool Slowami() const { return !pojemnosc.staleTablice; }

  std::string ZaDuzoAtrybutow(const std::string& plik) const {
    if (!Slowami()) return "Maksymalna liczba atrybutow wynosi: " + std::to_string(MaksAtrybutow);
    return plik + ", line 1: more than " + std::to_string(pojemnosc.atrybuty) + " attributes";
  }
  std::string ZaDuzoKlas(const std::string& plik, int64_t linia, int32_t etykieta) const {
    if (!Slowami()) return "Maksymalna liczba klas wynosi: " + std::to_string(MaksKlas);
    return plik + ", line " + std::to_string(linia) + ": the label " + std::to_string(etykieta) + " makes more than " +
           std::to_string(pojemnosc.klasy) + " classes";
  }
  std::string ZaDuzoObiektow(const std::string& plik, bool treningowy) const {
    if (!Slowami())
      return treningowy ? "Maksymalna liczba obiektów w bazie treningowej wynosi: " + std::to_string(MaksObiektow)
                        : "Zbyt duża liczba obiektów.";
    return plik + ": more than " + std::to_string(treningowy ? pojemnosc.treningowe : pojemnosc.testowe) + " objects";
  }
  std::string InnaLiczbaAtrybutow(const std::string& treningowy, int32_t wTreningowym, const std::string& testowy,
                                  int32_t wTestowym) const {
    if (!Slowami()) return "Niezgadza sie liczba atrybutów w bazie wiedzy i bazie testowej.";
    if (wTestowym > pojemnosc.atrybuty) return ZaDuzoAtrybutow(testowy);
    return testowy + ", line 1: " + std::to_string(wTestowym) + " attributes, and the training file " + treningowy +
           " has " + std::to_string(wTreningowym);
  }
  std::string BrakObiektow(const std::string& plik) const {
    if (!Slowami()) return "List index out of bounds (0)";
    return plik + ": no complete object (its attribute values and its class label)";
  }
  std::string ZmianaPliku(const std::string& plik) const { return plik + ": the file changed while it was read"; }
};

// The distinct training labels with their object counts; its size is the store's LiczbaKlas.
struct TTabelaKlas {
  int32_t& liczba;
  std::unordered_map<int32_t, int32_t> liczebnosci{};
};

// Where one data set is read to: its rows, labels and count; the training set also counts classes.
// Objects past the table's rows are read but not stored.
struct TZbior {
  TWiersze& wiersze;
  std::vector<int32_t>& etykiety;
  int32_t& liczba;
  int32_t najwiecejObiektow;
  bool treningowy;
  TTabelaKlas* klasy;  // nullptr where the classes are not counted
};

// Counts the label into the table; false when it would be one class too many.
bool PoliczKlase(TTabelaKlas& klasy, int32_t etykieta, int32_t najwiecej) {
  if (const auto klasa = klasy.liczebnosci.find(etykieta); klasa != klasy.liczebnosci.end()) {
    ++klasa->second;
    return true;
  }
  if (klasy.liczba == najwiecej) return false;
  klasy.liczebnosci.emplace(etykieta, 1);
  ++klasy.liczba;
  return true;
}

// Reads objects until the end of the file. An object cut short by the end is dropped. Returns the
// message of a refusal, after which the set's count is 0.
std::optional<std::string> CzytajZbior(const std::string& nazwa, int32_t liczbaAtrybutow, const TMowa& mowa,
                                       TZbior zbior) {
  TCzytnikTab czytnik(nazwa, mowa.Slowami());
  while (!czytnik.Koniec()) {
    ++zbior.liczba;
    // An object past the table's last row is still read, to tell an incomplete one from a refusal.
    const bool maWiersz = zbior.liczba <= zbior.wiersze.Wiersze();
    for (int32_t j = 1; j <= liczbaAtrybutow; ++j) {
      const double wartosc = czytnik.CzytajRzeczywista();
      if (maWiersz) zbior.wiersze[zbior.liczba][j - 1] = wartosc;
      if (czytnik.Koniec()) break;
    }
    if (czytnik.Koniec()) {
      --zbior.liczba;
      break;
    }
    const int32_t etykieta = czytnik.CzytajCalkowita();
    if (maWiersz) zbior.etykiety[zbior.liczba] = etykieta;
    std::optional<std::string> odmowa;
    if (zbior.klasy && !PoliczKlase(*zbior.klasy, etykieta, mowa.pojemnosc.klasy))
      odmowa = mowa.ZaDuzoKlas(nazwa, czytnik.Linia(), etykieta);
    if (!odmowa && zbior.liczba > zbior.najwiecejObiektow) odmowa = mowa.ZaDuzoObiektow(nazwa, zbior.treningowy);
    if (odmowa) {
      zbior.liczba = 0;
      return odmowa;
    }
  }
  return std::nullopt;
}

// Reads one set. Into tables sized to the data it is read twice: once to count its objects (and
// classes), once into rows made for exactly those.
std::optional<std::string> CzytajDoMagazynu(const std::string& nazwa, TMagazynDanych& dane, const TMowa& mowa,
                                            TZbior zbior) {
  if (dane.Pojemnosc.staleTablice) return CzytajZbior(nazwa, dane.LiczbaAtrybutow, mowa, zbior);
  zbior.wiersze.Przygotuj(0, dane.LiczbaAtrybutow);
  if (auto odmowa = CzytajZbior(nazwa, dane.LiczbaAtrybutow, mowa, zbior)) return odmowa;
  const int32_t liczba = zbior.liczba;
  zbior.wiersze.Przygotuj(liczba, dane.LiczbaAtrybutow);
  zbior.etykiety.assign(std::size_t(liczba) + 1, 0);
  zbior.liczba = 0;
  zbior.najwiecejObiektow = liczba;
  zbior.klasy = nullptr;
  if (CzytajZbior(nazwa, dane.LiczbaAtrybutow, mowa, zbior) || zbior.liczba != liczba) {
    zbior.liczba = 0;
    return mowa.ZmianaPliku(nazwa);
  }
  return std::nullopt;
}

bool Odmow(FrontEnd& okno, const std::string& komunikat) {
  okno.PokazKomunikat(komunikat);
  WyczyscAnalize(okno);
  return false;
}

void PokazAtrybuty(FrontEnd& okno, int32_t liczbaAtrybutow) {
  okno.WyczyscAtrybuty();
  for (int32_t i = 1; i <= liczbaAtrybutow; ++i) okno.DodajAtrybut("Atrybut " + std::to_string(i));
  for (int32_t i = 0; i < liczbaAtrybutow; ++i) okno.UstawZaznaczenieAtrybutu(i, true);
}

void PoliczLicznosci(TMagazynDanych& dane, const TTabelaKlas& klasy, const TMowa& mowa, const std::string& plik) {
  if (klasy.liczba == 0) throw BladWykonania(mowa.BrakObiektow(plik));
  dane.Najliczniejsza = 0;
  dane.Najmniejsza = std::numeric_limits<int32_t>::max();
  for (const auto& [etykieta, liczebnosc] : klasy.liczebnosci) {
    dane.Najliczniejsza = std::max(dane.Najliczniejsza, liczebnosc);
    dane.Najmniejsza = std::min(dane.Najmniejsza, liczebnosc);
  }
}

void PokazStatystyki(FrontEnd& okno, const TMagazynDanych& dane) {
  okno.UstawTekst(Kontrolka::lObiektow, std::to_string(dane.LiczbaObiektow));
  okno.UstawTekst(Kontrolka::lAtrybutow, std::to_string(dane.LiczbaAtrybutow));
  okno.UstawTekst(Kontrolka::lKlas, std::to_string(dane.LiczbaKlas));
  okno.UstawTekst(Kontrolka::lNajliczniejsza, std::to_string(dane.Najliczniejsza));
  okno.UstawTekst(Kontrolka::lNajmniejsza, std::to_string(dane.Najmniejsza));
}

bool Wczytaj(TMagazynDanych& dane, FrontEnd& okno) {
  const std::string treningowy = okno.Tekst(Kontrolka::eBazaWiedzy);
  const std::string testowy = okno.Tekst(Kontrolka::eBazaTestowa);
  const TPojemnosc& pojemnosc = dane.Pojemnosc;
  const TMowa mowa{pojemnosc};

  const int32_t atrybuty = PoliczAtrybuty(treningowy, pojemnosc.atrybuty, mowa.Slowami());
  if (atrybuty > pojemnosc.atrybuty) {
    dane.LiczbaAtrybutow = 0;
    return Odmow(okno, mowa.ZaDuzoAtrybutow(treningowy));
  }
  dane.LiczbaAtrybutow = atrybuty;
  PokazAtrybuty(okno, dane.LiczbaAtrybutow);

  dane.LiczbaObiektow = 0;
  dane.LiczbaKlas = 0;
  TTabelaKlas klasy{dane.LiczbaKlas};
  const auto odmowaTreningu = CzytajDoMagazynu(
      treningowy, dane, mowa,
      {dane.Treningowe, dane.KlasyTreningowe, dane.LiczbaObiektow, pojemnosc.treningowe, true, &klasy});
  if (odmowaTreningu) return Odmow(okno, *odmowaTreningu);
  PoliczLicznosci(dane, klasy, mowa, treningowy);

  if (const int32_t wTestowym = PoliczAtrybuty(testowy, pojemnosc.atrybuty, mowa.Slowami());
      wTestowym != dane.LiczbaAtrybutow) {
    const std::string komunikat = mowa.InnaLiczbaAtrybutow(treningowy, dane.LiczbaAtrybutow, testowy, wTestowym);
    dane.LiczbaObiektow = 0;
    dane.LiczbaAtrybutow = 0;
    return Odmow(okno, komunikat);
  }

  dane.LiczbaTestowych = 0;
  // The window's test table has a row for a 1000th object, but a load takes at most 999.
  const auto odmowaTestu = CzytajDoMagazynu(
      testowy, dane, mowa, {dane.Testowe, dane.KlasyTestowe, dane.LiczbaTestowych, pojemnosc.testowe, false, nullptr});
  if (odmowaTestu) return Odmow(okno, *odmowaTestu);

  PokazStatystyki(okno, dane);
  for (const TOpisKontrolki& opis : OpisyKontrolek)
    if (opis.wymagaDanych) okno.UstawWlaczenie(opis.kontrolka, true);
  return true;
}

}  // namespace

bool WczytajPliki(TMagazynDanych& dane, FrontEnd& okno) {
  try {
    return Wczytaj(dane, okno);
  } catch (const BladWykonania& blad) {
    // A 1001st training object has no row; the readers must never index past the table.
    if (dane.LiczbaObiektow > dane.Treningowe.Wiersze()) dane.LiczbaObiektow = 0;
    if (dane.LiczbaTestowych > dane.Testowe.Wiersze()) dane.LiczbaTestowych = 0;
    return Odmow(okno, blad.what());
  }
}

void WyczyscAnalize(FrontEnd& okno) {
  okno.WyczyscAtrybuty();
  for (const Kontrolka etykieta : {Kontrolka::lKlas, Kontrolka::lObiektow, Kontrolka::lAtrybutow,
                                   Kontrolka::lNajliczniejsza, Kontrolka::lNajmniejsza}) {
    okno.UstawTekst(etykieta, "---");
  }
  for (const TOpisKontrolki& opis : OpisyKontrolek)
    if (opis.wymagaDanych) okno.UstawWlaczenie(opis.kontrolka, false);
}
