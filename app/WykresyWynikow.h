#pragma once

#include <QLocale>

#include "PorownanieRegul.h"
#include "WynikiPrzebiegow.h"

class QChart;

// The charts of the results window, from what the runs left. Numbers on the axes follow the given
// locale, the texts use its decimal separator as the log does. The caller owns the chart.

// The sweep: accuracy against K, every K done, with the best K marked.
QChart* WykresDokladnosciK(const TWynikPrzegladu& wynik, const QLocale& lokalizacja);
// A search: the best accuracy of each number of attributes evaluated, with the result line's marked.
QChart* WykresWedlugLiczby(const TWynikPrzeszukania& wynik, const QLocale& lokalizacja);
// The decision rules compared: each rule's accuracy against K, a line per rule.
QChart* WykresRegulK(const TPorownanieRegul& porownanie, const QLocale& lokalizacja);
