/*
 * Picks the reader by the file's first meaningful line, over one shared input.
 */
#include "CzytajTabele.h"

#include "CzytnikArff.h"
#include "CzytnikCsv.h"

TTabela CzytajTabele(const std::string& plik, const TOdbiorWiersza& odbior, const TGraniceImportu& granice) {
  TPlikWejscia wejscie(plik, granice.bajtyLinii);
  const bool arff = JestArff(wejscie);
  // JestArff has already consumed lines, and both readers expect the beginning.
  wejscie.NaPoczatek();
  return arff ? CzytajArff(wejscie, odbior, granice) : CzytajCsv(wejscie, odbior, granice);
}

TTabela CzytajNaglowek(const std::string& plik, const TGraniceImportu& granice) {
  // Without an `odbior` either reader stops after the header.
  return CzytajTabele(plik, nullptr, granice);
}
