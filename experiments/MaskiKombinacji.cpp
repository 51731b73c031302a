/*
 * Turns mask numbers into attribute strings, counts the evaluations a mask takes and formats the
 * line reporting one.
 */
#include "MaskiKombinacji.h"

#include <algorithm>

#include "Format.h"

MaskaAtrybutow MaskaNumeru(uint64_t numer, int32_t n) {
  MaskaAtrybutow maska(static_cast<std::size_t>(n), '0');
  // Bit 0 becomes the first character: number 6 with n = 4 gives 0110.
  for (int32_t i = 0; i < n; ++i)
    if (numer >> i & 1) maska[static_cast<std::size_t>(i)] = '1';
  return maska;
}

int32_t OcenMaski(bool wszystkieK, int32_t najmniejsza) { return wszystkieK ? std::max(najmniejsza, 0) : 1; }

std::string LiniaKombinacji(const MaskaAtrybutow& maska, int32_t K, double dokladnosc, const std::string& separator) {
  return "Atrybuty=" + maska + "    K=" + std::to_string(K) +
         "   Total accuracy=" + FormatujStalo(dokladnosc, 4, separator);
}
