#pragma once

#include "StronaWynikow.h"

class QSortFilterProxyModel;

// "Analiza po wszystkich sąsiadach": the accuracy of every K with its interval, as a chart and a table.
class TStronaPrzegladu : public TStronaWynikow {
 public:
  TStronaPrzegladu(QWidget* rodzic, const QLocale& lokalizacja);
  QString Tytul() const override { return QStringLiteral("Analiza po wszystkich sąsiadach"); }

 protected:
  int32_t NumerWyniku(const TWynikiPrzebiegow& wyniki) const override;
  void Pokaz(const TWynikiPrzebiegow& wyniki) override;

 private:
  QStringList opisRysunku_;
  QSortFilterProxyModel* sortowanie_;

  QLabel* LabelPrzegladu;
  QChartView* WykresPrzegladu;
  QTableView* TabelaPrzegladu;
  QPushButton* bCsvPrzegladu;
  QPushButton* bPngPrzegladu;
  QPushButton* bSvgPrzegladu;
};
