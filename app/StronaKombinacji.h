#pragma once

#include "StronaWynikow.h"

class QSortFilterProxyModel;

// Either "Kombinacje", a page each: the fixed-K search's or the every-K search's best masks over the
// chart of the best accuracy by the number of attributes.
class TStronaKombinacji : public TStronaWynikow {
 public:
  TStronaKombinacji(QWidget* rodzic, const QLocale& lokalizacja, bool wszystkieK);
  QString Tytul() const override;

 protected:
  int32_t NumerWyniku(const TWynikiPrzebiegow& wyniki) const override;
  void Pokaz(const TWynikiPrzebiegow& wyniki) override;

 private:
  const bool wszystkieK_;
  QStringList opisRysunku_;
  QSortFilterProxyModel* sortowanie_;

  QLabel* LabelKombinacji;
  QTableView* TabelaNajlepszych;
  QChartView* WykresKombinacji;
  QPushButton* bCsvNajlepszych;
  QPushButton* bPngKombinacji;
  QPushButton* bSvgKombinacji;
};
