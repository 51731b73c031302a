#pragma once

#include <QByteArray>
#include <QString>

class QChartView;

// A chart as the user sees it in its view, as the bytes of a file.
QByteArray ObrazPng(QChartView& widok);
// Vector drawing: lines and texts stay sharp at any size.
QByteArray ObrazSvg(QChartView& widok, const QString& tytul);
