/*
 * Tests the main window through the calls the program makes on it, and checks the outcome on the
 * real Qt widgets. Each test creates the window with Utworz, finds widgets by their object names,
 * changes something through TForm1 and compares the widget's state. Several tests depend on when
 * the event loop runs: log lines are collected first and reach the text on a later event pass or
 * when the log is shown, so the place of PrzetworzZdarzenia in a test is part of what it checks.
 */
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <optional>
#include <thread>

#include "BladWykonania.h"
#include "OknoTestowe.h"
#include "PoleLogu.h"
#include "Raportowanie.h"

class FrontEndOknaTest : public QObject {
  Q_OBJECT

  std::optional<OknoTestowe> t;
  PoleLogu* Log() { return t->Znajdz<PoleLogu>("Log"); }

  // Whether the last line of the log is seen whole at the bottom of its view.
  bool OstatniaLiniaWidoczna() {
    PoleLogu* log = Log();
    const QTextBlock ostatni = log->document()->lastBlock();
    // The point lies two pixels inside the lower left corner of the view, so the cursor falls on
    // the text shown lowest.
    const QTextCursor naDole = log->cursorForPosition(QPoint(2, log->viewport()->height() - 2));
    // The same block at the bottom is not enough for a wrapped line, whose first row may be
    // scrolled out above; the top of the block's start must not be negative.
    return naDole.blockNumber() == ostatni.blockNumber() && log->cursorRect(QTextCursor(ostatni)).top() >= 0;
  }

 private slots:
  // Qt Test runs init before and cleanup after every test slot, so each test starts with a fresh
  // fixture and no log lines or states pass between them.
  void init() { t.emplace(); }
  void cleanup() { t.reset(); }

