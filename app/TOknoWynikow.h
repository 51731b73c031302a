#pragma once

#include <QLocale>
#include <QWidget>
#include <vector>

#include "WynikiPrzebiegow.h"

class QTabWidget;
class TStronaWynikow;

// "Wyniki": the last run of each kind, a page each (StronaWynikow.h): the sweep, the fixed-K search,
// the every-K search, the single run, and those its owner adds. It only reads what the runs left once
// they have ended; every table and chart can be saved.
class TOknoWynikow : public QWidget {
 public:
  TOknoWynikow(QWidget* rodzic, const TWynikiPrzebiegow& wyniki, const QLocale& lokalizacja);

  // Takes in the results left since the last look, and brings the page of the newest to the front.
  void Odswiez();
  // One more page, as the last tab: one that needs more than the results (the rules' comparison).
  void Dodaj(TStronaWynikow* strona);

 private:
  const TWynikiPrzebiegow& wyniki_;
  QTabWidget* Zakladki;
  std::vector<TStronaWynikow*> strony_;
};
