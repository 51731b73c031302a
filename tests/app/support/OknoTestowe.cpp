/*
 * Prepares the test folder and drives the window by simulated mouse events. WczytajPrzyklad puts
 * the input files in place before it creates the window and clicks its button.
 */
#include "OknoTestowe.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>

QString OknoTestowe::Plik(const QString& nazwa, const QByteArray& tresc) const {
  const QString sciezka = Sciezka(nazwa);
  QFile plik(sciezka);
  // Opening for writing empties an existing file first; the path is returned even if opening
  // fails.
  if (plik.open(QIODevice::WriteOnly)) plik.write(tresc);
  return sciezka;
}

bool OknoTestowe::WczytajPrzyklad(const QString& przyklad) {
  for (const char* nazwa : {"tst.tab", "trn.tab"}) {
    QFile plik(przyklad + "/" + nazwa);
    if (!plik.open(QIODevice::ReadOnly)) return false;
    Plik(nazwa, plik.readAll());
  }
  Utworz();
  QTest::mouseClick(Znajdz<QPushButton>("Button1"), Qt::LeftButton);
  return true;
}

void OknoTestowe::WybierzZMenu(const char* pozycja) {
  // Queued before the right click, because the menu may already be waiting for its answer inside
  // sendEvent.
  if (pozycja) Odpowiedzi.KliknijWMenu(QLatin1String(pozycja));
  QContextMenuEvent prawyKlik(QContextMenuEvent::Mouse, QPoint(2, 2), QPoint(2, 2));
  QApplication::sendEvent(Znajdz<QLabel>("Label3"), &prawyKlik);  // the label passes it to the window
}
