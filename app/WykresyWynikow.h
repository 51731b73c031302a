#pragma once

#include <QLocale>
#include <QString>

#include "PorownanieRegul.h"
#include "WynikiPrzebiegow.h"

class QChart;

// The charts of the results window, from what the runs left. Numbers on the axes follow the given
// locale, the texts use its decimal separator as the log does. Each accuracy comes with its 95 %
// interval as a band, and the legend names the measure (and the search's K). The caller owns the chart.

// The sweep: accuracy against K, every K done, with the best K marked.
QChart* WykresDokladnosciK(const TWynikPrzegladu& wynik, const QLocale& lokalizacja);
// A search: the best accuracy of each number of attributes evaluated, with the result line's marked.
QChart* WykresWedlugLiczby(const TWynikPrzeszukania& wynik, const QLocale& lokalizacja);

// "K=5" or "każde K": the Ks a search tried, as its legend and descriptions name them.
QString KSzukania(const TWynikPrzeszukania& wynik);
// "walidacja krzyżowa, 10 części warstwowych, ziarno 1" or "walidacja krzyżowa po jednym obiekcie (118
// części)": the folds of a cross-validated run, as its legends and descriptions name them.
QString OpisCzesci(const TWalidacjaWyniku& walidacja);
// The decision rules compared: each rule's accuracy against K, a line per rule.
QChart* WykresRegulK(const TPorownanieRegul& porownanie, const QLocale& lokalizacja);
