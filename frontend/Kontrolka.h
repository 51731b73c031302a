#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The elements of the window that the logic names.
enum class Kontrolka {
  Okno,  // the window itself: its caption
  eBazaWiedzy,
  eBazaTestowa,
  SpeedButton1,
  SpeedButton2,
  Button1,
  lAtrybuty,
  lObiektow,
  lAtrybutow,
  lKlas,
  lNajliczniejsza,
  lNajmniejsza,
  eK,
  Button2,
  cbOdleglosci,
  cbLoguj,
  Button3,
  Panel1,
  Log,
  Button4,
  Button5,
  Pasek,
  StatusBar,
  tbWatki,  // stays last: the table below is checked against it
};

// The window as designed, before anything has happened.
inline constexpr const char* TytulOkna = "KNN";
inline constexpr const char* NapisPanelu = "Proszę czekać...";
inline constexpr int PoczatkowaPozycjaWatkow = 1;

// What every realisation and every command knows of a control: one row per control, in the order of
// Kontrolka. The names are the controls' object names, so every realisation (window, console, test
// recorder) finds a control by the same text.
struct TOpisKontrolki {
  Kontrolka kontrolka;
  std::string_view nazwa;
  std::string_view tekst;  // caption or text at start, "" where it has none
  bool wlaczonaNaStart;
  bool blokowanaPrzezKomendy;  // taken from the user while a command runs and given back at its end
  bool wymagaDanych;           // a run button: on only while data sets are loaded
  bool przyciskStop;           // its command runs until it ends or its button, reading "Stop", is clicked
};

inline constexpr std::size_t LiczbaKontrolek = static_cast<std::size_t>(Kontrolka::tbWatki) + 1;

inline constexpr std::array<TOpisKontrolki, LiczbaKontrolek> OpisyKontrolek = {{
    // kontrolka, nazwa, tekst, wlaczonaNaStart, blokowanaPrzezKomendy, wymagaDanych, przyciskStop
    {Kontrolka::Okno, "Form1", TytulOkna, true, false, false, false},
    {Kontrolka::eBazaWiedzy, "eBazaWiedzy", "tst.tab", true, false, false, false},
    {Kontrolka::eBazaTestowa, "eBazaTestowa", "trn.tab", true, false, false, false},
    {Kontrolka::SpeedButton1, "SpeedButton1", "...", true, true, false, false},
    {Kontrolka::SpeedButton2, "SpeedButton2", "...", true, true, false, false},
    // The load command's button follows the existence of both named files from the window's creation on.
    {Kontrolka::Button1, "Button1", "Analizuj pliki", false, true, false, false},
    {Kontrolka::lAtrybuty, "lAtrybuty", "", true, true, false, false},
    {Kontrolka::lObiektow, "lObiektow", "---", true, false, false, false},
    {Kontrolka::lAtrybutow, "lAtrybutow", "---", true, false, false, false},
    {Kontrolka::lKlas, "lKlas", "---", true, false, false, false},
    {Kontrolka::lNajliczniejsza, "lNajliczniejsza", "---", true, false, false, false},
    {Kontrolka::lNajmniejsza, "lNajmniejsza", "---", true, false, false, false},
    {Kontrolka::eK, "eK", "5", true, true, false, false},
    {Kontrolka::Button2, "Button2", "Przetwórz bazę testową", false, true, true, false},
    {Kontrolka::cbOdleglosci, "cbOdleglosci", "Kartezjańska", true, true, false, false},
    {Kontrolka::cbLoguj, "cbLoguj", "Loguj", true, false, false, false},
    {Kontrolka::Button3, "Button3", "Analiza po wszystkich sąsiadach", false, true, true, true},
    {Kontrolka::Panel1, "Panel1", NapisPanelu, true, false, false, false},
    {Kontrolka::Log, "Log", "", true, false, false, false},
    {Kontrolka::Button4, "Button4", "Kombinacje", false, true, true, true},
    {Kontrolka::Button5, "Button5", "Kombinacje", false, true, true, true},
    {Kontrolka::Pasek, "Pasek", "", true, false, false, false},
    {Kontrolka::StatusBar, "StatusBar", "KNN: klasyfikator k najbliższych sąsiadów", true, false, false, false},
    {Kontrolka::tbWatki, "tbWatki", "", true, true, false, false},
}};

constexpr bool OpisyWKolejnosci() {
  for (std::size_t i = 0; i < OpisyKontrolek.size(); ++i)
    if (OpisyKontrolek[i].kontrolka != static_cast<Kontrolka>(i) || OpisyKontrolek[i].nazwa.empty()) return false;
  return true;
}
static_assert(OpisyWKolejnosci(), "one row per control, in the order of Kontrolka");

constexpr const TOpisKontrolki& OpisKontrolki(Kontrolka k) { return OpisyKontrolek[static_cast<std::size_t>(k)]; }
constexpr std::string_view NazwaKontrolki(Kontrolka k) { return OpisKontrolki(k).nazwa; }
inline std::string PoczatkowyTekst(Kontrolka k) { return std::string(OpisKontrolki(k).tekst); }
