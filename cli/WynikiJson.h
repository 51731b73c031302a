#pragma once

#include <string>

#include "OpcjeWsadu.h"
#include "PorownanieRegul.h"
#include "TLogikaOkna.h"

// knn-batch's results as one JSON document: the settings, the training set's statistics, and what the
// run found (TLogikaOkna::Wyniki). Numbers are JSON numbers with '.', accuracies exact, whatever the
// locale. porownanie, when given, goes into "compare".
std::string DokumentJson(const TOpcjeWsadu& opcje, const TLogikaOkna& logika, double sekundy,
                         const TPorownanieRegul* porownanie = nullptr);
