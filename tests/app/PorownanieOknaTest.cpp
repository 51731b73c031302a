// The results window's "Porównanie reguł": every rule with the last single run's K and attributes, a
// table and a chart of each rule's accuracy against K, and why there is none before a single run.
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

#include "KlasyfikatorRegul.h"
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

  template <typename T>
  T* W(const char* nazwa) {
    T* kontrolka = t->Znajdz<QWidget>("OknoWynikow")->findChild<T*>(QLatin1String(nazwa));
    if (!kontrolka) qFatal("no control %s in the results window", nazwa);
    return kontrolka;
  }

 private slots:
  void init() { t.emplace(); }
  void cleanup() { t.reset(); }

  void everyRuleWithTheLastSingleRunsSettingsAsATableAndAChart() {
    Wczytaj("wine");
    OtworzWyniki();
    auto* zakladki = W<QTabWidget>("Zakladki");
    QCOMPARE(zakladki->tabText(zakladki->count() - 1), QStringLiteral("Porównanie reguł"));
    QTest::mouseClick(W<QPushButton>("bPorownaj"), Qt::LeftButton);
    QVERIFY(W<QLabel>("LabelPorownania")->text().startsWith(QStringLiteral("Najpierw „Przetwórz bazę testową”")));
    QVERIFY(!W<QTableView>("TabelaPorownania")->model());

    t->Znajdz<QLineEdit>("eK")->setText(QStringLiteral("10"));
    QTest::mouseClick(t->Znajdz<QPushButton>("Button2"), Qt::LeftButton);
    QTest::mouseClick(W<QPushButton>("bPorownaj"), Qt::LeftButton);
    TLogikaOkna& logika = t->Okno().Logika();
    QVERIFY(W<QLabel>("LabelPorownania")->text().startsWith(QStringLiteral("Atrybuty=1111111111111, K=10, ")));
    const QAbstractItemModel* model = W<QTableView>("TabelaPorownania")->model();
    QVERIFY(model);
    QCOMPARE(model->rowCount(), 4);
    const QStringList nazwy = {"suma", "glosowanie", "wazone", "srednia"};
    const TRegula reguly[] = {TRegula::Suma, TRegula::Glosowanie, TRegula::Wazone, TRegula::Srednia};
    const auto series = W<QChartView>("WykresPorownania")->chart()->series();
    QCOMPARE(series.size(), 4);
    for (int r = 0; r < 4; ++r) {
      QCOMPARE(model->data(model->index(r, 0)).toString(), nazwy[r]);
      // Each rule's accuracy as its own single run gives it, in the table and at K = 10 on its line.
      const double dokladnosc =
          KlasyfikujRegula(logika.Dane, logika.Odleglosc, reguly[r], 10, std::string(13, '1'), false, logika.Okno, 1);
      QCOMPARE(model->data(model->index(r, 1), TModelTabeli::RolaWartosci).toDouble(), dokladnosc);
      auto* linia = static_cast<QXYSeries*>(series[r]);
      QCOMPARE(linia->name(), nazwy[r]);
      QCOMPARE(linia->points().size(), logika.Dane.Najmniejsza);
      QCOMPARE(linia->points()[9], QPointF(10, dokladnosc));
    }
    // The sum's row is the single run's own accuracy, and its pairing with itself is empty.
    QCOMPARE(model->data(model->index(0, 1), TModelTabeli::RolaWartosci).toDouble(),
             logika.Wyniki.pojedynczy->dokladnosc);
    QCOMPARE(model->data(model->index(0, 5), TModelTabeli::RolaWartosci).toLongLong(), 0);
    QCOMPARE(model->data(model->index(0, 7), TModelTabeli::RolaWartosci).toDouble(), 1.0);

    // Data of another attribute count loaded since: the single run's attributes no longer fit.
    for (const char* nazwa : {"tst.tab", "trn.tab"}) {
      QFile plik(QStringLiteral(KNN_PRZYKLADY "/iris/") + nazwa);
      QVERIFY(plik.open(QIODevice::ReadOnly));
      t->Plik(nazwa, plik.readAll());
    }
    QTest::mouseClick(t->Znajdz<QPushButton>("Button1"), Qt::LeftButton);
    QCOMPARE(logika.Dane.LiczbaAtrybutow, 4);
    QTest::mouseClick(W<QPushButton>("bPorownaj"), Qt::LeftButton);
    QVERIFY(W<QLabel>("LabelPorownania")->text().startsWith(QStringLiteral("Wczytano dane o innej liczbie")));
  }
};

QTEST_MAIN(PorownanieOknaTest)
#include "PorownanieOknaTest.moc"
