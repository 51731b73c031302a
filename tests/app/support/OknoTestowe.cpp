/*
 * Writes a test's input files into its temporary folder.
 */
#include "OknoTestowe.h"

#include <QFile>

QString OknoTestowe::Plik(const QString& nazwa, const QByteArray& tresc) const {
  const QString sciezka = Sciezka(nazwa);
  QFile plik(sciezka);
  // WriteOnly truncates, so reusing a name replaces the old content.
  if (plik.open(QIODevice::WriteOnly)) plik.write(tresc);
  return sciezka;
}
