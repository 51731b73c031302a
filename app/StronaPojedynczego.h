#pragma once

#include <optional>

#include "StronaWynikow.h"

class QRadioButton;
class QSortFilterProxyModel;
class TKoloryMacierzy;

// "Przetwórz bazę testową": per class precision, recall and F1, the figures of the whole test set, and
// the confusion matrix coloured by row shares, in counts or in those shares.
class TStronaPojedynczego : public TStronaWynikow {
 public:
  TStronaPojedynczego(QWidget* rodzic, const QLocale& lokalizacja);
  QString Tytul() const override { return QStringLiteral("Przetwórz bazę testową"); }

 protected:
  int32_t NumerWyniku(const TWynikiPrzebiegow& wyniki) const override;
  void Pokaz(const TWynikiPrzebiegow& wyniki) override;

 private:
  // The matrix of the result shown, in counts or in row shares as the switch says.
  void PokazMacierz();

  std::optional<TWynikPojedynczego> wynik_;  // the one shown, for the switch
  QSortFilterProxyModel* sortowanieKlas_;
  TKoloryMacierzy* kolory_;

  QLabel* LabelPojedynczego;
  QTableView* TabelaKlas;
  QTableView* TabelaMiar;
  QTableView* TabelaPomylek;
  QRadioButton* rbLiczby;
  QRadioButton* rbUdzialy;
  QPushButton* bCsvKlas;
  QPushButton* bCsvMiar;
  QPushButton* bCsvPomylek;
};
