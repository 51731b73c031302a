#include "CzytajTabele.h"

#include "CzytnikArff.h"
#include "CzytnikCsv.h"

TTabela CzytajTabele(const std::string& plik, bool tylkoNaglowek) {
  return JestArff(plik) ? CzytajArff(plik, tylkoNaglowek) : CzytajCsv(plik, tylkoNaglowek);
}
