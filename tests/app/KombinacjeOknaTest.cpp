#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <new>
#include <optional>

#include "OknoTestowe.h"
#include "PoleLogu.h"
#include "TLogikaOkna.h"

class KombinacjeOknaTest : public QObject {
  Q_OBJECT

  std::optional<OknoTestowe> t;

  // The wine example, 13 attributes (8192 masks): a search outlasts a click even when masks go fast.
  void WczytajWino() {
    for (const char* nazwa : {"tst.tab", "trn.tab"}) {
      QFile przyklad(QStringLiteral(KNN_PRZYKLADY "/wine/") + nazwa);
      QVERIFY(przyklad.open(QIODevice::ReadOnly));
      t->Plik(nazwa, przyklad.readAll());
    }
    t->Utworz();
    QTest::mouseClick(t->Znajdz<QPushButton>("Button1"), Qt::LeftButton);
    QCOMPARE(t->Znajdz<QLabel>("lAtrybutow")->text(), QStringLiteral("13"));
  }

  QStringList LinieLogu() {
    t->Okno().LiczbaLiniiLogu();  // brings the collected lines into the document
    return t->Znajdz<PoleLogu>("Log")->toPlainText().split('\n');
  }
  // The workers' lines ("Atrybuty=<mask>    K=..."), in log order.
  QStringList LinieWatkow() {
    QStringList linie = LinieLogu();
    linie.removeIf([](const QString& l) { return !l.startsWith("Atrybuty=") || !l.contains("    K="); });
    return linie;
  }

  // Clicks the button from the event processing of the running search once the workers have written
  // at least the given number of lines (or, with no lines, at the first chance).
  void KliknijWTrakcie(QTimer& zegar, int linie, const std::function<void()>& klik) {
    zegar.setInterval(0);
    connect(&zegar, &QTimer::timeout, this, [&zegar, linie, klik, this] {
      if (t->PracujaceWatki() == 0 || LinieWatkow().size() < linie) return;
      zegar.stop();
      klik();
    });
    zegar.start();
  }

  void OczekujOknaGotowego(QPushButton* przycisk) {
    for (const char* nazwa : {"eK", "lAtrybuty", "cbOdleglosci", "Button1", "Button2", "Button3", "Button4", "Button5",
                              "SpeedButton1", "SpeedButton2", "tbWatki", "cbLoguj"})
      QVERIFY2(t->Znajdz<QWidget>(nazwa)->isEnabled(), nazwa);
    QCOMPARE(przycisk->text(), QStringLiteral("Kombinacje"));
    QCOMPARE(przycisk->property("Tag"), QVariant(0));
    QVERIFY(t->Znajdz<PoleLogu>("Log")->isVisible());
    QCOMPARE(t->Okno().Logika().WykonywaneKomendy, 0);
    QCOMPARE(t->PracujaceWatki(), 0);
  }

 private slots:
  void init() { t.emplace(); }
  void cleanup() { t.reset(); }

