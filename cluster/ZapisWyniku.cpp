/*
 * Turns a chunk's result into bytes and back: 8 for the index, 1 for the failure mark, then 8 for
 * each accuracy. No count is stored, as it follows from the length. The writer and the reader must
 * keep to the same layout.
 */
#include "ZapisWyniku.h"

#include <bit>
#include <cstdint>

namespace {

void DopiszLiczbe(std::string& bajty, uint64_t liczba, int ile) {
  for (int i = 0; i < ile; ++i) bajty += static_cast<char>((liczba >> (8 * i)) & 0xFF);
}

uint64_t CzytajLiczbe(std::string_view bajty, std::size_t od, int ile) {
  uint64_t liczba = 0;
  // Without unsigned char a byte from 0x80 up could spread its sign over the higher bits.
  for (int i = 0; i < ile; ++i) liczba |= uint64_t{static_cast<unsigned char>(bajty[od + i])} << (8 * i);
  return liczba;
}

constexpr std::size_t Naglowek = 8 + 1;

}  // namespace

std::string ZapiszWynik(const TWynikPorcji& wynik) {
  std::string bajty;
  bajty.reserve(Naglowek + 8 * wynik.Dokladnosci.size());
  DopiszLiczbe(bajty, static_cast<uint64_t>(wynik.Indeks), 8);
  DopiszLiczbe(bajty, wynik.BladOceny ? 1 : 0, 1);
  for (const double d : wynik.Dokladnosci) DopiszLiczbe(bajty, std::bit_cast<uint64_t>(d), 8);
  return bajty;
}

std::optional<TWynikPorcji> OdczytajWynik(std::string_view bajty) {
  // 33 bytes hold three accuracies and 9 hold none; 8 or 30 are refused. This also keeps the reads
  // below within the text.
  if (bajty.size() < Naglowek || (bajty.size() - Naglowek) % 8 != 0) return std::nullopt;
  TWynikPorcji wynik;
  wynik.Indeks = static_cast<int64_t>(CzytajLiczbe(bajty, 0, 8));
  const uint64_t blad = CzytajLiczbe(bajty, 8, 1);
  if (wynik.Indeks < 0 || blad > 1) return std::nullopt;
  wynik.BladOceny = blad == 1;
  for (std::size_t od = Naglowek; od < bajty.size(); od += 8)
    wynik.Dokladnosci.push_back(std::bit_cast<double>(CzytajLiczbe(bajty, od, 8)));
  return wynik;
}
