#pragma once

#include <functional>
#include <variant>

#include <nlohmann/json.hpp>

#include "CzesciWalidacji.h"
#include "FrontEndKonsoli.h"
#include "OpcjeWsadu.h"
#include "TLogikaOkna.h"
#include "WyjscieWynikow.h"

// knn-batch's --cv: the run's choice made by cross-validation on the training file, then scored on
// the test file, which took no part in it.
struct TWynikWalidacjiWsadu {
  int kod = 0;                                        // 0, or the status of a failed run
  bool zatrzymany = false;                            // Ctrl+C stopped a sweep or a search before its end
  nlohmann::json dodatki = nlohmann::json::object();  // "validation", "held_out" and the like
};

// --cv's folds of the loaded training file, or the status of a usage error (more folds than the
// smallest class has objects, say), told on standard error.
std::variant<TCzesci, int> CzesciZOpcji(const TOpcjeWsadu& opcje, const TMagazynDanych& dane);

// The run of opcje.tryb with --cv, once the files are loaded and the controls set: its lines go to
// wyjscie in text, its rows in tsv, its figures into dodatki. The single run first runs the window's
// own through przebiegOkna, whose lines are the held-out result.
TWynikWalidacjiWsadu PrzebiegZWalidacja(const TOpcjeWsadu& opcje, const TCzesci& czesci, FrontEndKonsoli& okno,
                                        TLogikaOkna& logika, TWyjscieWynikow& wyjscie,
                                        const std::function<int()>& przebiegOkna);

// --metrics with the window's single run: the figures after its lines in text, "metrics" in json.
void DopiszMiary(const TOpcjeWsadu& opcje, const TLogikaOkna& logika, TWyjscieWynikow& wyjscie,
                 nlohmann::json& dodatki);
