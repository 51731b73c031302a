#pragma once

#include <atomic>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "CzesciWalidacji.h"
#include "OpcjeWsadu.h"
#include "TLogikaOkna.h"
#include "WyjscieWynikow.h"

struct TWynikPorownaniaWsadu {
  nlohmann::json dokument;  // the document's "compare": the rules done
  std::string zatrzymanie;  // where a Ctrl+C stopped it, as "stopped: " goes on; empty when it ended
};

// knn-batch --compare, once the files are loaded and the run (if any) is done: every rule with the K
// of the K field (turned into K as a run does, and with --cv kept within what every fold's training
// part allows) and the checked attributes, on the test file and with --cv on the same folds. Its lines
// go to wyjscie in text, each rule's as it is done, its table in tsv. przerwanie stops it before the
// next rule (or K, or fold) and keeps the rules done; a stop on the test file leaves out the folds. An
// evaluation's error (the overflow) is raised.
TWynikPorownaniaWsadu PorownanieWsadu(const TOpcjeWsadu& opcje, const std::optional<TCzesci>& czesci,
                                      TLogikaOkna& logika, TWyjscieWynikow& wyjscie,
                                      const std::atomic<bool>& przerwanie);
