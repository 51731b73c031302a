#include "WykresyWynikow.h"

#include <QAreaSeries>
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

// The accuracies' line, and its band of intervals in the same hue.
const QColor KolorLinii(0x20, 0x60, 0xB0);
const QColor KolorPasma(0x20, 0x60, 0xB0, 0x38);

QString Dokladnosc(double wartosc, const QLocale& lokalizacja) {
  return QString::fromStdString(FormatujStalo(wartosc, 4, lokalizacja.decimalPoint().toStdString()));
}

// A step of 1, 2 or 5 times a power of ten that puts at most fifteen ticks on the range.
double Krok(double zakres, double najmniejszy) {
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
  os->setTickAnchor(0);
  os->setTickInterval(krok);
  os->setLabelFormat(format);
  return os;
}

// Whole numbers from od to doWartosci.
QValueAxis* OsLiczb(const QString& tytul, double od, double doWartosci) {
  return Os(tytul, od, std::max(doWartosci, od + 1), Krok(doWartosci - od, 1), QStringLiteral("%.0f"));
}

// Accuracies: the range of the values on a grid of 0.05, at least 0.1 high, within 0..1.
QValueAxis* OsDokladnosci(const std::vector<double>& wartosci) {
  const auto [najmniejsza, najwieksza] = std::minmax_element(wartosci.begin(), wartosci.end());
  double od = std::floor(*najmniejsza * 20 + 1e-9) / 20;
  double doWartosci = std::ceil(*najwieksza * 20 - 1e-9) / 20;
  if (doWartosci - od < 0.1) {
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
  liczby.setNumberOptions(QLocale::OmitGroupSeparator);
  wykres->setLocale(liczby);
  wykres->setLocalizeNumbers(true);
  wykres->legend()->setAlignment(Qt::AlignBottom);
  wykres->legend()->setShowToolTips(true);  // the whole text of a label cut short
  return wykres;
}

// The accuracies at their x, and the band of their intervals over as many test objects.
struct TPunkty {
  QList<QPointF> dokladnosci;
  QList<QPointF> dolne;
  QList<QPointF> gorne;
  std::vector<double> zakres;  // every value the accuracy axis must show

  void Dodaj(double x, double dokladnosc, int32_t obiekty) {
    const TPrzedzial przedzial = PrzedzialDokladnosci(dokladnosc, obiekty);
    dokladnosci.append(QPointF(x, dokladnosc));
    dolne.append(QPointF(x, przedzial.dolna));
    gorne.append(QPointF(x, przedzial.gorna));
    zakres.insert(zakres.end(), {dokladnosc, przedzial.dolna, przedzial.gorna});
  }
};

QLineSeries* Linia(const QString& nazwa, const QList<QPointF>& punkty) {
  auto* linia = new QLineSeries;
  linia->setObjectName(QStringLiteral("SeriaDokladnosci"));
  linia->setName(nazwa);
  linia->append(punkty);
  linia->setPointsVisible(punkty.size() <= NajwiecejZnacznikow);
  linia->setColor(KolorLinii);
  return linia;
}

QAreaSeries* Pasmo(const TPunkty& punkty) {
  auto* gorne = new QLineSeries;
  gorne->append(punkty.gorne);
  auto* dolne = new QLineSeries;
  dolne->append(punkty.dolne);
  auto* pasmo = new QAreaSeries(gorne, dolne);
  gorne->setParent(pasmo);
  dolne->setParent(pasmo);
  pasmo->setObjectName(QStringLiteral("SeriaPrzedzialu"));
  pasmo->setName(QStringLiteral("Przedział 95 %"));
  pasmo->setColor(KolorPasma);
  pasmo->setBorderColor(KolorPasma);
  return pasmo;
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

void Dodaj(QChart* wykres, std::initializer_list<QAbstractSeries*> serie, QValueAxis* osX, QValueAxis* osY) {
  wykres->addAxis(osX, Qt::AlignBottom);
  wykres->addAxis(osY, Qt::AlignLeft);
  for (QAbstractSeries* seria : serie) {
    wykres->addSeries(seria);
    seria->attachAxis(osX);
    seria->attachAxis(osY);
  }
}

}  // namespace

QString OpisCzesci(const TWalidacjaWyniku& walidacja) {
  if (walidacja.poJednym)
    return QStringLiteral("walidacja krzyżowa po jednym obiekcie (%1 części)").arg(walidacja.liczbaCzesci);
  return QStringLiteral("walidacja krzyżowa, %1 części warstwowych, ziarno %2")
      .arg(walidacja.liczbaCzesci)
      .arg(walidacja.ziarno);
}

namespace {

// "10 części, ziarno 1" or "po jednym obiekcie": the folds in a legend's few words.
QString OpisCzesciKrotki(const TWalidacjaWyniku& walidacja) {
  if (walidacja.poJednym) return QStringLiteral("po jednym obiekcie");
  return QStringLiteral("%1 części, ziarno %2").arg(walidacja.liczbaCzesci).arg(walidacja.ziarno);
}

}  // namespace

QString KSzukania(const TWynikPrzeszukania& wynik) {
  return wynik.wszystkieK ? QStringLiteral("każde K") : QStringLiteral("K=%1").arg(wynik.K);
}

namespace {

// The cross-validated sweep: the mean of the folds' accuracies of every K within their spread (one
// standard deviation either side), and the held-out accuracy of the K the folds chose.
QChart* WykresWalidacjiK(const TWynikPrzegladu& wynik, const TWalidacjaWyniku& walidacja, const QLocale& lokalizacja) {
  QChart* wykres = Wykres(QStringLiteral("Dokładność walidacji według K (Atrybuty=%1; %2)")
                              .arg(QString::fromStdString(wynik.maska), OpisCzesci(walidacja)),
                          lokalizacja);
  if (walidacja.poK.empty()) return wykres;
  TPunkty punkty;
  for (std::size_t i = 0; i < walidacja.poK.size(); ++i) {
    const TWynikWalidacji& k = walidacja.poK[i];
    const double x = static_cast<double>(i + 1);
    punkty.dokladnosci.append(QPointF(x, k.Srednia()));
    punkty.dolne.append(QPointF(x, std::max(0.0, k.Srednia() - k.Odchylenie())));
    punkty.gorne.append(QPointF(x, std::min(1.0, k.Srednia() + k.Odchylenie())));
    punkty.zakres.insert(punkty.zakres.end(), {punkty.dolne.back().y(), punkty.gorne.back().y()});
  }
  punkty.zakres.push_back(walidacja.naTestowym);
  QAreaSeries* pasmo = Pasmo(punkty);
  pasmo->setName(QStringLiteral("± odchylenie części"));
  Dodaj(wykres,
        {pasmo,
         Linia(QStringLiteral("Średnia dokładność części (%1; %2)")
                   .arg(QString::fromStdString(wynik.ustawienia.odleglosc), OpisCzesciKrotki(walidacja)),
               punkty.dokladnosci),
         Znacznik(QStringLiteral("Na zbiorze testowym z K=%1: %2")
                      .arg(wynik.najlepszeK)
                      .arg(Dokladnosc(walidacja.naTestowym, lokalizacja)),
                  QPointF(wynik.najlepszeK, walidacja.naTestowym))},
        OsLiczb(QStringLiteral("K"), 1, std::max(wynik.planowane, 1)), OsDokladnosci(punkty.zakres));
  return wykres;
}

}  // namespace

QChart* WykresDokladnosciK(const TWynikPrzegladu& wynik, const QLocale& lokalizacja) {
  if (wynik.walidacja) return WykresWalidacjiK(wynik, *wynik.walidacja, lokalizacja);
  QChart* wykres =
      Wykres(QStringLiteral("Dokładność według K (Atrybuty=%1)").arg(QString::fromStdString(wynik.maska)), lokalizacja);
  if (wynik.dokladnosci.empty()) return wykres;
  TPunkty punkty;
  for (std::size_t i = 0; i < wynik.dokladnosci.size(); ++i)
    punkty.Dodaj(static_cast<double>(i + 1), wynik.dokladnosci[i], wynik.ustawienia.obiektyTestowe);
  Dodaj(wykres,
        {Pasmo(punkty),
         Linia(QStringLiteral("Dokładność, odległość %1").arg(QString::fromStdString(wynik.ustawienia.odleglosc)),
               punkty.dokladnosci),
         Znacznik(QStringLiteral("Najlepsze K=%1, dokładność %2")
                      .arg(wynik.najlepszeK)
                      .arg(Dokladnosc(wynik.najlepsza, lokalizacja)),
                  QPointF(wynik.najlepszeK, wynik.najlepsza))},
        OsLiczb(QStringLiteral("K"), 1, std::max(wynik.planowane, 1)), OsDokladnosci(punkty.zakres));
  return wykres;
}

QChart* WykresWedlugLiczby(const TWynikPrzeszukania& wynik, const QLocale& lokalizacja) {
  const auto& walidacja = wynik.walidacja;
  QChart* wykres =
      Wykres(walidacja ? QStringLiteral("Najlepsza dokładność walidacji według liczby atrybutów (%1; %2)")
                             .arg(KSzukania(wynik), OpisCzesci(*walidacja))
                       : QStringLiteral("Najlepsza dokładność według liczby atrybutów (%1)").arg(KSzukania(wynik)),
             lokalizacja);
  // A cross-validated accuracy counts the training objects, each once.
  const int32_t obiekty = walidacja ? walidacja->obiekty : wynik.ustawienia.obiektyTestowe;
  TPunkty punkty;
  const auto& wedlugLiczby = wynik.najlepsze.NajlepszeWedlugLiczby();
  for (std::size_t a = 0; a < wedlugLiczby.size(); ++a)
    if (wedlugLiczby[a]) punkty.Dodaj(static_cast<double>(a), wedlugLiczby[a]->dokladnosc, obiekty);
  if (punkty.dokladnosci.isEmpty()) return wykres;
  const auto liczba = static_cast<double>(std::count(wynik.maska.begin(), wynik.maska.end(), '1'));
  QString linia = QStringLiteral("Najlepsza dokładność, %1, odległość %2")
                      .arg(KSzukania(wynik), QString::fromStdString(wynik.ustawienia.odleglosc));
  QString optymalne = QStringLiteral("Optymalne: Atrybuty=%1, K=%2, dokładność %3")
                          .arg(QString::fromStdString(wynik.maska))
                          .arg(wynik.najlepszeK)
                          .arg(Dokladnosc(wynik.najlepsza, lokalizacja));
  if (walidacja) {
    // The folds are named in the title: the legend keeps to the K and the measure.
    linia = QStringLiteral("Dokładność walidacji, %1, odległość %2")
                .arg(KSzukania(wynik), QString::fromStdString(wynik.ustawienia.odleglosc));
    optymalne = QStringLiteral("Optymalne: %1, K=%2; na testowym %3")
                    .arg(QString::fromStdString(wynik.maska))
                    .arg(wynik.najlepszeK)
                    .arg(Dokladnosc(walidacja->naTestowym, lokalizacja));
  }
  Dodaj(wykres,
        {Pasmo(punkty), Linia(linia, punkty.dokladnosci), Znacznik(optymalne, QPointF(liczba, wynik.najlepsza))},
        OsLiczb(QStringLiteral("Liczba atrybutów"), 0, wynik.liczbaAtrybutow), OsDokladnosci(punkty.zakres));
  return wykres;
}

QChart* WykresRegulK(const TPorownanieRegul& porownanie, const QLocale& lokalizacja) {
  QChart* wykres =
      Wykres(QStringLiteral("Dokładność reguł według K (Atrybuty=%1)").arg(QString::fromStdString(porownanie.maska)),
             lokalizacja);
  std::vector<double> wszystkie;
  for (const TWynikReguly& wynik : porownanie.reguly)
    wszystkie.insert(wszystkie.end(), wynik.dokladnosciK.begin(), wynik.dokladnosciK.end());
  if (wszystkie.empty()) return wykres;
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
    linia->setObjectName(QStringLiteral("Seria_") + linia->name());
    wykres->addSeries(linia);
    linia->attachAxis(osX);
    linia->attachAxis(osY);
  }
  return wykres;
}
