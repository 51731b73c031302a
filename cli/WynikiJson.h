#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "OpcjeWsadu.h"
#include "TLogikaOkna.h"

// knn-batch's results as one JSON document: the settings, the training set's statistics, and what the
// run found (TLogikaOkna::Wyniki). Numbers are JSON numbers with '.', accuracies exact, whatever the
// locale. dodatki's keys are added at the end (--cv's and --metrics' figures).
std::string DokumentJson(const TOpcjeWsadu& opcje, const TLogikaOkna& logika, double sekundy,
                         const nlohmann::json& dodatki = nlohmann::json::object());
