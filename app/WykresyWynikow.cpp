/*
 * Draws accuracies as line charts. Each public function starts from an empty titled chart, gathers
 * its points and, if there are none, returns the chart without axes or series, since the accuracy
 * axis can't be sized from nothing. Otherwise the axes are fitted to the data and the series
 * attached to them. The charts are created without a parent, so the caller has to take them over.
 */
#include "WykresyWynikow.h"

#include <QChart>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <vector>

#include "Format.h"

namespace {

// A line with markers on its points while they are few enough to tell apart.
constexpr int NajwiecejZnacznikow = 40;

QString Dokladnosc(double wartosc, const QLocale& lokalizacja) {
  return QString::fromStdString(FormatujStalo(wartosc, 4, lokalizacja.decimalPoint().toStdString()));
}

// A step of 1, 2 or 5 times a power of ten that puts at most fifteen ticks on the range.
double Krok(double zakres, double najmniejszy) {
  // The smallest step must be above zero, or the power would never grow and the loop might not
  // end. A range of 99 from step 1 gives 99, 49.5 and 19.8 ticks for 1, 2 and 5, then 9.9 for 10,
  // which is returned. A range of zero returns the smallest step at once.
  for (double potega = najmniejszy;; potega *= 10)
    for (const double mnoznik : {1.0, 2.0, 5.0})
      if (zakres / (potega * mnoznik) <= 15) return potega * mnoznik;
}

// From od to doWartosci with a little room at both ends, so that markers at the ends are seen whole
// and the end ticks are not lost to rounding.
QValueAxis* Os(const QString& tytul, double od, double doWartosci, double krok, const QString& format) {
  auto* os = new QValueAxis;
  os->setTitleText(tytul);
  const double margines = (doWartosci - od) * 0.03;
  os->setRange(od - margines, doWartosci + margines);
  os->setTickType(QValueAxis::TicksDynamic);
  // Ticks are counted from 0, not from the start of the range, so they fall on multiples of the
  // step even though the margin shifts the ends to uneven values.
  os->setTickAnchor(0);
  os->setTickInterval(krok);
  os->setLabelFormat(format);
  return os;
}

// Whole numbers from od to doWartosci.
QValueAxis* OsLiczb(const QString& tytul, double od, double doWartosci) {
  // A single value would make an axis of no length, so the end is kept at least 1 above the start:
  // from 1 to 1 becomes 1 to 2, with step 1.
  return Os(tytul, od, std::max(doWartosci, od + 1), Krok(doWartosci - od, 1), QStringLiteral("%.0f"));
}

// Accuracies: the range of the values on a grid of 0.05, at least 0.1 high, within 0..1.
QValueAxis* OsDokladnosci(const std::vector<double>& wartosci) {
  // The values must not be empty, as both iterators are dereferenced below; the callers return
  // before this when they have no points.
  const auto [najmniejsza, najwieksza] = std::minmax_element(wartosci.begin(), wartosci.end());
  // Multiplying by 20 makes the 0.05 grid whole numbers: 0.83 to 0.93 becomes 16.6 to 18.6,
  // rounded outwards to 16 and 19, so 0.80 to 0.95. The 1e-9 keeps a value already on the grid
  // from slipping a whole step through rounding error.
  double od = std::floor(*najmniejsza * 20 + 1e-9) / 20;
  double doWartosci = std::ceil(*najwieksza * 20 - 1e-9) / 20;
  if (doWartosci - od < 0.1) {
    // The range grows upwards first and, if 1 stops it, downwards: when all values are 1.0, the
    // axis runs from 0.9 to 1.0.
    doWartosci = std::min(1.0, od + 0.1);
    od = doWartosci - 0.1;
  }
  od = std::max(0.0, od);
  return Os(QStringLiteral("Dokładność"), od, doWartosci, doWartosci - od > 0.5 ? 0.1 : 0.05, QStringLiteral("%.2f"));
}

QChart* Wykres(const QString& tytul, const QLocale& lokalizacja) {
  auto* wykres = new QChart;
  wykres->setTitle(tytul);
  QLocale liczby = lokalizacja;
  // Without this, a K of a thousand or more could be labelled with a group separator; the locale's
  // decimal sign still applies.
  liczby.setNumberOptions(QLocale::OmitGroupSeparator);
  wykres->setLocale(liczby);
  wykres->setLocalizeNumbers(true);
  wykres->legend()->setAlignment(Qt::AlignBottom);
  return wykres;
}

QLineSeries* Linia(const QString& nazwa, const QList<QPointF>& punkty) {
  auto* linia = new QLineSeries;
  linia->setObjectName(QStringLiteral("SeriaDokladnosci"));
  linia->setName(nazwa);
  linia->append(punkty);
  // Exactly 40 points still show markers, 41 do not.
  linia->setPointsVisible(punkty.size() <= NajwiecejZnacznikow);
  return linia;
}

QScatterSeries* Znacznik(const QString& nazwa, QPointF punkt) {
  auto* znacznik = new QScatterSeries;
  znacznik->setObjectName(QStringLiteral("SeriaNajlepszego"));
  znacznik->setName(nazwa);
  znacznik->setMarkerSize(12);
  znacznik->setColor(QColor(0xD0, 0x30, 0x20));
  znacznik->setBorderColor(QColor(0xD0, 0x30, 0x20));
  znacznik->append(punkt);
  return znacznik;
}

void Dodaj(QChart* wykres, std::initializer_list<QXYSeries*> serie, QValueAxis* osX, QValueAxis* osY) {
  // The axes and the series must belong to the chart before attachAxis can join them. The chart
  // takes ownership of both as they are added.
  wykres->addAxis(osX, Qt::AlignBottom);
  wykres->addAxis(osY, Qt::AlignLeft);
  for (QXYSeries* seria : serie) {
    wykres->addSeries(seria);
    seria->attachAxis(osX);
    seria->attachAxis(osY);
  }
}

}  // namespace

