#pragma once

#include <QLocale>
#include <QWidget>
#include <string>

class QChartView;
class QLabel;
class QPushButton;
class QTableView;
class TLogikaOkna;

// "Porównanie reguł" in the results window: every decision rule with the K and attributes of the last
// "Przetwórz bazę testową" on the data loaded, on its button: a table of each rule's accuracy, its
// interval and balanced accuracy with its pairing against the sum, and a chart of every rule's
// accuracy against K. The page works apart from the window's other pages.
class TStronaPorownania : public QWidget {
 public:
  TStronaPorownania(QWidget* rodzic, TLogikaOkna& logika, const QLocale& lokalizacja);

  // The comparison, or in the label why there is none (no single run yet, a command running, another
  // attribute count loaded since, an overflow).
  void Porownaj();

 private:
  TLogikaOkna& logika_;
  const QLocale lokalizacja_;
  const std::string separator_;

  QLabel* LabelPorownania;
  QPushButton* bPorownaj;
  QTableView* TabelaPorownania;
  QChartView* WykresPorownania;
};

// The page as the last tab of the results window (its tabs are "Zakladki").
void DodajStronePorownania(QWidget& oknoWynikow, TLogikaOkna& logika, const QLocale& lokalizacja);
