#pragma once

#include <QObject>
#include <QString>
#include <string>

#include "MiaryKlasyfikacji.h"
#include "ModelTabeli.h"
#include "PorownanieRegul.h"
#include "WynikiPrzebiegow.h"

// The tables of the results window, from what the runs left: numbers as in the log, with the given
// decimal separator; every accuracy with its 95 % interval.

// The sweep: every K done with its accuracy.
TModelTabeli* ModelPrzegladu(const TWynikPrzegladu& wynik, const std::string& separator, QObject* rodzic);
// A search's best masks, best first as the search keeps them: rank, mask, attribute numbers, their
// count, K and accuracy.
TModelTabeli* ModelNajlepszych(const TWynikPrzeszukania& wynik, const std::string& separator, QObject* rodzic);
// A single run's classes: support, objects given the class, both, precision, recall and F1.
TModelTabeli* ModelKlas(const TMiaryKlasyfikacji& miary, int32_t liczbaKlas, const std::string& separator,
                        QObject* rodzic);
// A single run's figures of the whole test set: accuracy, balanced accuracy, kappa, the averages.
TModelTabeli* ModelMiar(const TMiaryKlasyfikacji& miary, const std::string& separator, QObject* rodzic);
// A single run's confusion matrix: a row per stated class, a column per predicted class, and the row
// of labels outside the classes when there are any; in counts, or in shares of their row.
TModelTabeli* ModelPomylek(const TWynikPojedynczego& wynik, bool udzialy, const std::string& separator,
                           QObject* rodzic);

// The rules' comparison: each rule's accuracy with its interval, balanced accuracy, and against the
// sum the objects only one of the two gets right with McNemar's p.
TModelTabeli* ModelPorownania(const TPorownanieRegul& porownanie, const std::string& separator, QObject* rodzic);

// "1 3 4": the numbers of the attributes a mask takes, from 1.
QString NumeryAtrybutow(const MaskaAtrybutow& maska);
// A class of a single run's tables: its number, or the row of labels outside 1..liczbaKlas.
QString NazwaKlasy(int32_t klasa, int32_t liczbaKlas);
