// The results window's "Porównanie reguł": every rule with the last single run's K and attributes, a
// table and a chart of each rule's accuracy against K, worked out again for each new single run, and
// why there is none before a single run or on data of another attribute count.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QXYSeries>
#include <optional>

#include "Format.h"
#include "KlasyfikatorRegul.h"
#include "MiaryKlasyfikacji.h"
#include "ModelTabeli.h"
#include "OknoTestowe.h"
#include "TLogikaOkna.h"

class PorownanieOknaTest : public QObject {
  Q_OBJECT

  std::optional<OknoTestowe> t;

  void Wczytaj(const char* przyklad) { QVERIFY(t->WczytajPrzyklad(QStringLiteral(KNN_PRZYKLADY "/") + przyklad)); }

  void OtworzWyniki() {
    t->Odpowiedzi.KliknijWMenu(QStringLiteral("Wyniki1"));
    QContextMenuEvent prawyKlik(QContextMenuEvent::Mouse, QPoint(2, 2), QPoint(2, 2));
    QApplication::sendEvent(t->Znajdz<QLabel>("Label3"), &prawyKlik);
  }

  // Each rule's row as its own single run of K gives it, and its line of the chart; the sum's pairing
  // with itself is empty.
  void SprawdzReguly(int32_t K) {
    TLogikaOkna& logika = t->Okno().Logika();
    QVERIFY(W<QLabel>("LabelPorownania")->text().startsWith(QStringLiteral("Atrybuty=1111111111111, K=%1, ").arg(K)));
    const QAbstractItemModel* model = W<QTableView>("TabelaPorownania")->model();
    QCOMPARE(model->rowCount(), 4);
    QCOMPARE(model->columnCount(), 7);
    QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Przedział 95 %\ndokładności"));
    const QStringList nazwy = {"suma", "glosowanie", "wazone", "srednia"};
    const TRegula reguly[] = {TRegula::Suma, TRegula::Glosowanie, TRegula::Wazone, TRegula::Srednia};
    const auto series = W<QChartView>("WykresPorownania")->chart()->series();
    QCOMPARE(series.size(), 4);
    const int32_t obiekty = logika.Dane.LiczbaTestowych;
    for (int r = 0; r < 4; ++r) {
      QCOMPARE(model->data(model->index(r, 0)).toString(), nazwy[r]);
      const double dokladnosc =
          KlasyfikujRegula(logika.Dane, logika.Odleglosc, reguly[r], K, std::string(13, '1'), false, logika.Okno, 1);
      QCOMPARE(model->data(model->index(r, 1), TModelTabeli::RolaWartosci).toDouble(), dokladnosc);
      // One cell for the interval, shown as its two ends.
      const TPrzedzial przedzial = PrzedzialDokladnosci(dokladnosc, obiekty);
      QCOMPARE(model->data(model->index(r, 2)).toString(),
               QString::fromStdString(FormatujStalo(przedzial.dolna, 4, logika.Okno.SeparatorDziesietny()) + "–" +
                                      FormatujStalo(przedzial.gorna, 4, logika.Okno.SeparatorDziesietny())));
      auto* linia = static_cast<QXYSeries*>(series[r]);
      QCOMPARE(linia->name(), nazwy[r]);
      QCOMPARE(linia->points().size(), logika.Dane.Najmniejsza);
      QCOMPARE(linia->points()[K - 1], QPointF(K, dokladnosc));
    }
    QCOMPARE(model->data(model->index(0, 1), TModelTabeli::RolaWartosci).toDouble(),
             logika.Wyniki.pojedynczy->dokladnosc);
    QCOMPARE(model->data(model->index(0, 4), TModelTabeli::RolaWartosci).toLongLong(), 0);
    QCOMPARE(model->data(model->index(0, 6), TModelTabeli::RolaWartosci).toDouble(), 1.0);
    for (const char* przycisk : {"bCsvPorownania", "bPngPorownania", "bSvgPorownania"})
      QVERIFY2(W<QPushButton>(przycisk)->isEnabled(), przycisk);
  }

  void JednaRunda(const char* K) {
    t->Znajdz<QLineEdit>("eK")->setText(QLatin1String(K));
    QTest::mouseClick(t->Znajdz<QPushButton>("Button2"), Qt::LeftButton);
  }

  template <typename T>
  T* W(const char* nazwa) {
    T* kontrolka = t->Znajdz<QWidget>("OknoWynikow")->findChild<T*>(QLatin1String(nazwa));
    if (!kontrolka) qFatal("no control %s in the results window", nazwa);
    return kontrolka;
  }

 private slots:
  void init() { t.emplace(); }
  void cleanup() { t.reset(); }

  // Open before any run: nothing to show or save. Each single run then brings the comparison of its K,
  // while its own page stays in front.
  void everyNewSingleRunBringsTheComparisonOfItsSettings() {
    Wczytaj("wine");
    OtworzWyniki();
    auto* zakladki = W<QTabWidget>("Zakladki");
    QCOMPARE(zakladki->tabText(zakladki->count() - 1), QStringLiteral("Porównanie reguł"));
    QVERIFY(W<QLabel>("LabelPorownania")->text().startsWith(QStringLiteral("Brak wyników")));
    QCOMPARE(W<QTableView>("TabelaPorownania")->model()->rowCount(), 0);
    for (const char* przycisk : {"bCsvPorownania", "bPngPorownania", "bSvgPorownania"})
      QVERIFY2(!W<QPushButton>(przycisk)->isEnabled(), przycisk);

    JednaRunda("10");
    QCOMPARE(zakladki->currentWidget()->objectName(), QStringLiteral("StronaPojedynczego"));
    SprawdzReguly(10);
    if (QTest::currentTestFailed()) return;
    JednaRunda("3");
    SprawdzReguly(3);
  }

  // A single run, then data of another attribute count loaded before the window opens: its attributes
  // no longer fit, and the page says so with nothing to save.
  void dataOfAnotherAttributeCountLeaveNoComparison() {
    Wczytaj("wine");
    JednaRunda("5");
    for (const char* nazwa : {"tst.tab", "trn.tab"}) {
      QFile plik(QStringLiteral(KNN_PRZYKLADY "/iris/") + nazwa);
      QVERIFY(plik.open(QIODevice::ReadOnly));
      t->Plik(nazwa, plik.readAll());
    }
    QTest::mouseClick(t->Znajdz<QPushButton>("Button1"), Qt::LeftButton);
    QCOMPARE(t->Okno().Logika().Dane.LiczbaAtrybutow, 4);
    OtworzWyniki();
    QVERIFY(W<QLabel>("LabelPorownania")->text().startsWith(QStringLiteral("Wczytano dane o innej liczbie")));
    QCOMPARE(W<QTableView>("TabelaPorownania")->model()->rowCount(), 0);
    QVERIFY(W<QChartView>("WykresPorownania")->chart()->series().isEmpty());
    QVERIFY(!W<QPushButton>("bCsvPorownania")->isEnabled());
  }
};

QTEST_MAIN(PorownanieOknaTest)
#include "PorownanieOknaTest.moc"
