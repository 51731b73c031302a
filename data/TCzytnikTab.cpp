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

void TCzytnikTab::PominSeparatory() {
  plik_.PominGdy([this](unsigned char bajt) {
    linia_ += bajt == NowaLinia;
    return Separator(bajt);
  });
}

std::string_view TCzytnikTab::Token(char* bufor, std::size_t najwiecej) {
  PominSeparatory();
  if (plik_.Podglad() < 0) return {};
  const std::string_view wczytane = plik_.Wczytane();
  const std::size_t granica = std::min(najwiecej, wczytane.size());
  std::size_t dlugosc = 1;
  while (dlugosc < granica && !Separator(static_cast<unsigned char>(wczytane[dlugosc]))) ++dlugosc;
  if (dlugosc < wczytane.size() || dlugosc == najwiecej) {
    plik_.Pomin(dlugosc);
    return wczytane.substr(0, dlugosc);
  }
  // The buffer ends inside the token: its rest comes with the next read.
  wczytane.copy(bufor, dlugosc);
  plik_.Pomin(dlugosc);
  int bajt;
  while (dlugosc < najwiecej && (bajt = plik_.Podglad()) >= 0 && !Separator(bajt)) {
    bufor[dlugosc++] = static_cast<char>(bajt);
    plik_.Pomin();
  }
  return {bufor, dlugosc};
}

double TCzytnikTab::CzytajRzeczywista() {
  PominSeparatory();
  if (plik_.Podglad() < 0) return 0.0;
  // Most tokens lie whole in the buffer: read in place, their end found with their value.
  const std::string_view wczytane = plik_.Wczytane();
  const std::string_view okno = wczytane.substr(0, DlugoscRzeczywistej);
  double wartosc = 0;
  const TTokenLiczby wBuforze = CzytajTokenRzeczywisty(okno, wartosc);
  if (wBuforze.dlugosc < wczytane.size() || wBuforze.dlugosc == DlugoscRzeczywistej) {
    plik_.Pomin(wBuforze.dlugosc);
    if (!wBuforze.liczba) ToNieLiczba(wczytane.substr(0, wBuforze.dlugosc), "a number");
    return wartosc;
  }
  // The buffer ends inside the token.
  char bufor[DlugoscRzeczywistej];
  const std::string_view token = Token(bufor, DlugoscRzeczywistej);
  if (!CzytajLiczbeRzeczywista(token, wartosc)) ToNieLiczba(token, "a number");
  return wartosc;
}

int32_t TCzytnikTab::CzytajCalkowita() {
  char bufor[DlugoscCalkowitej];
  const std::string_view token = Token(bufor, DlugoscCalkowitej);
  if (token.empty()) return 0;
  if (const auto wartosc = CzytajLiczbeCalkowita(token)) return *wartosc;
  ToNieLiczba(token, "a class label (a whole number within 32 bits)");
}

void TCzytnikTab::ToNieLiczba(std::string_view token, const char* czym) const {
  if (nazwa_.empty()) throw BladWykonania("Invalid numeric input");
  throw BladWykonania(nazwa_ + ", line " + std::to_string(linia_) + ": \"" + std::string(token) + "\" is not " + czym);
}
