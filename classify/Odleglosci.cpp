#include "Odleglosci.h"

#include "Arytmetyka.h"

void ZglosNadmiar() { throw BladWykonania(TekstNadmiaru); }

namespace {
// Only the first count characters of the mask are looked at; a shorter mask counts as '0' beyond its end.
inline bool Wlaczony(const MaskaAtrybutow& maska, int32_t i) {
  return static_cast<std::size_t>(i) < maska.size() && maska[i] == '1';
}
}  // namespace

double OdlegloscKartezjanska(int32_t liczba, const double* a, const double* b, const MaskaAtrybutow& maska) {
  double suma = 0;
  for (int32_t i = 0; i < liczba; ++i) {
    if (!Wlaczony(maska, i)) continue;
    const long double roznica = static_cast<long double>(a[i]) - b[i];
    suma = Zapisz(suma + roznica * roznica);
  }
  return suma;
}

double OdlegloscMiejska(int32_t liczba, const double* a, const double* b, const MaskaAtrybutow& maska) {
  double suma = 0;
  for (int32_t i = 0; i < liczba; ++i) {
    if (!Wlaczony(maska, i)) continue;
    const long double roznica = static_cast<long double>(a[i]) - b[i];
    suma = Zapisz(suma + (roznica < 0 ? -roznica : roznica));
  }
  return suma;
}
