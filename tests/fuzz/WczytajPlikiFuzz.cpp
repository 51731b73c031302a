// The load command on any bytes, for libFuzzer and for the replay of the saved inputs.
//
// An input is the training file; after its first "\n%%\n" comes the test file (without one, the same
// file is both). Whatever the bytes, the load either completes with a store within its limits or
// shows exactly one of the loader's messages and clears the analysis area. A store sized to its data
// loads whatever the window's store completes, to the same values in tables of exactly the data, and
// refuses whatever it cannot read, in one message that names the file.
// One input in 32 (chosen by its bytes, so a rerun does the same; the replay of saved inputs takes
// all of them) is loaded a second time behind
// nearly 64 KiB of spaces, so that the reader's buffer ends inside the text; when the text starts with
// a token the spaces must change nothing at all. Reading the spaces costs many times the plain load:
// padding every input held the fuzzer below 500 inputs a second.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FrontEndBezEkranu.h"
#include "OdstepWejsc.h"
#include "PlikWPamieci.h"
#include "TMagazynDanych.h"
#include "WczytajPliki.h"

namespace {

constexpr std::string_view Rozdzielacz = "\n%%\n";

constexpr std::string_view Komunikaty[] = {
    "Maksymalna liczba atrybutow wynosi: 100",
    "Maksymalna liczba obiektów w bazie treningowej wynosi: 1000",
    "Niezgadza sie liczba atrybutów w bazie wiedzy i bazie testowej.",
    "Zbyt duża liczba obiektów.",
    "Maksymalna liczba klas wynosi: 20",
    "Invalid numeric input",
    "List index out of bounds (0)",
};

struct Wynik {
  bool wczytany;
  std::vector<std::string> komunikaty;
};

// The files of an input, named as in the window's edits.
struct TPliki {
  std::string treningowy, testowy;
};

TPliki Zapisz(std::string_view odstep, std::string_view trening, std::string_view test, bool jedenPlik) {
  static const PlikWPamieci plikTreningowy("tst.tab"), plikTestowy("trn.tab");
  const std::string nazwaTreningu = plikTreningowy.Zapisz(odstep, trening);
  return {nazwaTreningu, jedenPlik ? nazwaTreningu : plikTestowy.Zapisz(odstep, test)};
}

Wynik Wczytaj(TMagazynDanych& dane, std::string_view odstep, std::string_view trening, std::string_view test,
              bool jedenPlik) {
  // Counts a refusal leaves alone would otherwise carry the previous input's values.
  dane.LiczbaAtrybutow = dane.LiczbaObiektow = dane.LiczbaKlas = dane.Najliczniejsza = dane.Najmniejsza =
      dane.LiczbaTestowych = 0;
  FrontEndBezEkranu okno;
  const TPliki pliki = Zapisz(odstep, trening, test, jedenPlik);
  okno.UstawTekst(Kontrolka::eBazaWiedzy, pliki.treningowy);
  okno.UstawTekst(Kontrolka::eBazaTestowa, pliki.testowy);
  const bool wczytany = WczytajPliki(dane, okno);

  constexpr Kontrolka Przyciski[] = {Kontrolka::Button2, Kontrolka::Button3, Kontrolka::Button4, Kontrolka::Button5};
  // A failed read counts the object it was in, so after a failure a count may reach the table's last
  // row (a 1000th test object); a completed load holds at most 999 test objects.
  Sprawdz(dane.LiczbaObiektow >= 0 && dane.LiczbaObiektow <= MaksObiektow, "training count beyond the table");
  Sprawdz(dane.LiczbaTestowych >= 0 && dane.LiczbaTestowych <= MaksObiektow, "test count beyond the table");
  if (wczytany) {
    Sprawdz(dane.LiczbaTestowych <= MaksObiektow - 1, "test count beyond the limit");
    Sprawdz(okno.Komunikaty().empty(), "a completed load showed a message");
    Sprawdz(dane.LiczbaAtrybutow >= 0 && dane.LiczbaAtrybutow <= MaksAtrybutow, "attribute count");
    Sprawdz(dane.LiczbaObiektow >= 1, "a completed load without objects");
    Sprawdz(dane.LiczbaKlas >= 1 && dane.LiczbaKlas <= MaksKlas, "class count");
    Sprawdz(
        dane.Najmniejsza >= 1 && dane.Najmniejsza <= dane.Najliczniejsza && dane.Najliczniejsza <= dane.LiczbaObiektow,
        "class sizes");
    Sprawdz(okno.LiczbaPozycjiAtrybutow() == dane.LiczbaAtrybutow, "attribute list");
    Sprawdz(okno.Tekst(Kontrolka::lObiektow) == std::to_string(dane.LiczbaObiektow), "object count shown");
    Sprawdz(okno.Tekst(Kontrolka::lNajmniejsza) == std::to_string(dane.Najmniejsza), "smallest class shown");
    for (const Kontrolka przycisk : Przyciski) Sprawdz(okno.Wlaczona(przycisk), "a run button stayed off");
  } else {
    Sprawdz(okno.Komunikaty().size() == 1, "a refusal without exactly one message");
    Sprawdz(std::find(std::begin(Komunikaty), std::end(Komunikaty), okno.Komunikaty()[0]) != std::end(Komunikaty),
            "a message the loader does not have");
    for (const Kontrolka przycisk : Przyciski) Sprawdz(!okno.Wlaczona(przycisk), "a run button stayed on");
  }
  return {wczytany, okno.Komunikaty()};
}

// The same counts; after a completed load also every value and label it kept (a failed one leaves the
// object it was reading part-written over the previous input's).
bool TakieSame(const TMagazynDanych& a, const TMagazynDanych& b, bool wczytane) {
  if (a.LiczbaAtrybutow != b.LiczbaAtrybutow || a.LiczbaObiektow != b.LiczbaObiektow || a.LiczbaKlas != b.LiczbaKlas ||
      a.Najliczniejsza != b.Najliczniejsza || a.Najmniejsza != b.Najmniejsza || a.LiczbaTestowych != b.LiczbaTestowych)
    return false;
  if (!wczytane) return true;
  const auto wiersze = [&](const auto& x, const auto& y, int32_t liczba) {
    for (int32_t i = 1; i <= liczba; ++i)
      for (int32_t j = 0; j < a.LiczbaAtrybutow; ++j)
        if (std::memcmp(&x[i][j], &y[i][j], sizeof(double)) != 0) return false;
    return true;
  };
  return wiersze(a.Treningowe, b.Treningowe, a.LiczbaObiektow) && wiersze(a.Testowe, b.Testowe, a.LiczbaTestowych) &&
         std::equal(a.KlasyTreningowe.begin() + 1, a.KlasyTreningowe.begin() + 1 + a.LiczbaObiektow,
                    b.KlasyTreningowe.begin() + 1) &&
         std::equal(a.KlasyTestowe.begin() + 1, a.KlasyTestowe.begin() + 1 + a.LiczbaTestowych,
                    b.KlasyTestowe.begin() + 1);
}

// The input into a store sized to its data, against what the window's store made of it.
void SprawdzBezGranic(const TMagazynDanych& okna, const Wynik& wynikOkna, std::string_view trening,
                      std::string_view test, bool jedenPlik) {
  auto dane = std::make_unique<TMagazynDanych>(PojemnoscBezGranic);
  FrontEndBezEkranu okno;
  const TPliki pliki = Zapisz("", trening, test, jedenPlik);
  okno.UstawTekst(Kontrolka::eBazaWiedzy, pliki.treningowy);
  okno.UstawTekst(Kontrolka::eBazaTestowa, pliki.testowy);
  const bool wczytany = WczytajPliki(*dane, okno);
  if (wczytany) {
    Sprawdz(okno.Komunikaty().empty(), "a completed sized load showed a message");
    Sprawdz(dane->Treningowe.Wiersze() == dane->LiczbaObiektow && dane->Testowe.Wiersze() == dane->LiczbaTestowych &&
                dane->Treningowe.Dlugosc() == dane->LiczbaAtrybutow,
            "a sized store's tables are not the data's size");
  } else {
    Sprawdz(okno.Komunikaty().size() == 1, "a sized refusal without exactly one message");
    Sprawdz(okno.Komunikaty()[0].starts_with(pliki.treningowy) || okno.Komunikaty()[0].starts_with(pliki.testowy),
            "a sized refusal that names no file");
  }
  if (wynikOkna.wczytany) {
    Sprawdz(wczytany && TakieSame(okna, *dane, true), "the sized store loaded otherwise than the window's");
  } else if (wynikOkna.komunikaty[0] == "Invalid numeric input" ||
             wynikOkna.komunikaty[0] == "List index out of bounds (0)") {
    Sprawdz(!wczytany, "the sized store took what the window's could not read");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, std::size_t rozmiar) {
  static const auto wprost = std::make_unique<TMagazynDanych>();
  static const auto zaOdstepem = std::make_unique<TMagazynDanych>();
  const std::string_view wejscie(reinterpret_cast<const char*>(dane), rozmiar);
  const std::size_t podzial = wejscie.find(Rozdzielacz);
  const bool jedenPlik = podzial == std::string_view::npos;
  const std::string_view trening = wejscie.substr(0, podzial);
  const std::string_view test = jedenPlik ? trening : wejscie.substr(podzial + Rozdzielacz.size());

  const Wynik a = Wczytaj(*wprost, "", trening, test, jedenPlik);
  SprawdzBezGranic(*wprost, a, trening, test, jedenPlik);
  if (!ZaOdstepem(wejscie)) return 0;
  const std::string odstep(DlugoscOdstepu(trening.size()), ' ');
  const Wynik b = Wczytaj(*zaOdstepem, odstep, trening, test, jedenPlik);
  // Leading separators are trimmed from the first line and skipped before the first token.
  if (!trening.empty() && static_cast<unsigned char>(trening[0]) > ' ' &&
      (jedenPlik || (!test.empty() && static_cast<unsigned char>(test[0]) > ' '))) {
    Sprawdz(a.wczytany == b.wczytany && a.komunikaty == b.komunikaty && TakieSame(*wprost, *zaOdstepem, a.wczytany),
            "the spaces in front changed the load");
  }
  return 0;
}
