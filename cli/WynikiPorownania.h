#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PorownanieRegul.h"
#include "PorownanieWalidacji.h"

// knn-batch --compare: the rules side by side at one K, in each of the three formats.

// The lines after the run's own: a heading (NaglowekPorownania), then one line per rule in columns
// (LiniaReguly), numbers with the user's decimal separator; each rule's line can go as soon as it is done.
std::vector<std::string> NaglowekPorownania(const TPorownanieRegul& porownanie);
std::string LiniaReguly(const TWynikReguly& wynik, const std::string& separator);
// A header line, then one tab-separated row per rule ('.' as the decimal point, figures exact).
std::string NaglowekTabeliPorownania();
std::string WierszPorownania(const TWynikReguly& wynik, int32_t K);
// The JSON document's "compare".
nlohmann::json PorownanieJson(const TPorownanieRegul& porownanie);

// With --cv: the lines after the hold-out comparison's, a line per rule with its differences from the
// sum fold by fold (but for leave-one-out, whose folds are single objects); "cross_validation" in
// "compare".
std::vector<std::string> LiniePorownania(const TPorownanieWalidacji& porownanie, const std::string& separator);
nlohmann::json PorownanieJson(const TPorownanieWalidacji& porownanie);
