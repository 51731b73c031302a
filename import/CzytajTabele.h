#pragma once

#include <string>

#include "TTabela.h"

// A data file of any kind the import reads: ARFF when it begins as one, otherwise CSV or TSV. Each data
// row goes to `odbior` as it is read. What is more than `granice` allow is refused as soon as it is read.
TTabela CzytajTabele(const std::string& plik, const TOdbiorWiersza& odbior,
                     const TGraniceImportu& granice = GraniceOkna);
// Only the column names (and an ARFF file's declarations).
TTabela CzytajNaglowek(const std::string& plik, const TGraniceImportu& granice = GraniceOkna);
