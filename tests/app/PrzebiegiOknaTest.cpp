/*
 * Drives the whole window through real button clicks and checks how a run ends: by Stop, normally,
 * or with an overflow. Each test writes its two data files, builds the window, loads the data with
 * Button1 and then starts a run. The clicks that start runs return only when the run is over, so
 * the checks can follow directly. All three tests finish with the same check that the window is
 * idle again.
 */
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <optional>
#include <string>

#include "Format.h"
#include "OknoTestowe.h"
#include "PoleLogu.h"
#include "TLogikaOkna.h"

namespace {
// Every control a run switches off; each must be usable again when the run is over.
constexpr const char* KontrolkiPrzebiegu[] = {"cbOdleglosci", "eK",           "lAtrybuty", "Button1",
                                              "Button2",      "Button3",      "Button4",   "Button5",
                                              "SpeedButton1", "SpeedButton2", "tbWatki"};
}  // namespace

class PrzebiegiOknaTest : public QObject {
  Q_OBJECT

  std::optional<OknoTestowe> t;

  // Splitting an empty text still yields one empty line, so last() is valid on the result.
  QStringList LinieLogu() { return t->Znajdz<PoleLogu>("Log")->toPlainText().split('\n'); }
  // A failed check returns from this helper only; the calling test carries on but is still
  // recorded as failed.
  void OczekujKoncaPrzebiegu() {
    for (const char* nazwa : KontrolkiPrzebiegu) QVERIFY2(t->Znajdz<QWidget>(nazwa)->isEnabled(), nazwa);
    auto* przeglad = t->Znajdz<QPushButton>("Button3");
    QCOMPARE(przeglad->text(), QStringLiteral("Analiza po wszystkich sąsiadach"));
    QCOMPARE(przeglad->property("Tag").toInt(), 0);
    QVERIFY(t->Znajdz<PoleLogu>("Log")->isVisible());
    QCOMPARE(t->Okno().Logika().WykonywaneKomendy, 0);
  }

 private slots:
  // Qt Test calls init and cleanup around every test function, so each one gets a fresh window and
  // an empty list of messages.
  void init() { t.emplace(); }
  void cleanup() { t.reset(); }

  void aStopClickOnTheRunningSweepEndsItAfterTheKInProgress() {
    for (const char* nazwa : {"tst.tab", "trn.tab"}) {
      QFile przyklad(QStringLiteral(KNN_PRZYKLADY "/wine/") + nazwa);
      QVERIFY(przyklad.open(QIODevice::ReadOnly));
      t->Plik(nazwa, przyklad.readAll());
    }
    TForm1& okno = t->Utworz();
    QTest::mouseClick(t->Znajdz<QPushButton>("Button1"), Qt::LeftButton);
    QCOMPARE(okno.Logika().Dane.Najmniejsza, 32);
    auto* przeglad = t->Znajdz<QPushButton>("Button3");

    // The bar shows K = 5 just before the event pass of K = 5; the click is queued for that pass.
    bool zatrzymany = false;
    QString napisPoStopie;
    bool wlaczonyPoStopie = true;
    int tagPoStopie = 0;
    // The lambdas hold references to locals of this test, which is sound because the sweep runs
    // entirely inside the click below.
    connect(t->Znajdz<QProgressBar>("Pasek"), &QProgressBar::valueChanged, &okno, [&](int K) {
      // The flag keeps it to one Stop click, even if the bar reports 5 again.
      if (K != 5 || zatrzymany) return;
      zatrzymany = true;
      QTimer::singleShot(0, &okno, [&] {
        QTest::mouseClick(przeglad, Qt::LeftButton);
        // The state is read right after the click, while the sweep is still unwinding: the caption
        // stays "Stop", the button is disabled and Tag is 2 until the run ends and resets it to 0.
        napisPoStopie = przeglad->text();
        wlaczonyPoStopie = przeglad->isEnabled();
        tagPoStopie = przeglad->property("Tag").toInt();
      });
    });
    QTest::mouseClick(przeglad, Qt::LeftButton);

    QVERIFY(zatrzymany);
    QCOMPARE(napisPoStopie, QStringLiteral("Stop"));
    QVERIFY(!wlaczonyPoStopie);
    QCOMPARE(tagPoStopie, 2);
    QVERIFY(t->Odpowiedzi.Komunikaty.isEmpty());

    // K = 5 was still evaluated: lines for K = 1..5 with what the evaluator gives, then the best of them.
    const MaskaAtrybutow maska(13, '1');
    const std::string separator = okno.SeparatorDziesietny();
    QStringList oczekiwane;
    double najlepsza = 0;
    int najlepszeK = 1;
    for (int K = 1; K <= 5; ++K) {
      const double dokladnosc = okno.Logika().Klasyfikuj(K, maska, false);
      oczekiwane << QString::fromStdString("K=" + std::to_string(K) +
                                           "   Total accuracy=" + FormatujStalo(dokladnosc, 4, separator));
      // The strict comparison keeps the smallest K when accuracies tie.
      if (dokladnosc > najlepsza) {
        najlepsza = dokladnosc;
        najlepszeK = K;
      }
    }
    const std::string wynik = FormatujStalo(najlepsza, 4, separator);
    oczekiwane << ""
               << "Optymalne:"
               << QString::fromStdString("Atrybuty=" + maska + "    K=" + std::to_string(najlepszeK) +
                                         "   Total accuracy=" + wynik)
               << "";
    QStringList linie = LinieLogu();
    // The running time differs between runs, so only its prefix is checked and the line is dropped
    // before the exact comparison.
    QVERIFY(linie.last().startsWith("Czas pracy: "));
    linie.removeLast();
    QCOMPARE(linie, oczekiwane);
    QCOMPARE(okno.Tekst(Kontrolka::StatusBar), "Total accuracy=" + wynik);
    QCOMPARE(t->Znajdz<QProgressBar>("Pasek")->value(), 5);
    OczekujKoncaPrzebiegu();
  }

