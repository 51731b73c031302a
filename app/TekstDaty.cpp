#include "TekstDaty.h"

#include <QDate>
#include <QTime>

#include "DataCzas.h"

namespace {
// Qt's long time formats end with the time zone ("HH:mm:ss t"); the time shown here has none.
QString BezStrefyCzasowej(const QString& format) {
  QString wynik;
  bool wCudzyslowie = false;
  for (const QChar znak : format) {
    if (znak == QLatin1Char('\'')) wCudzyslowie = !wCudzyslowie;
    if (!wCudzyslowie && znak == QLatin1Char('t')) continue;
    wynik.append(znak);
  }
  return wynik.trimmed();
}
}  // namespace

QString TekstDatyICzasu(double dataCzas, const QLocale& lokalizacja) {
  const TDataCzasRozlozona t = Rozloz(dataCzas);
  QString tekst = lokalizacja.toString(QDate(t.rok, t.miesiac, t.dzien), QLocale::ShortFormat);
  if (!t.polnoc) {
    const QString format = BezStrefyCzasowej(lokalizacja.timeFormat(QLocale::LongFormat));
    tekst += QLatin1Char(' ') + lokalizacja.toString(QTime(t.godzina, t.minuta, t.sekunda), format);
  }
  return tekst;
}
