#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "CzesciWalidacji.h"
#include "FrontEndKonsoli.h"
#include "OpcjeWsadu.h"
#include "TLogikaOkna.h"
#include "TSesjaPorcji.h"
#include "Walidacja.h"
#include "WyjscieWynikow.h"

// knn-batch's --cv: the run's choice made by cross-validation on the training file, then scored on
// the test file, which took no part in it.
struct TWynikWalidacjiWsadu {
  int kod = 0;                                        // 0, or the status of a failed run
  bool zatrzymany = false;                            // Ctrl+C stopped a sweep or a search before its end
  nlohmann::json dodatki = nlohmann::json::object();  // "validation", "held_out" and the like
};

// --cv's folds of the loaded training file, or the text of the usage error to tell (more folds than
// the smallest class has objects, say), quietly: every rank of a job makes them before the ranks agree.
std::variant<TCzesci, std::string> CzesciZOpcji(const TOpcjeWsadu& opcje, const TMagazynDanych& dane);

// The engine of the folds on the loaded files; std::runtime_error with a measure not the window's.
std::unique_ptr<TWalidacja> SilnikWalidacji(const TLogikaOkna& logika, const TCzesci& czesci);

// The run of opcje.tryb with --cv, once the files are loaded and the controls set: its lines go to
// wyjscie in text, its rows in tsv, its figures into dodatki. The single run first runs the window's
// own through przebiegOkna, whose lines are the held-out result. With porcje (a checkpoint, the ranks
// of a job, --workers) the subset searches go in its chunks, with the same lines and result.
TWynikWalidacjiWsadu PrzebiegZWalidacja(const TOpcjeWsadu& opcje, const TCzesci& czesci, FrontEndKonsoli& okno,
                                        TLogikaOkna& logika, TWyjscieWynikow& wyjscie,
                                        const std::function<int()>& przebiegOkna, const TUstawieniaPorcji* porcje);

// --metrics with the window's single run: the figures after its lines in text, "metrics" in json.
void DopiszMiary(const TOpcjeWsadu& opcje, const TLogikaOkna& logika, TWyjscieWynikow& wyjscie,
                 nlohmann::json& dodatki);
