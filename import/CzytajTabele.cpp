/*
 * Tells ARFF from CSV by content, then hands the rewound file to the matching reader.
 */
#include "CzytajTabele.h"

#include "CzytnikArff.h"
#include "CzytnikCsv.h"

TTabela CzytajTabele(const std::string& plik, bool tylkoNaglowek) {
  TPlikWejscia wejscie(plik);
  const bool arff = JestArff(wejscie);
  wejscie.NaPoczatek();
  return arff ? CzytajArff(wejscie, tylkoNaglowek) : CzytajCsv(wejscie, tylkoNaglowek);
}
