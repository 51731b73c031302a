#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "WynikiPrzebiegow.h"

class QAbstractItemModel;
class QChart;
class QChartView;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableView;

// A page of the results window: it shows one kind of result, takes it in when a new one is left, and
// saves what it shows. Each page is a file of its own; the window only lists them.
class TStronaWynikow : public QWidget {
 public:
  TStronaWynikow(QWidget* rodzic, const char* nazwa, const QLocale& lokalizacja);

  // The tab's caption.
  virtual QString Tytul() const = 0;

  // Shows the page's result if it has not shown it yet; then its number, otherwise 0.
  int32_t Odswiez(const TWynikiPrzebiegow& wyniki);

 protected:
  // The number of the result the page shows, 0 while there is none.
  virtual int32_t NumerWyniku(const TWynikiPrzebiegow& wyniki) const = 0;
  virtual void Pokaz(const TWynikiPrzebiegow& wyniki) = 0;

  // An accuracy as the log writes it; an interval as its two ends.
  QString Dokladnosc(double wartosc) const;
  QString Przedzial(const TPrzedzial& przedzial) const;

  // The three ways a view is saved, each with the file's kind in the dialog and a name to start from;
  // a picture under opis (ObrazWykresu.h).
  void ZapiszCsv(const QAbstractItemModel* model, const QString& nazwa);
  void ZapiszPng(QChartView* wykres, const QStringList& opis, const QString& nazwa);
  void ZapiszSvg(QChartView* wykres, const QStringList& opis, const QString& nazwa);

  const QLocale lokalizacja_;
  const std::string separator_;

 private:
  int32_t pokazany_ = 0;
};

// The controls the pages are made of.
QPushButton* Przycisk(QWidget* rodzic, const char* nazwa, const QString& podpis);  // off until there is something
QHBoxLayout* Rzad(std::initializer_list<QWidget*> kontrolki);                      // at the right
QLabel* Opis(QWidget* rodzic, const char* nazwa, const QString& tekst);
QTableView* Tabela(QWidget* rodzic, const char* nazwa, bool sortowana);
// Each column as wide as its cells and header; the room they take then, with the header, the frame and
// a vertical scroll bar.
QSize DopasujKolumny(QTableView* tabela);
QChartView* Widok(QWidget* rodzic, const char* nazwa);
// A new chart in the view; the view does not delete the one it had.
void Pokaz(QChartView* widok, QChart* wykres);
// A new model in the table; the old one goes, with what the view had of it.
void Pokaz(QTableView* tabela, QAbstractItemModel* model);

// Two lines on what a run worked on: the data files, then the measure, threads and test objects.
QStringList OpisUstawien(const TUstawieniaPrzebiegu& ustawienia);
