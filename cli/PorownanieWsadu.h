#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "CzesciWalidacji.h"
#include "OpcjeWsadu.h"
#include "TLogikaOkna.h"
#include "WyjscieWynikow.h"

// knn-batch --compare, once the files are loaded and the run (if any) is done: every rule with the K
// of the K field (turned into K as a run does, and with --cv kept within what every fold's training
// part allows) and the checked attributes, on the test file and with --cv on the same folds. Its lines
// go to wyjscie in text, its table in tsv; the document's "compare" is returned. An evaluation's
// error (the overflow) is raised.
nlohmann::json PorownanieWsadu(const TOpcjeWsadu& opcje, const std::optional<TCzesci>& czesci, TLogikaOkna& logika,
                               TWyjscieWynikow& wyjscie);
