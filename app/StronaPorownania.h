#pragma once

#include "StronaWynikow.h"

class QSortFilterProxyModel;
class TLogikaOkna;

// "Porównanie reguł": every decision rule with the K and attributes of the last "Przetwórz bazę
// testową", worked out on the data loaded when that run's result comes: a table of each rule's
// accuracy, its interval and balanced accuracy with its pairing against the sum, and a chart of every
// rule's accuracy against K. It says why there is none when data of another attribute count have been
// loaded since, or an evaluation overflowed.
class TStronaPorownania : public TStronaWynikow {
 public:
  TStronaPorownania(QWidget* rodzic, TLogikaOkna& logika, const QLocale& lokalizacja);
  QString Tytul() const override { return QStringLiteral("Porównanie reguł"); }

 protected:
  // None while a command runs: the comparison waits for its end, and never slows a run.
  int32_t NumerWyniku(const TWynikiPrzebiegow& wyniki) const override;
  void Pokaz(const TWynikiPrzebiegow& wyniki) override;

 private:
  // The label says why; the table, the chart and the saves are emptied.
  void BezPorownania(const QString& powod);

  TLogikaOkna& logika_;
  QStringList opisRysunku_;
  QSortFilterProxyModel* sortowanie_;

  QLabel* LabelPorownania;
  QTableView* TabelaPorownania;
  QChartView* WykresPorownania;
  QPushButton* bCsvPorownania;
  QPushButton* bPngPorownania;
  QPushButton* bSvgPorownania;
};
