#pragma once

#include <QObject>
#include <QString>
#include <string>

#include "ModelTabeli.h"
#include "WynikiPrzebiegow.h"

// The tables of the results window, from what the runs left: numbers as in the log, with the given
// decimal separator.

// The sweep: every K done with its accuracy.
TModelTabeli* ModelPrzegladu(const TWynikPrzegladu& wynik, const std::string& separator, QObject* rodzic);
// A search's best masks, best first as the search keeps them: rank, mask, attribute numbers, their
// count, K and accuracy.
TModelTabeli* ModelNajlepszych(const TWynikPrzeszukania& wynik, const std::string& separator, QObject* rodzic);
// A single run's classes: objects, those given their class, the share.
TModelTabeli* ModelKlas(const TWynikPojedynczego& wynik, const std::string& separator, QObject* rodzic);
// A single run's confusion matrix: a row per stated class, a column per predicted class, and the
// row of labels outside the classes when there are any.
TModelTabeli* ModelPomylek(const TWynikPojedynczego& wynik, const std::string& separator, QObject* rodzic);

// "1 3 4": the numbers of the attributes a mask takes, from 1.
QString NumeryAtrybutow(const MaskaAtrybutow& maska);
