#pragma once

#include <string>
#include <vector>

#include "NajlepszeKombinacje.h"
#include "OpcjeWsadu.h"
#include "WynikiPrzebiegow.h"

// knn-batch's results as a table of tab-separated values: a header line, then one row per record of the
// run's table. Numbers with '.', accuracies and sums exact, whatever the locale.

// The single run's last column is the rule's figure: the winning sum, votes, weight or distance to the mean.
std::string NaglowekTsv(TTrybPrzebiegu tryb, TRegula regula = TRegula::Suma);
// The single run: one row per test object (number, stated class, predicted class, the winning sum).
std::vector<std::string> WierszeTsv(const TWynikPojedynczego& wynik);
// The sweep: one row per K done.
std::vector<std::string> WierszeTsv(const TWynikPrzegladu& wynik);
// A search: one row per evaluation (mask, its number of attributes, K, accuracy), as it comes.
std::string WierszTsv(const MaskaAtrybutow& maska, const TOcenionaKombinacja& ocena);