  void aSingleRunFromItsButtonLogsAndGivesTheWindowBack() {
    t->Plik("tst.tab", "0 0 1\n1 0 1\n5 5 2\n6 5 2\n");
    t->Plik("trn.tab", "1 1 1\n5 4 2\n3 3 1\n");
    TForm1& okno = t->Utworz();
    QTest::mouseClick(t->Znajdz<QPushButton>("Button1"), Qt::LeftButton);
    t->Znajdz<QLineEdit>("eK")->setText("007");
    QTest::mouseClick(t->Znajdz<QPushButton>("Button2"), Qt::LeftButton);

    // The entry 007 is brought down to 2, the number of objects in each class of tst.tab.
    QCOMPARE(t->Znajdz<QLineEdit>("eK")->text(), QStringLiteral("2"));
    const QString separator = QString::fromStdString(okno.SeparatorDziesietny());
    QStringList linie = LinieLogu();
    QVERIFY(linie.last().startsWith("Czas pracy: "));
    linie.removeLast();
    // Three objects from trn.tab are classified against tst.tab. The first two come out right, but
    // (3, 3) of class 1 lies nearest to (5, 5) of class 2, so accuracy is 2/3 = 0.6667.
    QCOMPARE(linie.mid(6),
             (QStringList{"", "Liczba obiektów przetworzonych: 3", "", "Total accuracy=0" + separator + "6667",
                          "Total coverage=1" + separator + "0000", "", "Atrybuty=11", ""}));
    QCOMPARE(t->Znajdz<QProgressBar>("Pasek")->value(), 1);
    OczekujKoncaPrzebiegu();
  }

  void anOverflowInEitherRunIsShownAndTheControlsComeBack() {
    // (2e154)^2 is beyond the double range.
    t->Plik("tst.tab", "2e154 1\n0 2\n");
    t->Plik("trn.tab", "0 1\n");
    t->Utworz();
    QTest::mouseClick(t->Znajdz<QPushButton>("Button1"), Qt::LeftButton);
    // Button3 is pressed after Button2 has already failed, so this also shows that an overflow
    // leaves the window able to start another run.
    for (const char* przycisk : {"Button2", "Button3"}) {
      QTest::mouseClick(t->Znajdz<QPushButton>(przycisk), Qt::LeftButton);
      QCOMPARE(t->Odpowiedzi.Komunikaty.last(), QStringLiteral("Floating point overflow"));
      OczekujKoncaPrzebiegu();
    }
    // One message per run, and none from loading the file.
    QCOMPARE(t->Odpowiedzi.Komunikaty.size(), 2);
  }
};

QTEST_MAIN(PrzebiegiOknaTest)
#include "PrzebiegiOknaTest.moc"
