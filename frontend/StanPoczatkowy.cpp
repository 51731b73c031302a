/*
 * Maps each control to the caption or text it shows at start. Controls with the same text share a
 * case, and those without any are listed as well.
 */
#include "StanPoczatkowy.h"

std::string PoczatkowyTekst(Kontrolka k) {
  // There is no default label, so a compiler that warns about unhandled enumerators can point out
  // a newly added control.
  switch (k) {
    case Kontrolka::Okno: return TytulOkna;
    case Kontrolka::eBazaWiedzy: return "tst.tab";
    case Kontrolka::eBazaTestowa: return "trn.tab";
    case Kontrolka::SpeedButton1:
    case Kontrolka::SpeedButton2: return "...";
    case Kontrolka::Button1: return "Analizuj pliki";
    case Kontrolka::lObiektow:
    case Kontrolka::lAtrybutow:
    case Kontrolka::lKlas:
    case Kontrolka::lNajliczniejsza:
    case Kontrolka::lNajmniejsza: return "---";
    case Kontrolka::eK: return "5";
    case Kontrolka::Button2: return "Przetwórz bazę testową";
    case Kontrolka::cbOdleglosci: return "Kartezjańska";
    case Kontrolka::cbLoguj: return "Loguj";
    case Kontrolka::Button3: return "Analiza po wszystkich sąsiadach";
    case Kontrolka::Panel1: return NapisPanelu;
    case Kontrolka::Button4:
    case Kontrolka::Button5: return "Kombinacje";
    case Kontrolka::StatusBar: return "KNN: klasyfikator k najbliższych sąsiadów";
    case Kontrolka::lAtrybuty:
    case Kontrolka::Log:
    case Kontrolka::Pasek:
    case Kontrolka::tbWatki: return "";
  }
  // Reached only by a value that is no enumerator; it keeps the function from ending without a
  // return.
  return "";
}
