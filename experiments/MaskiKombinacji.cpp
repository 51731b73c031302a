#include "MaskiKombinacji.h"

#include <algorithm>

#include "Format.h"

MaskaAtrybutow PrefiksWatku(int32_t numer, int32_t bity) {
  MaskaAtrybutow prefiks(bity, '0');
  for (int32_t j = 0; j < bity; ++j)
    if (numer >> j & 1) prefiks[j] = '1';
  return prefiks;
}

MaskaAtrybutow MaskaKombinacji(const MaskaAtrybutow& prefiks, int32_t wolne, int64_t c) {
  MaskaAtrybutow maska = prefiks;
  for (int32_t j = 0; j < wolne; ++j) maska += (c >> j) & 1 ? '1' : '0';
  return maska;
}

int32_t OcenMaski(bool wszystkieK, int32_t najmniejsza) { return wszystkieK ? std::max(najmniejsza, 0) : 1; }

std::string LiniaKombinacji(const MaskaAtrybutow& maska, int32_t K, double dokladnosc, const std::string& separator) {
  return "Atrybuty=" + maska + "    K=" + std::to_string(K) +
         "   Total accuracy=" + FormatujStalo(dokladnosc, 4, separator);
}
