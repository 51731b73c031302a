#pragma once

#include <string>

#include "TPlikWejscia.h"
#include "TTabela.h"

// Whether the file, read from its beginning, is an ARFF file: its first line that is neither blank nor a % comment
// begins with
// @relation, in any case.
bool JestArff(TPlikWejscia& wejscie);

// An ARFF file, read from its beginning: % comments (whole lines or the rest of a line), @relation, one @attribute per
// column (the name bare or in quotes, the type numeric, real, integer, a nominal {a, b, ...}, string or date), @data,
// then one row per line with comma-separated values, bare or in quotes; keywords in any case. Each row goes to `odbior`
// as it is read; without one the reading stops at @data. Refuses (BladImportu) what it cannot read as such, sparse rows
// ({...}) and relational attributes among it, a row with another number of values than attributes, and more rows than a
// file may hold.
TTabela CzytajArff(TPlikWejscia& wejscie, const TOdbiorWiersza& odbior, const TGraniceImportu& granice);
