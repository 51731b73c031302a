#include "TCzytnikTab.h"

#include <algorithm>
#include <string_view>

#include "BladWykonania.h"
#include "LiczbyTekstowe.h"

namespace {

constexpr int Spacja = ' ';
constexpr int NowaLinia = '\n';

bool Separator(int bajt) { return bajt <= Spacja; }

}  // namespace

int32_t PoliczAtrybuty(const std::string& nazwa, int32_t granica, bool slowami) {
  TPlikBajtow plik(nazwa, slowami);
  // Spaces count only between two tokens: those after the last token so far wait, as the line's end
  // may trim them. A carriage return needs no rule of its own: it is trimmed at the ends and is no
  // space inside.
  int32_t spacje = 0;
  int32_t czekajace = 0;
  bool poTokenie = false;
  for (;; plik.Pomin()) {
    // Separators that change no count: all but the space and the line's end, and spaces before the
    // first token or once the count is past the limit.
    const bool spacjaBezZnaczenia = !poTokenie || czekajace > granica;
    plik.PominGdy(
        [&](unsigned char bajt) { return bajt < Spacja ? bajt != NowaLinia : bajt == Spacja && spacjaBezZnaczenia; });
    const int bajt = plik.Podglad();
    if (bajt < 0 || bajt == NowaLinia) break;
    if (!Separator(bajt)) {
      spacje += czekajace;
      czekajace = 0;
      poTokenie = true;
      if (spacje > granica) break;
    } else if (bajt == Spacja && poTokenie) {
      czekajace = std::min(czekajace + 1, granica + 1);
    }
  }
  return spacje;
}

std::size_t TCzytnikTab::Token(char* bufor, std::size_t najwiecej) {
  plik_.PominGdy([this](unsigned char bajt) {
    linia_ += bajt == NowaLinia;
    return Separator(bajt);
  });
  int bajt;
  std::size_t dlugosc = 0;
  while (dlugosc < najwiecej && (bajt = plik_.Podglad()) >= 0 && !Separator(bajt)) {
    bufor[dlugosc++] = static_cast<char>(bajt);
    plik_.Pomin();
  }
  return dlugosc;
}

double TCzytnikTab::CzytajRzeczywista() {
  char bufor[DlugoscRzeczywistej];
  const std::size_t dlugosc = Token(bufor, DlugoscRzeczywistej);
  if (dlugosc == 0) return 0.0;
  if (double wartosc = 0; CzytajLiczbeRzeczywista(std::string_view(bufor, dlugosc), wartosc)) return wartosc;
  ToNieLiczba(std::string_view(bufor, dlugosc), "a number");
}

int32_t TCzytnikTab::CzytajCalkowita() {
  char bufor[DlugoscCalkowitej];
  const std::size_t dlugosc = Token(bufor, DlugoscCalkowitej);
  if (dlugosc == 0) return 0;
  if (const auto wartosc = CzytajLiczbeCalkowita(std::string_view(bufor, dlugosc))) return *wartosc;
  ToNieLiczba(std::string_view(bufor, dlugosc), "a class label (a whole number within 32 bits)");
}

void TCzytnikTab::ToNieLiczba(std::string_view token, const char* czym) const {
  if (nazwa_.empty()) throw BladWykonania("Invalid numeric input");
  throw BladWykonania(nazwa_ + ", line " + std::to_string(linia_) + ": \"" + std::string(token) + "\" is not " + czym);
}
