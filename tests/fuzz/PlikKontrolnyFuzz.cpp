// The checkpoint's reader on any bytes, for libFuzzer and for the replay of the saved inputs.
//
// An input is a whole checkpoint file of one fixed search (the every-K search of 5 attributes, 2 workers,
// chunks of 4 combinations, 2 K each, on 10 test objects): its header and records. Whatever the bytes,
// the reading either refuses the file with a message that names it, or hands over only results that
// fit the search, each chunk once, tells every damaged or dropped part naming the file and its byte,
// and leaves a file that reads again to the same chunks with nothing more to drop; a chunk appended then
// is read with the rest.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "PlikKontrolny.h"
#include "PlikWPamieci.h"
#include "PorcjeKombinacji.h"

namespace {

constexpr int32_t Testowych = 10;

const TPodzialKombinacji& Podzial() {
  static const TPodzialKombinacji podzial({true, 0, 1, 4}, 5, 2);
  return podzial;
}

const TOpisDanych Opis{{100, 0x1234}, {200, 0x5678}, "kartezjanska"};

// The chunks one reading handed over, checked as they come; empty when the file was refused.
std::optional<std::set<int64_t>> Czytaj(const std::string& nazwa, bool poCzytaniu) {
  std::set<int64_t> porcje;
  const std::string przedrostek = nazwa + ": ";
  TPlikKontrolny plik(nazwa, Opis, [&](const std::string& uwaga) {
    Sprawdz(!poCzytaniu || uwaga.find("dropped") == std::string::npos, "a file read once has bytes to drop");
    Sprawdz(uwaga.starts_with(przedrostek) && uwaga.find("byte ") != std::string::npos,
            "a note that does not name the file and the byte");
  });
  try {
    plik.Wczytaj(Podzial(), Testowych, [&](TWynikPorcji wynik) {
      Sprawdz(Niezgodnosc(wynik, Podzial(), Testowych, true).empty(), "results that do not fit handed over");
      return porcje.insert(wynik.Indeks).second;
    });
  } catch (const std::runtime_error& blad) {
    Sprawdz(std::string_view(blad.what()).starts_with(przedrostek), "a refusal that does not name the file");
    return std::nullopt;
  }
  // A chunk not read yet, appended, is read with the rest next time.
  for (int64_t i = 0; i < Podzial().LiczbaPorcji(); ++i) {
    if (porcje.contains(i)) continue;
    TWynikPorcji wynik;
    wynik.Indeks = i;
    wynik.Dokladnosci.assign(static_cast<std::size_t>(Podzial().Kombinacji(i) * Podzial().LiczbaK()), 0.3);
    plik.Dopisz(wynik);
    porcje.insert(i);
    break;
  }
  return porcje;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bajty, std::size_t rozmiar) {
  // An empty file is made anew, by a rename, which a file in memory does not allow.
  if (rozmiar == 0) return 0;
  static const PlikWPamieci plik("kontrolny");
  const std::string nazwa = plik.Zapisz("", std::string_view(reinterpret_cast<const char*>(bajty), rozmiar));
  const std::optional<std::set<int64_t>> pierwsze = Czytaj(nazwa, false);
  if (!pierwsze) return 0;
  const std::optional<std::set<int64_t>> drugie = Czytaj(nazwa, true);
  Sprawdz(drugie.has_value(), "a file read once is refused the second time");
  Sprawdz(drugie->size() >= pierwsze->size() &&
              std::includes(drugie->begin(), drugie->end(), pierwsze->begin(), pierwsze->end()),
          "the second reading lost chunks the first one had, or the one appended");
  return 0;
}
