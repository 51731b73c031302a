#pragma once

#include <string>

#include "TTabela.h"

// A data file of any kind the import reads: ARFF when it begins as one, otherwise CSV or TSV.
// With `tylkoNaglowek` only the column names (and an ARFF file's declarations) are read. What is more
// than `granice` allow is refused as soon as it is read.
TTabela CzytajTabele(const std::string& plik, bool tylkoNaglowek = false, const TGraniceImportu& granice = GraniceOkna);
