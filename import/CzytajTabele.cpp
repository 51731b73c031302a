#include "CzytajTabele.h"

#include "CzytnikArff.h"
#include "CzytnikCsv.h"

TTabela CzytajTabele(const std::string& plik, bool tylkoNaglowek, const TGraniceImportu& granice) {
  TPlikWejscia wejscie(plik, granice.bajtyLinii);
  const bool arff = JestArff(wejscie);
  wejscie.NaPoczatek();
  return arff ? CzytajArff(wejscie, tylkoNaglowek, granice) : CzytajCsv(wejscie, tylkoNaglowek, granice);
}