QChart* WykresDokladnosciK(const TWynikPrzegladu& wynik, const QLocale& lokalizacja) {
  QChart* wykres =
      Wykres(QStringLiteral("Dokładność według K (Atrybuty=%1)").arg(QString::fromStdString(wynik.maska)), lokalizacja);
  if (wynik.dokladnosci.empty()) return wykres;
  QList<QPointF> punkty;
  for (std::size_t i = 0; i < wynik.dokladnosci.size(); ++i)
    punkty.append(QPointF(static_cast<double>(i + 1), wynik.dokladnosci[i]));
  // The K axis runs to the planned number, not to the last K done, so a sweep with fewer results
  // shows a line that ends short of the right edge.
  Dodaj(wykres,
        {Linia(QStringLiteral("Dokładność"), punkty), Znacznik(QStringLiteral("Najlepsze K=%1, dokładność %2")
                                                                   .arg(wynik.najlepszeK)
                                                                   .arg(Dokladnosc(wynik.najlepsza, lokalizacja)),
                                                               QPointF(wynik.najlepszeK, wynik.najlepsza))},
        OsLiczb(QStringLiteral("K"), 1, std::max(wynik.planowane, 1)), OsDokladnosci(wynik.dokladnosci));
  return wykres;
}

QChart* WykresWedlugLiczby(const TWynikPrzeszukania& wynik, const QLocale& lokalizacja) {
  QChart* wykres = Wykres(QStringLiteral("Najlepsza dokładność według liczby atrybutów"), lokalizacja);
  QList<QPointF> punkty;
  std::vector<double> dokladnosci;
  const auto& wedlugLiczby = wynik.najlepsze.NajlepszeWedlugLiczby();
  for (std::size_t a = 0; a < wedlugLiczby.size(); ++a) {
    // The index is the attribute count. A count without a result is left out rather than drawn as
    // 0, so with results for 1 and 3 the line goes straight between them.
    if (!wedlugLiczby[a]) continue;
    punkty.append(QPointF(static_cast<double>(a), wedlugLiczby[a]->dokladnosc));
    dokladnosci.push_back(wedlugLiczby[a]->dokladnosc);
  }
  if (punkty.isEmpty()) return wykres;
  // The marker's place on the axis is the number of attributes in the best mask: "1011" puts it at
  // 3.
  const auto liczba = static_cast<double>(std::count(wynik.maska.begin(), wynik.maska.end(), '1'));
  Dodaj(wykres,
        {Linia(QStringLiteral("Najlepsza dokładność"), punkty),
         Znacznik(QStringLiteral("Optymalne: Atrybuty=%1, dokładność %2")
                      .arg(QString::fromStdString(wynik.maska), Dokladnosc(wynik.najlepsza, lokalizacja)),
                  QPointF(liczba, wynik.najlepsza))},
        OsLiczb(QStringLiteral("Liczba atrybutów"), 0, wynik.liczbaAtrybutow), OsDokladnosci(dokladnosci));
  return wykres;
}

QChart* WykresRegulK(const TPorownanieRegul& porownanie, const QLocale& lokalizacja) {
  QChart* wykres =
      Wykres(QStringLiteral("Dokładność reguł według K (Atrybuty=%1)").arg(QString::fromStdString(porownanie.maska)),
             lokalizacja);
  std::vector<double> wszystkie;
  // The accuracies of all rules are pooled so that one vertical axis covers every line.
  for (const TWynikReguly& wynik : porownanie.reguly)
    wszystkie.insert(wszystkie.end(), wynik.dokladnosciK.begin(), wynik.dokladnosciK.end());
  if (wszystkie.empty()) return wykres;
  // The first rule sets the length of the K axis for all, which relies on the rules having equally
  // many values. It exists, because the pooled list was not empty.
  const std::size_t liczbaK = porownanie.reguly.front().dokladnosciK.size();
  QValueAxis* osX = OsLiczb(QStringLiteral("K"), 1, static_cast<double>(liczbaK));
  QValueAxis* osY = OsDokladnosci(wszystkie);
  wykres->addAxis(osX, Qt::AlignBottom);
  wykres->addAxis(osY, Qt::AlignLeft);
  for (const TWynikReguly& wynik : porownanie.reguly) {
    QList<QPointF> punkty;
    for (std::size_t i = 0; i < wynik.dokladnosciK.size(); ++i)
      punkty.append(QPointF(static_cast<double>(i + 1), wynik.dokladnosciK[i]));
    const std::string_view nazwa = NazwaReguly(wynik.regula);
    QLineSeries* linia = Linia(QString::fromUtf8(nazwa.data(), static_cast<qsizetype>(nazwa.size())), punkty);
    // Replaces the name Linia gives every line, so that the rules' lines can be found separately.
    linia->setObjectName(QStringLiteral("Seria_") + linia->name());
    wykres->addSeries(linia);
    linia->attachAxis(osX);
    linia->attachAxis(osY);
  }
  return wykres;
}
