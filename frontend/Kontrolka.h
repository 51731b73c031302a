#pragma once

#include <array>
#include <string_view>

// The elements of the window that the logic names. The names are the controls' object names,
// so every realisation (window, console, test recorder) can find them by the same text.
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
  tbWatki,
};

inline constexpr std::array<std::string_view, 24> NazwyKontrolek = {
    "Form1",        "eBazaWiedzy", "eBazaTestowa", "SpeedButton1", "SpeedButton2",    "Button1",
    "lAtrybuty",    "lObiektow",   "lAtrybutow",   "lKlas",        "lNajliczniejsza", "lNajmniejsza",
    "eK",           "Button2",     "cbOdleglosci", "cbLoguj",      "Button3",         "Panel1",
    "Log",          "Button4",     "Button5",      "Pasek",        "StatusBar",       "tbWatki",
};

constexpr std::string_view NazwaKontrolki(Kontrolka k) { return NazwyKontrolek[static_cast<int>(k)]; }
