#include "OpcjeWsadu.h"

#include <utility>

const char* const TekstUzycia =
    "Usage: knn-batch TRAIN TEST [--mask BITS] [--k K] [--distance kartezjanska|miejska]\n"
    "                 [--threads 1|2|4|8|16] [--no-log] [--run single|sweep|subsets|subsets-all-k]\n"
    "\n"
    "Loads the training file TRAIN and the test file TEST as \"Analizuj pliki\" does and prints the\n"
    "statistics. With --run it then runs that command of the window and prints, as they come, the\n"
    "lines of its log.\n"
    "\n"
    "  --mask BITS      the attributes taking part: one '0' or '1' per attribute (default: all '1')\n"
    "  --k K            the text of the K field, digits only (default: 5), turned into K as the\n"
    "                   window does: 5 beyond 32 bits, then kept within 1 and the smallest class size\n"
    "  --distance NAME  kartezjanska (default) or miejska\n"
    "  --threads N      worker threads of the subset searches: 1, 2 (default), 4, 8 or 16\n"
    "  --no-log         as with \"Loguj\" unticked\n"
    "  --run MODE       single         \"Przetwórz bazę testową\"\n"
    "                   sweep          \"Analiza po wszystkich sąsiadach\"\n"
    "                   subsets        the upper \"Kombinacje\": every attribute subset with K\n"
    "                   subsets-all-k  the lower \"Kombinacje\": every attribute subset with every K\n"
    "  --help           print this text\n"
    "\n"
    "Ctrl+C acts as the Stop button of a sweep or subset search: the run ends after the evaluations\n"
    "in progress and prints its result lines. A second Ctrl+C ends the program at once.\n"
    "\n"
    "Exit status: 0 done, 1 files refused or an error during the run, 2 usage error.\n";

namespace {

// The items of cbOdleglosci, spelled without diacritics.
const std::pair<std::string_view, int> Odleglosci[] = {{"kartezjanska", 0}, {"miejska", 1}};
// Thread counts by the positions of tbWatki.
const std::pair<std::string_view, int> Watki[] = {{"1", 0}, {"2", 1}, {"4", 2}, {"8", 3}, {"16", 4}};
const std::pair<std::string_view, TTrybPrzebiegu> Tryby[] = {
    {"single", TTrybPrzebiegu::Pojedynczy},
    {"sweep", TTrybPrzebiegu::PoWszystkichK},
    {"subsets", TTrybPrzebiegu::Kombinacje},
    {"subsets-all-k", TTrybPrzebiegu::KombinacjeWszystkieK},
};

template <typename T, std::size_t N>
std::optional<T> Znajdz(const std::pair<std::string_view, T> (&slownik)[N], std::string_view nazwa) {
  for (const auto& [klucz, wartosc] : slownik)
    if (klucz == nazwa) return wartosc;
  return std::nullopt;
}

bool TylkoZ(std::string_view tekst, std::string_view znaki) {
  return tekst.find_first_not_of(znaki) == std::string_view::npos;
}

std::string Cytat(std::string_view tekst) { return std::string("'").append(tekst).append("'"); }

}  // namespace

TWynikOpcji CzytajOpcje(std::span<const std::string_view> argumenty) {
  TWynikOpcji wynik;
  TOpcjeWsadu& o = wynik.opcje;
  int pozycyjne = 0;
  bool byloLogu = false;

  for (std::size_t i = 0; i < argumenty.size(); ++i) {
    const std::string_view arg = argumenty[i];
    if (arg == "--help") {
      wynik.pomoc = true;
      return wynik;
    }
    if (!arg.starts_with("-")) {
      if (pozycyjne == 2) {
        wynik.blad = "unexpected argument " + Cytat(arg);
        return wynik;
      }
      (pozycyjne++ == 0 ? o.treningowy : o.testowy) = arg;
      continue;
    }

    const auto powtorzona = [&](bool ustawiona) {
      if (ustawiona) wynik.blad = std::string(arg) + " given twice";
      return ustawiona;
    };
    if (arg == "--no-log") {
      if (powtorzona(byloLogu)) return wynik;
      byloLogu = o.bezLogu = true;
      continue;
    }

    const bool znana = arg == "--mask" || arg == "--k" || arg == "--distance" || arg == "--threads" || arg == "--run";
    if (!znana) {
      wynik.blad = "unknown option " + Cytat(arg);
      return wynik;
    }
    if (i + 1 == argumenty.size()) {
      wynik.blad = "missing value after " + std::string(arg);
      return wynik;
    }
    const std::string_view wartosc = argumenty[++i];
    const auto zla = [&](std::string_view oczekiwane) {
      wynik.blad =
          "bad value " + Cytat(wartosc) + " for " + std::string(arg) + " (expected " + std::string(oczekiwane) + ")";
    };

    if (arg == "--mask") {
      if (powtorzona(o.maska.has_value())) return wynik;
      if (!TylkoZ(wartosc, "01")) {
        zla("'0' and '1', one per attribute");
        return wynik;
      }
      o.maska = wartosc;
    } else if (arg == "--k") {
      if (powtorzona(o.k.has_value())) return wynik;
      // What the K field's key filter lets a user type; an empty field reads as 5 there too.
      if (!TylkoZ(wartosc, "0123456789")) {
        zla("digits");
        return wynik;
      }
      o.k = wartosc;
    } else if (arg == "--distance") {
      if (powtorzona(o.indeksOdleglosci.has_value())) return wynik;
      if (!(o.indeksOdleglosci = Znajdz(Odleglosci, wartosc))) {
        zla("kartezjanska or miejska");
        return wynik;
      }
    } else if (arg == "--threads") {
      if (powtorzona(o.pozycjaWatkow.has_value())) return wynik;
      if (!(o.pozycjaWatkow = Znajdz(Watki, wartosc))) {
        zla("1, 2, 4, 8 or 16");
        return wynik;
      }
    } else {
      if (powtorzona(o.tryb.has_value())) return wynik;
      if (!(o.tryb = Znajdz(Tryby, wartosc))) {
        zla("single, sweep, subsets or subsets-all-k");
        return wynik;
      }
    }
  }

  if (pozycyjne < 2) wynik.blad = pozycyjne == 0 ? "missing TRAIN and TEST" : "missing TEST";
  return wynik;
}