  void aStoppedSearchOnEightThreadsShowsItsResultAndGivesTheWindowBack() {
    WczytajWino();
    TForm1& okno = t->Okno();
    t->Znajdz<QSlider>("tbWatki")->setValue(3);
    QCOMPARE(okno.Logika().LiczbaWatkow, 8);
    auto* przycisk = t->Znajdz<QPushButton>("Button4");

    QTimer zegar;
    qsizetype linieDoStopu = -1;
    KliknijWTrakcie(zegar, 20, [&] {
      QCOMPARE(przycisk->text(), QStringLiteral("Stop"));
      QVERIFY(!t->Znajdz<QSlider>("tbWatki")->isEnabled());
      linieDoStopu = LinieWatkow().size();
      QTest::mouseClick(przycisk, Qt::LeftButton);
      QVERIFY(!przycisk->isEnabled());
      QCOMPARE(przycisk->text(), QStringLiteral("Stop"));
      QCOMPARE(przycisk->property("Tag"), QVariant(2));
    });
    QTest::mouseClick(przycisk, Qt::LeftButton);
    QVERIFY(t->Odpowiedzi.Komunikaty.isEmpty());

    // Every worker finished at most the evaluation it was in.
    const QStringList linie = LinieWatkow();
    QVERIFY(linieDoStopu >= 20);
    QVERIFY(linie.size() <= linieDoStopu + 8);

    const QStringList log = LinieLogu();
    QVERIFY(log.size() >= 5);
    const QStringList koniec = log.mid(log.size() - 5);
    QCOMPARE(koniec[0], QString());
    QCOMPARE(koniec[1], QStringLiteral("Optymalne:"));
    QVERIFY(koniec[4].startsWith("Czas pracy: "));
    // The result is one of the logged masks with the best logged accuracy (K 5, from eK).
    const QString wynik = koniec[2];
    const QString dokladnosc = wynik.section("Total accuracy=", 1);
    QString najlepsza;
    for (const QString& linia : linie) najlepsza = std::max(najlepsza, linia.section("Total accuracy=", 1));
    QCOMPARE(dokladnosc, najlepsza);
    const QString maska = wynik.section(' ', 0, 0).mid(9);
    QCOMPARE(maska.size(), 13);
    QCOMPARE(wynik, "Atrybuty=" + maska + "   K=5   Total accuracy=" + dokladnosc);
    QVERIFY(linie.contains("Atrybuty=" + maska + "    K=5   Total accuracy=" + dokladnosc));
    QCOMPARE(QString::fromStdString(okno.Tekst(Kontrolka::StatusBar)), "Total accuracy=" + dokladnosc);
    OczekujOknaGotowego(przycisk);

    // The window takes the next search, run to its end without the workers' lines.
    t->Znajdz<QCheckBox>("cbLoguj")->setChecked(false);
    t->Znajdz<QSlider>("tbWatki")->setValue(1);
    QTest::mouseClick(przycisk, Qt::LeftButton);
    const QStringList nastepny = LinieLogu();
    QCOMPARE(nastepny.size(), 5);
    QCOMPARE(nastepny[1], QStringLiteral("Optymalne:"));
    QCOMPARE(t->Znajdz<QWidget>("Pasek")->property("value"), QVariant(8192 - 2));
    OczekujOknaGotowego(przycisk);
  }

  // A worker's failure other than an overflow (here a measure out of memory) is shown in a message box
  // as any error leaving a handler, once every worker has ended; the window comes back without a result.
  void aWorkersFailureReachesTheMessageBox() {
    WczytajWino();
    t->Okno().Logika().Odleglosc = [](int32_t, const double*, const double*, const MaskaAtrybutow&) -> double {
      throw std::bad_alloc();
    };
    auto* przycisk = t->Znajdz<QPushButton>("Button5");
    QTest::mouseClick(przycisk, Qt::LeftButton);
    QCOMPARE(t->Odpowiedzi.Komunikaty, QStringList{QStringLiteral("std::bad_alloc")});
    QVERIFY(!LinieLogu().contains(QStringLiteral("Optymalne:")));
    OczekujOknaGotowego(przycisk);
  }

  // The close presses Stop; the window closes once the search's handler has returned, and goes away
  // without waiting for anything.
  void closingTheWindowDuringASearchStopsItAndClosesAfterwards() {
    WczytajWino();
    TForm1& okno = t->Okno();
    t->Znajdz<QSlider>("tbWatki")->setValue(4);
    auto* przycisk = t->Znajdz<QPushButton>("Button5");
    QTimer zegar;
    bool widocznePrzyZamykaniu = false;
    KliknijWTrakcie(zegar, 10, [&] {
      okno.close();
      widocznePrzyZamykaniu = okno.isVisible();
    });
    QTest::mouseClick(przycisk, Qt::LeftButton);
    QVERIFY(widocznePrzyZamykaniu);
    QVERIFY(LinieLogu().contains("Optymalne:"));
    QCOMPARE(t->PracujaceWatki(), 0);
    QCOMPARE(okno.Logika().WykonywaneKomendy, 0);
    QTRY_VERIFY(!okno.isVisible());
    t->Zamknij();
  }
};

QTEST_MAIN(KombinacjeOknaTest)
#include "KombinacjeOknaTest.moc"
