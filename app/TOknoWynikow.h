#pragma once

#include <QLocale>
#include <QWidget>
#include <cstdint>
#include <string>

#include "WynikiPrzebiegow.h"

class QAbstractItemModel;
class QChartView;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QTabWidget;
class QTableView;
class TModelTabeli;

// "Wyniki": the last run of each kind, a page each: the sweep's accuracy against K, a search's best
// masks and its best accuracy by the number of attributes, a single run's classes and confusion
// matrix. It only reads what the runs left once they have ended; every table and chart can be saved.
class TOknoWynikow : public QWidget {
 public:
  TOknoWynikow(QWidget* rodzic, const TWynikiPrzebiegow& wyniki, const QLocale& lokalizacja);

  // Takes in the results left since the last look, and brings the page of the newest to the front.
  void Odswiez();

 private:
  void UtworzKontrolki();
  void PokazPrzeglad(const TWynikPrzegladu& wynik);
  void PokazPrzeszukanie(const TWynikPrzeszukania& wynik);
  void PokazPojedynczy(const TWynikPojedynczego& wynik);
  // The three ways a view is saved, each with the file's kind in the dialog and a name to start from.
  void ZapiszCsv(const QAbstractItemModel* model, const QString& nazwa);
  void ZapiszPng(QChartView* wykres, const QString& nazwa);
  void ZapiszSvg(QChartView* wykres, const QString& nazwa);

  const TWynikiPrzebiegow& wyniki_;
  const QLocale lokalizacja_;
  const std::string separator_;
  // The number of the result each page shows; 0 before the first.
  int32_t numerPrzegladu_ = 0;
  int32_t numerPrzeszukania_ = 0;
  int32_t numerPojedynczego_ = 0;
  TModelTabeli* modelPrzegladu_ = nullptr;  // the sweep's chart as numbers, for its CSV

  QTabWidget* Zakladki;
  QWidget* StronaPrzegladu;
  QLabel* LabelPrzegladu;
  QChartView* WykresPrzegladu;
  QPushButton* bCsvPrzegladu;
  QPushButton* bPngPrzegladu;
  QPushButton* bSvgPrzegladu;
  QWidget* StronaKombinacji;
  QLabel* LabelKombinacji;
  QTableView* TabelaNajlepszych;
  QChartView* WykresKombinacji;
  QPushButton* bCsvNajlepszych;
  QPushButton* bPngKombinacji;
  QPushButton* bSvgKombinacji;
  QSortFilterProxyModel* sortowanieNajlepszych_;
  QWidget* StronaPojedynczego;
  QLabel* LabelPojedynczego;
  QTableView* TabelaKlas;
  QTableView* TabelaPomylek;
  QPushButton* bCsvKlas;
  QPushButton* bCsvPomylek;
};
