/*
 * Serialises the fold numbers, checksums the bytes and puts the method in front, giving one line
 * of text to compare.
 */
#include "OdciskCzesci.h"

#include <zlib.h>

#include <algorithm>

#include "KodLE.h"
#include "OdciskPliku.h"

std::string OdciskCzesci(const TCzesci& czesci) {
  TZapisLE zapis;
  for (const int32_t f : czesci.czesc) zapis.Dopisz(f);
  const std::string& bajty = zapis.Bajty();
  uLong suma = crc32(0, nullptr, 0);
  // One call of crc32 takes less than 4 GiB: a store past a billion objects goes in pieces.
  for (std::size_t od = 0; od < bajty.size(); od += std::size_t{1} << 30) {
    const std::size_t ile = std::min(bajty.size() - od, std::size_t{1} << 30);
    // Passing the sum back in makes the pieces give one whole CRC-32.
    suma = crc32(suma, reinterpret_cast<const Bytef*>(bajty.data() + od), static_cast<uInt>(ile));
  }
  const std::string metoda =
      czesci.poJednym ? "leave-one-out, " + std::to_string(czesci.liczba) + " folds"
                      : std::to_string(czesci.liczba) + " stratified folds, seed " + std::to_string(czesci.ziarno);
  // Four bytes go in per object, so 119 objects read as 476 bytes.
  return metoda + ", folds of the objects " + TOdciskPliku{bajty.size(), static_cast<uint32_t>(suma)}.Tekst();
}
