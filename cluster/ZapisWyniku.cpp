/*
 * Turns a chunk's results into a byte record and back, refusing on the way in what does not fit
 * this search's cut. Writer and reader share one field order, a fixed part of 37 bytes and then 8
 * for each accuracy, so a change to one needs the same change in the other. Both work out the
 * chunk's place from the cut by its index, and the reader compares the stored place with its own
 * before it takes the accuracies.
 */
#include "ZapisWyniku.h"

#include "KodLE.h"

namespace {

// Where a chunk lies in a cut, as its results carry it: a chunk of another cut does not fit this one.
struct TMiejscePorcji {
  int32_t Numer = 0;
  int64_t Od = 0;
  int64_t Kombinacji = 0;
  int32_t PierwszeK = 0;
  int32_t LiczbaK = 0;

  bool operator==(const TMiejscePorcji&) const = default;
  std::string Tekst() const {
    return "worker " + std::to_string(Numer) + ", " + std::to_string(Kombinacji) + " combinations from " +
           std::to_string(Od) + ", " + std::to_string(LiczbaK) + " K from " + std::to_string(PierwszeK);
  }
};

TMiejscePorcji Miejsce(const TPodzialKombinacji& podzial, int64_t indeks) {
  const TPorcja porcja = podzial.Porcja(indeks);
  return {porcja.Numer, porcja.Od, podzial.Kombinacji(indeks), podzial.PierwszeK(), podzial.LiczbaK()};
}

constexpr uint8_t FlagaBleduOceny = 1;
// The bytes before the accuracies: the index, the place in the cut and the flags.
constexpr std::size_t StalaCzesc = 8 + 4 + 8 + 8 + 4 + 4 + 1;

}  // namespace

std::string ZapiszWynik(const TWynikPorcji& wynik, const TPodzialKombinacji& podzial) {
  const TMiejscePorcji m = Miejsce(podzial, wynik.Indeks);
  TZapisLE zapis;
  zapis.Dopisz(wynik.Indeks).Dopisz(m.Numer).Dopisz(m.Od).Dopisz(m.Kombinacji).Dopisz(m.PierwszeK).Dopisz(m.LiczbaK);
  zapis.Dopisz(wynik.BladOceny ? FlagaBleduOceny : uint8_t{0});
  for (const double d : wynik.Dokladnosci) zapis.Dopisz(d);
  return std::move(zapis).Wez();
}

// With 100 combinations in chunk 0 and 5 Ks this gives 37 + 8 * 500 = 4037 bytes.
uint64_t NajdluzszyWynik(const TPodzialKombinacji& podzial) {
  // The first chunk of a worker is a whole one, or all of the worker's combinations.
  return StalaCzesc + 8 * static_cast<uint64_t>(podzial.Kombinacji(0)) * static_cast<uint64_t>(podzial.LiczbaK());
}

TOdczytanyWynik OdczytajWynik(std::string_view bajty, const TPodzialKombinacji& podzial, int32_t liczbaTestowych,
                              bool rozstrzygniety) {
  if (bajty.size() < StalaCzesc)
    return {std::nullopt, std::to_string(bajty.size()) + " bytes, fewer than a chunk's results take"};
  TOdczytLE odczyt(bajty);
  TWynikPorcji wynik;
  wynik.Indeks = odczyt.Czytaj<int64_t>();
  TMiejscePorcji zapisane;
  zapisane.Numer = odczyt.Czytaj<int32_t>();
  zapisane.Od = odczyt.Czytaj<int64_t>();
  zapisane.Kombinacji = odczyt.Czytaj<int64_t>();
  zapisane.PierwszeK = odczyt.Czytaj<int32_t>();
  zapisane.LiczbaK = odczyt.Czytaj<int32_t>();
  const auto flagi = odczyt.Czytaj<uint8_t>();
  const std::size_t reszta = odczyt.Pozostalo();
  // 45 bytes leave 8 after the fixed part, one accuracy; 40 leave 3 and are refused, so the loop
  // below always has a whole double to read.
  if (reszta % 8 != 0)
    return {std::nullopt, std::to_string(bajty.size()) + " bytes, which are no whole number of accuracies"};
  if ((flagi & ~FlagaBleduOceny) != 0) return {std::nullopt, "unknown flags " + std::to_string(flagi)};
  wynik.BladOceny = (flagi & FlagaBleduOceny) != 0;
  // Checked while Dokladnosci is still empty, with rozstrzygniety as false: the index comes from
  // the bytes, and Miejsce must not look up one that Niezgodnosc refuses.
  if (std::string blad = Niezgodnosc(wynik, podzial, liczbaTestowych, false); !blad.empty())
    return {std::nullopt, blad};
  if (const TMiejscePorcji tu = Miejsce(podzial, wynik.Indeks); !(zapisane == tu))
    return {std::nullopt, "chunk " + std::to_string(wynik.Indeks) + " of another cut (" + zapisane.Tekst() +
                              "; this search's is " + tu.Tekst() + ")"};
  wynik.Dokladnosci.reserve(reszta / 8);
  while (odczyt.Pozostalo() > 0) wynik.Dokladnosci.push_back(odczyt.CzytajDouble());
  // The second check sees the accuracies too, now with the caller's rozstrzygniety.
  if (std::string blad = Niezgodnosc(wynik, podzial, liczbaTestowych, rozstrzygniety); !blad.empty())
    return {std::nullopt, blad};
  return {std::move(wynik), ""};
}
