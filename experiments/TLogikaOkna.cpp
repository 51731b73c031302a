/*
 * Turns the window's settings into the state that runs work with, reaching controls only through
 * the FrontEnd reference. Start-up calls the change handlers once, so threads, the load button and
 * the measure match the controls before any command. Loading fills the store, which Klasyfikuj
 * then reads together with the measure and rule in force.
 */
#include "TLogikaOkna.h"

#include <filesystem>

#include "KlasyfikatorRegul.h"
#include "Odleglosci.h"
#include "WczytajPliki.h"

TLogikaOkna::TLogikaOkna(FrontEnd& okno, const TPojemnosc& pojemnosc) : Okno(okno), Dane(pojemnosc) {}

TLogikaOkna::~TLogikaOkna() = default;

void TLogikaOkna::FormCreate() {
  // Read before tbWatkiChange, which rewrites the caption from Tytul; a later read would pick up
  // the thread count as part of the title.
  Tytul = Okno.Tekst(Kontrolka::Okno);
  tbWatkiChange();
  eBazaWiedzyChange();
  cbOdleglosciChange();
}

void TLogikaOkna::tbWatkiChange() { UstawWatki(Okno.PozycjaWatkow()); }

void TLogikaOkna::UstawWatki(int32_t p) {
  // The per-thread tables hold 16 workers; the track bar's range keeps the user below that.
  if (p < 0 || p > 4) {
    Okno.PokazKomunikat("Zbyt duza liczba watkow!");
    Okno.UstawPozycjeWatkow(1);
    // Position 1 passes the range check, so the recursion ends after one step, with 2 threads (1
    // << 1).
    UstawWatki(1);
    return;
  }
  BityWatkow = p;
  LiczbaWatkow = int32_t{1} << p;
  Okno.UstawTekst(Kontrolka::Okno, Tytul + "  Wątków: " + std::to_string(LiczbaWatkow));
}

void TLogikaOkna::cbOdleglosciChange() {
  const int indeks = Okno.IndeksOdleglosci();
  // An index outside the table, such as -1, leaves the previous measure in force.
  if (indeks >= 0 && indeks < static_cast<int>(MiaryOdleglosci.size())) Odleglosc = MiaryOdleglosci[indeks].funkcja;
}

double TLogikaOkna::Klasyfikuj(int32_t K, const MaskaAtrybutow& maska, bool verbose, int32_t watki,
                               std::vector<TKlasyfikacjaObiektu>* obiekty, TUdzialTestowych* udzial,
                               const TTaktTestowych& takt) {
  return KlasyfikujRegula(Dane, Odleglosc, Regula, K, maska, verbose, Okno, watki, obiekty, udzial, takt);
}

namespace {
bool JestPlikiem(const std::string& nazwa) {
  std::error_code blad;
  // With the error_code overload, a path that cannot be examined counts as no file instead of
  // throwing.
  return std::filesystem::is_regular_file(nazwa, blad);
}
// The path from the root, so that a description taken elsewhere still names the file.
std::string Bezwzgledna(const std::string& nazwa) {
  std::error_code blad;
  const std::filesystem::path sciezka = std::filesystem::absolute(nazwa, blad);
  return blad ? nazwa : sciezka.lexically_normal().string();
}
}  // namespace

void TLogikaOkna::eBazaWiedzyChange() {
  const bool obaIstnieja =
      JestPlikiem(Okno.Tekst(Kontrolka::eBazaWiedzy)) && JestPlikiem(Okno.Tekst(Kontrolka::eBazaTestowa));
  Okno.UstawWlaczenie(Kontrolka::Button1, obaIstnieja);
}

void TLogikaOkna::Button1Click() {
  const std::string treningowy = Bezwzgledna(Okno.Tekst(Kontrolka::eBazaWiedzy));
  const std::string testowy = Bezwzgledna(Okno.Tekst(Kontrolka::eBazaTestowa));
  // A failed load returns here, so both path fields still name the last completed load.
  if (!WczytajPliki(Dane, Okno)) return;
  PlikTreningowy = treningowy;
  PlikTestowy = testowy;
}

// The :: is needed: inside the class the member's name hides the free function.
void TLogikaOkna::WyczyscAnalize() { ::WyczyscAnalize(Okno); }

void TLogikaOkna::SpeedButton1Click() { WybierzPlikDo(Kontrolka::eBazaWiedzy); }

void TLogikaOkna::SpeedButton2Click() { WybierzPlikDo(Kontrolka::eBazaTestowa); }

void TLogikaOkna::WybierzPlikDo(Kontrolka sciezka) {
  if (const auto plik = Okno.WybierzPlik()) {
    Okno.UstawTekst(sciezka, *plik);
    eBazaWiedzyChange();
  }
}
