#pragma once

#include <QByteArray>
#include <QStringList>

class QChartView;

// A chart as the user sees it in its view, as the bytes of a file, under the lines of opis: the first
// in bold, its title, then what it was made from (the data files, the settings), so that a picture
// taken out of the program still says what it shows.
QByteArray ObrazPng(QChartView& widok, const QStringList& opis);
// Vector drawing: lines and texts stay sharp at any size.
QByteArray ObrazSvg(QChartView& widok, const QStringList& opis);