  void theLogIsAReadOnlyWrappedMonospaceText() {
    t->Utworz();
    PoleLogu* log = Log();
    QVERIFY(log->isReadOnly());
    QVERIFY(QFontInfo(log->font()).fixedPitch());
    QCOMPARE(log->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(log->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(log->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  }

  void logLinesKeepTheirOrderAndCountEmptyOnes() {
    TForm1& okno = t->Utworz();
    QCOMPARE(okno.LiczbaLiniiLogu(), 0);
    okno.DodajDoLogu("");
    QCOMPARE(okno.LiczbaLiniiLogu(), 1);
    okno.DodajDoLogu("Atrybuty=101");
    okno.DodajDoLogu("");
    QCOMPARE(okno.LiczbaLiniiLogu(), 3);
    // Three lines are joined by two line breaks, so an empty first and an empty last line show as
    // a break at either end.
    QCOMPARE(Log()->toPlainText(), QStringLiteral("\nAtrybuty=101\n"));
    okno.WyczyscLog();
    QCOMPARE(okno.LiczbaLiniiLogu(), 0);
    okno.DodajDoLogu("Total accuracy=0,9600");
    okno.DodajDoLogu("Czas pracy: 1,00 s.");
    QCOMPARE(okno.LiczbaLiniiLogu(), 2);
    QCOMPARE(Log()->toPlainText(), QStringLiteral("Total accuracy=0,9600\nCzas pracy: 1,00 s."));
  }

  void collectedLinesReachTheLogOnTheNextEventPassAndWhenShown() {
    TForm1& okno = t->Utworz();
    okno.DodajDoLogu("pierwsza");
    // Looks at the document itself, which the added line must not have reached before events are
    // processed.
    QVERIFY(Log()->document()->isEmpty());
    okno.PrzetworzZdarzenia();
    QCOMPARE(Log()->toPlainText(), QStringLiteral("pierwsza"));

    okno.UstawWidocznoscLogu(false);
    QVERIFY(!Log()->isVisible());
    okno.DodajDoLogu("druga");
    okno.UstawWidocznoscLogu(true);
    QVERIFY(Log()->isVisible());
    // No event pass stands between showing the log and this check: showing alone has to bring in
    // the line added while it was hidden.
    QCOMPARE(Log()->toPlainText(), QStringLiteral("pierwsza\ndruga"));

    okno.DodajDoLogu("trzecia");  // left to the event loop alone
    // QTRY_COMPARE keeps the event loop running until the texts agree or its time runs out.
    QTRY_COMPARE(Log()->toPlainText(), QStringLiteral("pierwsza\ndruga\ntrzecia"));
  }

  void theHiddenLogUncoversTheBusyPanelPaintedAtOnce() {
    TForm1& okno = t->Utworz();
    auto* panel = t->Znajdz<QLabel>("Panel1");
    QCOMPARE(panel->text(), QStringLiteral("Proszę czekać..."));
    QVERIFY(panel->font().bold());
    QCOMPARE(panel->palette().color(QPalette::WindowText), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(panel->alignment(), Qt::AlignCenter);
    okno.UstawWidocznoscLogu(false);
    QVERIFY(panel->isVisible() && !Log()->isVisible());

    struct LicznikMalowan : QObject {
      int malowania = 0;
      bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++malowania;
        // False lets the event go on to the panel, which still paints itself.
        return false;
      }
    } licznik;
    // Installed only now, so paints from creating the window and hiding the log are not counted.
    panel->installEventFilter(&licznik);
    okno.OdmalujPanel();  // no event pass: the panel must be painted within the call
    QVERIFY(licznik.malowania > 0);
  }

  void scrollingByTheLineCountEndsAtTheLastLineHoweverLinesWrap() {
    TForm1& okno = t->Utworz();
    okno.UstawWidocznoscLogu(false);
    // Every seventh line is over 400 characters long, so the log has more rows on the screen than
    // lines and a scroll counted in lines must allow for wrapping.
    for (int i = 0; i < 300; ++i)
      okno.DodajDoLogu(i % 7 == 0 ? std::string(400, 'x') + std::to_string(i) : std::to_string(i));
    okno.DodajDoLogu(std::string(1000, 'k'));
    // Scrolled while the log is hidden; the position has to hold once it is shown and laid out.
    PrzewinLog(okno);
    okno.UstawWidocznoscLogu(true);
    QApplication::processEvents();
    QVERIFY(OstatniaLiniaWidoczna());

    // From the top, a few steps move the view by as many lines of the log, in order with the lines.
    okno.WyczyscLog();
    for (int i = 0; i < 100; ++i) okno.DodajDoLogu(std::to_string(i));
    // Asked for before any event pass, so the steps have to take their place between the lines
    // added before and after them.
    for (int i = 0; i < 5; ++i) okno.PrzewinLogOLinie();
    okno.DodajDoLogu("po przewinieciu");
    okno.PrzetworzZdarzenia();
    // The lines are numbered from 0, so five steps from the top put "5" first; the line added
    // afterwards must not move the view.
    QCOMPARE(Log()->cursorForPosition(QPoint(2, 2)).block().text(), QStringLiteral("5"));
    QCOMPARE(Log()->document()->lastBlock().text(), QStringLiteral("po przewinieciu"));
  }

  void scrollingAnEmptyLogChangesNothing() {
    TForm1& okno = t->Utworz();
    // With no lines there is nothing to step over, and the scroll must not add a line or move the
    // bar.
    PrzewinLog(okno);
    okno.PrzetworzZdarzenia();
    QCOMPARE(okno.LiczbaLiniiLogu(), 0);
    QCOMPARE(Log()->verticalScrollBar()->value(), 0);
  }

  void controlsTakeTextsTagsAndStates() {
    TForm1& okno = t->Utworz();
    okno.UstawTekst(Kontrolka::lObiektow, "150");
    okno.UstawTekst(Kontrolka::Button3, "Stop");
    okno.UstawTekst(Kontrolka::eK, "7");
    // The window itself is addressed like a control, and its text is the title.
    okno.UstawTekst(Kontrolka::Okno, "KNN  Wątków: 16");
    okno.UstawTekstStatusu("Czas pracy: 1,00 s.");
    QCOMPARE(t->Znajdz<QLabel>("lObiektow")->text(), QStringLiteral("150"));
    QCOMPARE(t->Znajdz<QPushButton>("Button3")->text(), QStringLiteral("Stop"));
    QCOMPARE(okno.Tekst(Kontrolka::eK), "7");
    QCOMPARE(okno.windowTitle(), QStringLiteral("KNN  Wątków: 16"));
    QCOMPARE(okno.Tekst(Kontrolka::StatusBar), "Czas pracy: 1,00 s.");
    // The status text is held by a label inside the bar, so it is read from that label.
    QCOMPARE(t->Znajdz<QStatusBar>("StatusBar")->findChild<QLabel*>()->text(), QStringLiteral("Czas pracy: 1,00 s."));

    okno.UstawTag(Kontrolka::Button4, 2);
    QCOMPARE(okno.Tag(Kontrolka::Button4), 2);
    // The tag is also visible from outside as the widget's dynamic property "Tag".
    QCOMPARE(t->Znajdz<QPushButton>("Button4")->property("Tag"), QVariant(2));
    okno.UstawWlaczenie(Kontrolka::Button2, true);
    QVERIFY(t->Znajdz<QPushButton>("Button2")->isEnabled());
    okno.UstawWlaczenie(Kontrolka::tbWatki, false);
    QVERIFY(!t->Znajdz<QWidget>("tbWatki")->isEnabled());
  }

  void theCheckListHoldsCheckableItems() {
    TForm1& okno = t->Utworz();
    for (const char* podpis : {"Atrybut 1", "Atrybut 2", "Atrybut 3"}) okno.DodajAtrybut(podpis);
    okno.UstawZaznaczenieAtrybutu(0, true);
    okno.UstawZaznaczenieAtrybutu(2, true);
    QCOMPARE(okno.LiczbaPozycjiAtrybutow(), 3);
    QVERIFY(okno.AtrybutZaznaczony(0) && !okno.AtrybutZaznaczony(1) && okno.AtrybutZaznaczony(2));
    auto* lista = t->Znajdz<QListWidget>("lAtrybuty");
    QCOMPARE(lista->item(1)->text(), QStringLiteral("Atrybut 2"));
    QVERIFY(lista->item(1)->flags() & Qt::ItemIsUserCheckable);
    // The user's click on an item's box checks it.
    const QRect pole = lista->visualItemRect(lista->item(1));
    // The check box is taken to be at the left end of the row: for a row 20 pixels high starting
    // at 0, the click lands at x = 12. The rectangle is in the viewport's coordinates, so the
    // click goes to the viewport and not to the list.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                      QPoint(pole.left() + pole.height() / 2 + 2, pole.center().y()));
    QVERIFY(okno.AtrybutZaznaczony(1));
    // With three items the valid indexes are 0 to 2; 3 and -1 are the nearest ones outside and
    // must throw.
    QVERIFY_THROWS_EXCEPTION(BladWykonania, okno.AtrybutZaznaczony(3));
    QVERIFY_THROWS_EXCEPTION(BladWykonania, okno.UstawZaznaczenieAtrybutu(-1, true));
    okno.WyczyscAtrybuty();
    QCOMPARE(okno.LiczbaPozycjiAtrybutow(), 0);
  }

  void theProgressBarKeepsItsPositionWithinItsRange() {
    TForm1& okno = t->Utworz();
    auto* pasek = t->Znajdz<QProgressBar>("Pasek");
    okno.UstawMaksimumPaska(10);
    okno.UstawPozycjePaska(7);
    QCOMPARE(pasek->value(), 7);
    // A position past the end stops at the maximum, 10.
    okno.UstawPozycjePaska(20);
    QCOMPARE(pasek->value(), 10);
    // Lowering the maximum below the position pulls the position down with it, from 10 to 4.
    okno.UstawMaksimumPaska(4);
    QCOMPARE(pasek->value(), 4);
    okno.UstawMaksimumPaska(0);  // an empty bar, not a busy one
    QCOMPARE(pasek->value(), 0);
    // Qt shows a busy indicator when minimum and maximum are both 0, so the range must stay wider
    // than that even for a maximum of 0.
    QVERIFY(pasek->maximum() > pasek->minimum());
    okno.UstawPozycjePaska(3);
    QCOMPARE(pasek->value(), 0);
  }

  void theLogSwitchIsReadFromAnyThread() {
    TForm1& okno = t->Utworz();
    auto* loguj = t->Znajdz<QAbstractButton>("cbLoguj");
    bool zWatku = false;
    // The switch starts on: this click turns it off and the one below turns it on again.
    loguj->click();
    // The join comes before the result is read, so the plain bool needs no lock.
    std::thread([&] { zWatku = okno.LogujZaznaczone(); }).join();
    QVERIFY(!zWatku);
    loguj->click();
    QVERIFY(okno.LogujZaznaczone());
  }

  void numbersAndDatesFollowTheUsersSettings() {
    TForm1& okno = t->Utworz();
    // The expected texts depend on the locale the test is run with: Polish forms for pl_PL,
    // otherwise a decimal point and English month names.
    const bool polskie = qgetenv("LC_ALL").startsWith("pl_PL");
    QCOMPARE(okno.SeparatorDziesietny(), polskie ? "," : ".");
    // The whole part counts days and the fraction is the time of day: 0.64306712963 of 86400
    // seconds is 55561 seconds, or 15:26:01.
    constexpr double PoPoludniu = 46371.64306712963;  // 2026-12-15 15:26:01
    QCOMPARE(okno.TekstDatyICzasu(PoPoludniu), polskie ? "15.12.2026 15:26:01" : "15 Dec 2026 15:26:01");
    // A value without a fraction is midnight, and its text has the date alone.
    QCOMPARE(okno.TekstDatyICzasu(46371.0), polskie ? "15.12.2026" : "15 Dec 2026");
  }
};

// Supplies main with a QApplication, which the widgets need; the moc file follows because the
// Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(FrontEndOknaTest)
#include "FrontEndOknaTest.moc"
