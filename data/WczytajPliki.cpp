#include "WczytajPliki.h"

#include <array>
#include <optional>
#include <string>

#include "BladWykonania.h"
#include "TCzytnikTab.h"

namespace {

// The distinct training labels in order of first appearance with their object counts; its length is
// the store's LiczbaKlas.
struct TTabelaKlas {
  int32_t& liczba;
  std::array<int32_t, MaksKlas> etykiety{};
  std::array<int32_t, MaksKlas> liczebnosci{};
};

// Where one data set is read to: its rows, labels and count; the training set also counts classes.
struct TZbior {
  std::array<TWiersz, MaksObiektow + 1>& wiersze;
  std::array<int32_t, MaksObiektow + 1>& etykiety;
  int32_t& liczba;
  int32_t najwiecejObiektow;
  std::string tekstNadmiaru;
  TTabelaKlas* klasy;  // nullptr for the test set
};

// Counts the label into the table; the message of a refusal when it would be one class too many.
std::optional<std::string> PoliczKlase(TTabelaKlas& klasy, int32_t etykieta) {
  for (int32_t i = 0; i < klasy.liczba; ++i) {
    if (klasy.etykiety[i] == etykieta) {
      ++klasy.liczebnosci[i];
      return std::nullopt;
    }
  }
  if (klasy.liczba == MaksKlas) return "Maksymalna liczba klas wynosi: " + std::to_string(MaksKlas);
  klasy.etykiety[klasy.liczba] = etykieta;
  klasy.liczebnosci[klasy.liczba] = 1;
  ++klasy.liczba;
  return std::nullopt;
}

// Reads objects until the end of the file. An object cut short by the end is dropped. Returns the
// message of a refusal, after which the set's count is 0.
std::optional<std::string> CzytajZbior(const std::string& nazwa, int32_t liczbaAtrybutow, TZbior zbior) {
  TCzytnikTab czytnik(nazwa);
  while (!czytnik.Koniec()) {
    ++zbior.liczba;
    // An object past the table's last row is still read, to tell an incomplete one from a refusal.
    TWiersz* wiersz = zbior.liczba <= MaksObiektow ? &zbior.wiersze[zbior.liczba] : nullptr;
    for (int32_t j = 1; j <= liczbaAtrybutow; ++j) {
      const double wartosc = czytnik.CzytajRzeczywista();
      if (wiersz) (*wiersz)[j - 1] = wartosc;
      if (czytnik.Koniec()) break;
    }
    if (czytnik.Koniec()) {
      --zbior.liczba;
      break;
    }
    const int32_t etykieta = czytnik.CzytajCalkowita();
    if (wiersz) zbior.etykiety[zbior.liczba] = etykieta;
    std::optional<std::string> odmowa;
    if (zbior.klasy) odmowa = PoliczKlase(*zbior.klasy, etykieta);
    if (!odmowa && zbior.liczba > zbior.najwiecejObiektow) odmowa = zbior.tekstNadmiaru;
    if (odmowa) {
      zbior.liczba = 0;
      return odmowa;
    }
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

void PoliczLicznosci(TMagazynDanych& dane, const TTabelaKlas& klasy) {
  if (klasy.liczba == 0) throw BladWykonania("List index out of bounds (0)");
  dane.Najliczniejsza = dane.Najmniejsza = klasy.liczebnosci[0];
  for (int32_t i = 0; i < klasy.liczba; ++i) {
    if (klasy.liczebnosci[i] > dane.Najliczniejsza) dane.Najliczniejsza = klasy.liczebnosci[i];
    if (klasy.liczebnosci[i] < dane.Najmniejsza) dane.Najmniejsza = klasy.liczebnosci[i];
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

  const int32_t atrybuty = PoliczAtrybuty(treningowy, MaksAtrybutow);
  if (atrybuty > MaksAtrybutow) {
    dane.LiczbaAtrybutow = 0;
    return Odmow(okno, "Maksymalna liczba atrybutow wynosi: " + std::to_string(MaksAtrybutow));
  }
  dane.LiczbaAtrybutow = atrybuty;
  PokazAtrybuty(okno, dane.LiczbaAtrybutow);

  dane.LiczbaObiektow = 0;
  dane.LiczbaKlas = 0;
  TTabelaKlas klasy{dane.LiczbaKlas};
  const auto odmowaTreningu =
      CzytajZbior(treningowy, dane.LiczbaAtrybutow,
                  {dane.Treningowe, dane.KlasyTreningowe, dane.LiczbaObiektow, MaksObiektow,
                   "Maksymalna liczba obiektów w bazie treningowej wynosi: " + std::to_string(MaksObiektow), &klasy});
  if (odmowaTreningu) return Odmow(okno, *odmowaTreningu);
  PoliczLicznosci(dane, klasy);

  if (PoliczAtrybuty(testowy, MaksAtrybutow) != dane.LiczbaAtrybutow) {
    dane.LiczbaObiektow = 0;
    dane.LiczbaAtrybutow = 0;
    return Odmow(okno, "Niezgadza sie liczba atrybutów w bazie wiedzy i bazie testowej.");
  }

  dane.LiczbaTestowych = 0;
  // The test table has a row for a 1000th object, but a load takes at most 999.
  const auto odmowaTestu = CzytajZbior(
      testowy, dane.LiczbaAtrybutow,
      {dane.Testowe, dane.KlasyTestowe, dane.LiczbaTestowych, MaksObiektow - 1, "Zbyt duża liczba obiektów.", nullptr});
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
    if (dane.LiczbaObiektow > MaksObiektow) dane.LiczbaObiektow = 0;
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
