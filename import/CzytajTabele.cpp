#include "CzytajTabele.h"

#include "CzytnikArff.h"
#include "CzytnikCsv.h"
#include "TPlikWejscia.h"

TTabela CzytajTabele(const std::string& plik, bool tylkoNaglowek) {
  const bool arff = [&] {
    TPlikWejscia wejscie(plik);
    return PoczatekArff(wejscie.Czytaj());
  }();
  return arff ? CzytajArff(plik, tylkoNaglowek) : CzytajCsv(plik, tylkoNaglowek);
}
