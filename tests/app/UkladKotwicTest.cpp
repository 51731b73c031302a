/*
 * Checks where a control lands when its container grows, for several anchor sets and display
 * scales. Each data row gives the expected rectangle before and after growth, and the test
 * function builds a fresh container for it.
 */
#include <QTest>
#include <QWidget>

#include "UkladKotwic.h"

class UkladKotwicTest : public QObject {
  Q_OBJECT

 private slots:
  void controlsFollowTheirAnchorsAtAnyScale_data() {
    QTest::addColumn<double>("skala");
    // QFETCH needs exactly these column types.
    QTest::addColumn<unsigned>("kotwice");
    QTest::addColumn<QRect>("przed");
    QTest::addColumn<QRect>("po");  // the container grown by 40 x 30
    const QRect r(10, 20, 30, 10);
    QTest::newRow("left top") << 1.0 << KotwiceDomyslne << r << r;
    QTest::newRow("left top right") << 1.0 << (KotwicaLewa | KotwicaGorna | KotwicaPrawa) << r << QRect(10, 20, 70, 10);
    QTest::newRow("top right") << 1.0 << (KotwicaGorna | KotwicaPrawa) << r << QRect(50, 20, 30, 10);
    QTest::newRow("left bottom") << 1.0 << (KotwicaLewa | KotwicaDolna) << r << QRect(10, 50, 30, 10);
    QTest::newRow("all four") << 1.0 << (KotwicaLewa | KotwicaGorna | KotwicaPrawa | KotwicaDolna) << r
                              << QRect(10, 20, 70, 40);
    // The design rectangle is scaled, but the growth is in real pixels: width 30 * 1.5 + 40 = 85.
    QTest::newRow("left right bottom, 150%")
        << 1.5 << (KotwicaLewa | KotwicaPrawa | KotwicaDolna) << QRect(15, 30, 45, 15) << QRect(15, 60, 85, 15);
    // Edges are rounded, not sizes: left 12.5 becomes 13 and right is 50, so the width is 37.
    QTest::newRow("top right, 125%") << 1.25 << (KotwicaGorna | KotwicaPrawa) << QRect(13, 25, 37, 13)
                                     << QRect(53, 25, 37, 13);
  }
  void controlsFollowTheirAnchorsAtAnyScale() {
    QFETCH(double, skala);
    QFETCH(unsigned, kotwice);
    QFETCH(QRect, przed);
    QFETCH(QRect, po);
    QWidget kontener;
    UkladKotwic uklad(&kontener, QSize(100, 50), skala);
    kontener.resize(uklad.RozmiarProjektu());
    QWidget kontrolka(&kontener);
    uklad.Dodaj(&kontrolka, QRect(10, 20, 30, 10), kotwice);
    // Qt holds back resize events for hidden widgets, so the container is shown before any
    // geometry is read.
    kontener.show();
    QCOMPARE(kontrolka.geometry(), przed);
    kontener.resize(uklad.RozmiarProjektu() + QSize(40, 30));
    QCOMPARE(kontrolka.geometry(), po);
  }
};

QTEST_MAIN(UkladKotwicTest)
#include "UkladKotwicTest.moc"
