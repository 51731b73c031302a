/*
 * Builds a window of tabbed result pages and refreshes them from a results object held by
 * reference, which must outlive the window. Pages go through Dodaj, which puts each in the list
 * and in the tab widget together, so that a refresh reaches the same pages the user sees.
 */
#include "TOknoWynikow.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "StronaKombinacji.h"
#include "StronaPojedynczego.h"
#include "StronaPrzegladu.h"
#include "UtworzKontrolke.h"

TOknoWynikow::TOknoWynikow(QWidget* rodzic, const TWynikiPrzebiegow& wyniki, const QLocale& lokalizacja)
    : QWidget(rodzic, Qt::Window), wyniki_(wyniki) {
  setObjectName(QStringLiteral("OknoWynikow"));
  setWindowTitle(QStringLiteral("Wyniki"));
  auto* uklad = new QVBoxLayout(this);
  Zakladki = Utworz<QTabWidget>(this, "Zakladki");
  uklad->addWidget(Zakladki);
  Dodaj(new TStronaPrzegladu(Zakladki, lokalizacja));
  Dodaj(new TStronaKombinacji(Zakladki, lokalizacja, false));
  Dodaj(new TStronaKombinacji(Zakladki, lokalizacja, true));
  Dodaj(new TStronaPojedynczego(Zakladki, lokalizacja));
  resize(1000, 760);
}

void TOknoWynikow::Dodaj(TStronaWynikow* strona) {
  strony_.push_back(strona);
  Zakladki->addTab(strona, strona->Tytul());
}

void TOknoWynikow::Odswiez() {
  // A result not shown yet takes its page, and the newest of them the front.
  int32_t najnowszy = 0;
  TStronaWynikow* przod = nullptr;
  for (TStronaWynikow* strona : strony_) {
    // Only a number above 0 can win, so when each page returns 0 the current tab stays; returns of
    // 0, 3, 2 bring the second forward.
    const int32_t numer = strona->Odswiez(wyniki_);
    if (numer > najnowszy) {
      najnowszy = numer;
      przod = strona;
    }
  }
  if (przod) Zakladki->setCurrentWidget(przod);
}
