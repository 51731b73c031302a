/*
 * Reads a file once, block by block, growing its size and CRC-32 together, and writes the pair as
 * text.
 */
#include "OdciskPliku.h"

#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

std::string TOdciskPliku::Tekst() const {
  static constexpr char Cyfry[] = "0123456789abcdef";
  std::string suma(8, '0');
  // The lowest four bits fill the last digit, so 0x1A reads 0000001a.
  for (int i = 0; i < 8; ++i) suma[7 - i] = Cyfry[(Suma >> (4 * i)) & 0xF];
  return std::to_string(Rozmiar) + " bytes, CRC-32 " + suma;
}

namespace {
[[noreturn]] void Nieczytelny(const std::string& sciezka) {
  throw std::runtime_error("cannot read " + sciezka + ": " + std::strerror(errno != 0 ? errno : EIO));
}
}  // namespace

TOdciskPliku OdciskPliku(const std::string& sciezka) {
  // Cleared so that an older error is not given as the reason.
  errno = 0;
  std::ifstream plik(sciezka, std::ios::binary);
  if (!plik) Nieczytelny(sciezka);
  TOdciskPliku odcisk;
  uLong suma = crc32(0, nullptr, 0);
  std::array<char, 1 << 16> bufor;
  while (plik) {
    plik.read(bufor.data(), bufor.size());
    const auto przeczytane = static_cast<std::size_t>(plik.gcount());
    suma = crc32(suma, reinterpret_cast<const Bytef*>(bufor.data()), static_cast<uInt>(przeczytane));
    odcisk.Rozmiar += przeczytane;
  }
  // The short last read sets eof and fail, not bad, and its bytes are counted already.
  if (plik.bad()) Nieczytelny(sciezka);
  odcisk.Suma = static_cast<uint32_t>(suma);
  return odcisk;
}
