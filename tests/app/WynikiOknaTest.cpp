/*
 * Drives the application through its own buttons and menu, then checks what the results window and
 * the saved files hold against the log, the stored results, or figures worked out again here. Free
 * functions read back files, chart series and table columns; the class's helpers find controls in
 * the results window and build the texts expected there. A case first loads an example or creates
 * the window, then runs an analysis, and only then looks at pages. A dialog's answer has to be
 * handed over before the click that opens the dialog. Cases share nothing: the window is built
 * anew for each one.
 */
#include <sys/stat.h>
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QSet>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QValueAxis>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "Format.h"
#include "KoloryMacierzy.h"
#include "LiczbyTekstowe.h"
#include "MiaryKlasyfikacji.h"
#include "OknoTestowe.h"
#include "PoleLogu.h"
#include "TLogikaOkna.h"

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so callers notice it
// only through their comparison with the expected content. Opened without the Text flag, so line
// ends arrive as they are stored.
QByteArray Tresc(const QString& plik) {
  QFile f(plik);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The fields of a CSV file's lines, as RFC 4180 quotes them.
QList<QStringList> CzytajCsv(const QString& plik) {
  QList<QStringList> wiersze;
  const QString tresc = QString::fromUtf8(Tresc(plik));
  // A row is stored only when its '\n' is met, so an unfinished last line would be lost unnoticed.
  // Text without a final line end, the empty text included, therefore gives no rows, and the
  // caller's check of the row count fails.
  if (!tresc.endsWith('\n')) return wiersze;
  QStringList wiersz;
  QString pole;
  bool wCudzyslowie = false;
  // The stored field "=""01""" is read like this: the first quote opens the quoted part, '=' is
  // added, a doubled quote adds one quote and skips its twin, 0 and 1 are added, the next pair
  // adds another quote, and the last quote, with no twin, closes the part. The result is ="01".
  for (qsizetype i = 0; i < tresc.size(); ++i) {
    const QChar znak = tresc[i];
    // Tested before the separators, because a comma or a line end inside quotes belongs to the
    // field and must not end it.
    if (wCudzyslowie) {
      if (znak != '"')
        pole += znak;
      else if (i + 1 < tresc.size() && tresc[i + 1] == '"')
        pole += tresc[++i];
      else
        wCudzyslowie = false;
    } else if (znak == '"') {
      wCudzyslowie = true;
    } else if (znak == ',' || znak == '\n') {
      wiersz << pole;
      pole.clear();
      // std::exchange hands over the finished row and leaves an empty one for the next line. The
      // field is added even when it is empty, so "a,\n" gives two fields and column numbers stay
      // true.
      if (znak == '\n') wiersze << std::exchange(wiersz, {});
    } else {
      pole += znak;
    }
  }
  return wiersze;
}

// Ends the whole test program on bad text: a double has to be returned, and QVERIFY can only leave
// a void function. It is meant for CSV fields; the views show the window's own decimal separator
// and are compared as text.
double Liczba(const QString& tekst) {
  const std::optional<double> liczba = CzytajLiczbeRzeczywista(tekst.toStdString());
  if (!liczba) qFatal("not a number with '.': %s", qPrintable(tekst));
  return *liczba;
}

// Looks for the object name, not for name(), which is the legend's text and is checked separately.
// A missing series ends the program, so callers may cast the result without testing it for null.
QAbstractSeries* Seria(QChartView* widok, const char* seria) {
  for (QAbstractSeries* s : widok->chart()->series())
    if (s->objectName() == QLatin1String(seria)) return s;
  qFatal("no series %s", seria);
}

// The cast is not checked at run time: the name has to belong to a QXYSeries, such as a line or
// scatter series. The interval band is a QAreaSeries, which is not one, and is read by Pasmo()
// instead.
QList<QPointF> Punkty(QChartView* widok, const char* seria) {
  return static_cast<QXYSeries*>(Seria(widok, seria))->points();
}

// The band of the intervals: its upper and its lower ends.
std::pair<QList<QPointF>, QList<QPointF>> Pasmo(QChartView* widok) {
  // The upper ends come first; callers unpack the pair as [gorne, dolne] and would swap the two
  // silently if the order here changed.
  auto* pasmo = static_cast<QAreaSeries*>(Seria(widok, "SeriaPrzedzialu"));
  return {pasmo->upperSeries()->points(), pasmo->lowerSeries()->points()};
}

// Column k of every row, in the view's order.
QStringList Kolumna(const QTableView* tabela, int k, int rola = Qt::DisplayRole) {
  // Reads the model attached to the view, so a sort made through the view shows in the result. The
  // whole column is read again at each call, and a kept copy, such as the masks before a sort,
  // does not change with the table.
  QStringList kolumna;
  const QAbstractItemModel* model = tabela->model();
  for (int w = 0; w < model->rowCount(); ++w) kolumna << model->data(model->index(w, k), rola).toString();
  return kolumna;
}

// Keeps the line breaks of the header texts, so expected lists must hold them too: "Przedział 95
// %\ndokładności" in a view, where the CSV files have one-line headers.
QStringList Naglowki(const QTableView* tabela) {
  QStringList naglowki;
  for (int k = 0; k < tabela->model()->columnCount(); ++k)
    naglowki << tabela->model()->headerData(k, Qt::Horizontal).toString();
  return naglowki;
}

}  // namespace

// Qt Test runs the private slots as cases, with init() before and cleanup() after each; the
// helpers above them are ordinary methods and are not run by themselves. A failed QVERIFY or
// QCOMPARE in a helper leaves only that helper, and the case that called it goes on.
class WynikiOknaTest : public QObject {
  Q_OBJECT

  std::optional<OknoTestowe> t;

  // The folder comes from the macro KNN_PRZYKLADY, which must be a string literal because it is
  // joined to "/" at compile time. Cases that use this go on to the menu and buttons without
  // calling Utworz() themselves.
  void Wczytaj(const char* przyklad) { QVERIFY(t->WczytajPrzyklad(QStringLiteral(KNN_PRZYKLADY "/") + przyklad)); }

  QWidget* OknoWynikow() { return t->Znajdz<QWidget>("OknoWynikow"); }
  template <typename T>
  T* W(const char* nazwa) {
    // findChild() searches through all levels below the window, so the page need not be named. For
    // a name that stands on both search pages it would give just one of the two controls; such
    // names need the overload with the page.
    T* kontrolka = OknoWynikow()->findChild<T*>(QLatin1String(nazwa));
    if (!kontrolka) qFatal("no control %s in the results window", nazwa);
    return kontrolka;
  }
  // A control of one page: the two search pages have controls of the same names.
  template <typename T>
  T* W(const char* strona, const char* nazwa) {
    // The page is itself found by its object name first, and the search then stays below it, so
    // "bCsvNajlepszych" on one page cannot be mistaken for its namesake on the other.
    T* kontrolka = W<QWidget>(strona)->findChild<T*>(QLatin1String(nazwa));
    if (!kontrolka) qFatal("no control %s on %s", nazwa, strona);
    return kontrolka;
  }
  // The page in front. Cases compare its object name to see which run brought its page forward.
  QWidget* Strona() { return W<QTabWidget>("Zakladki")->currentWidget(); }

  // What every page says a run worked on: the loaded files from the root, the measure, the threads.
  static QString Ustawienia(const char* odleglosc, int watki, int obiekty) {
    // One argument fills both places of %1. The first arg() call leaves %3 and %4, filled in that
    // order, so threads come before objects. Mind the file names: tst.tab is the training data and
    // trn.tab the test data. With ("Miejska", 2, 50) the text ends in "Odległość: Miejska; wątków:
    // 2; obiektów testowych: 50."
    return QStringLiteral(
               "Dane treningowe: %1/tst.tab; dane testowe: %1/trn.tab. Odległość: %2; wątków: %3; "
               "obiektów testowych: %4.")
        .arg(QDir::currentPath(), QString::fromUtf8(odleglosc))
        .arg(watki)
        .arg(obiekty);
  }
  // Takes counts, correct and total, not a share, so callers with an accuracy turn it back into a
  // count first: 0.875 of 8 objects is given as (7, 8). The ends are joined by an en dash without
  // spaces.
  QString Przedzial(int64_t poprawne, int64_t wszystkie) {
    const TPrzedzial p = PrzedzialWilsona(poprawne, wszystkie);
    return Dokladnosc(p.dolna) + QStringLiteral("–") + Dokladnosc(p.gorna);
  }

  // Clicks a save button and answers its dialog with the path; done when every dialog and message
  // it brought has been answered.
  void Zapisz(QPushButton* przycisk, const QString& plik) {
    // Handed over before the click, because the click opens the dialog that will need it.
    t->Odpowiedzi.OdpowiedzDialogu(plik);
    // A control on a tab page behind another is not visible and cannot be clicked, so the page
    // that holds the button is brought to the front first. Cases that check which page is in front
    // must do so before saving.
    auto* zakladki = W<QTabWidget>("Zakladki");
    for (int i = 0; i < zakladki->count(); ++i)
      if (zakladki->widget(i)->isAncestorOf(przycisk)) zakladki->setCurrentIndex(i);
    QVERIFY(przycisk->isVisible() && przycisk->isEnabled());
    QTest::mouseClick(przycisk, Qt::LeftButton);
    // Keeps the event loop running until the condition holds or the time is up. Both halves are
    // needed: the answer may be taken while a dialog is still closing, and the caller reads the
    // file straight after this returns.
    QTRY_VERIFY(t->Odpowiedzi.WszystkoUzyte() && !QApplication::activeModalWidget());
  }

  QStringList LinieLogu() { return t->Znajdz<PoleLogu>("Log")->Linie(); }

  // The accuracy of the "Optymalne" line, and the line itself.
  QString LiniaWyniku() {
    // The result stands on the line after the heading. The first heading in the log is the one
    // used; if there is none, or nothing follows it, an empty text is returned, so a comparison
    // fails instead of an index running past the end.
    const QStringList linie = LinieLogu();
    const qsizetype i = linie.indexOf(QStringLiteral("Optymalne:"));
    return i >= 0 && i + 1 < linie.size() ? linie[i + 1] : QString();
  }
  // Four decimal places with the separator the window itself uses, so the expected texts hold in
  // any locale: 0.875 becomes 0.8750 or 0,8750. This is why the helper needs a window and cannot
  // be static.
  QString Dokladnosc(double wartosc) {
    return QString::fromStdString(FormatujStalo(wartosc, 4, t->Okno().SeparatorDziesietny()));
  }

 private slots:
  // A new object for every case, so the log, the stored results and the collected messages start
  // afresh. Qt Test calls cleanup() after a failed case too, so a failure does not leak into the
  // next one.
  void init() { t.emplace(); }
  void cleanup() { t.reset(); }

  void theResultsAndTheLogComeBelowTheImportBeforeAbout() {
    t->Utworz();
    const QList<QAction*> pozycje = t->Znajdz<QMenu>("PopupMenu1")->actions();
    QStringList nazwy, podpisy;
    for (const QAction* a : pozycje) {
      nazwy << a->objectName();
      podpisy << a->text();
    }
    // The lists are compared whole, so order and number of entries count as well. The empty entry
    // is an action with neither object name nor text, which is how a separator appears among a
    // menu's actions.
    QCOMPARE(nazwy, (QStringList{"Normalny1", "Wysoki1", "Rzeczywisty1", "", "Importuj1", "Wyniki1", "Walidacja1",
                                 "ZapiszLog1", "OProgramie1"}));
    QCOMPARE(podpisy, (QStringList{"Normalny", "Wysoki", "Rzeczywisty", "", "Importuj dane...", "Wyniki...",
                                   "Walidacja krzyżowa...", "Zapisz log...", "O programie"}));
  }

  // Opened before any run: nothing to show or save. The sweep then fills its page and brings it to
  // the front: a point for every K with the accuracy of the log's line and the band of its interval,
  // the best K marked, the same in the table beside it.
  void theSweepsChartHoldsEveryKAndMarksTheBest() {
    Wczytaj("wine");
    t->WybierzZMenu("Wyniki1");
    QVERIFY(OknoWynikow()->isVisible());
    QCOMPARE(OknoWynikow()->windowTitle(), QStringLiteral("Wyniki"));
    QCOMPARE(W<QLabel>("LabelPrzegladu")->text(),
             QStringLiteral("Brak wyników: tu pojawi się wynik analizy po wszystkich sąsiadach."));
    for (const char* przycisk : {"bCsvPrzegladu", "bPngPrzegladu", "bSvgPrzegladu", "bCsvKlas", "bCsvMiar"})
      QVERIFY2(!W<QPushButton>(przycisk)->isEnabled(), przycisk);
    // This button's name is on both search pages, so the page has to be given; the names in the
    // loop above are looked up in the whole window.
    for (const char* strona : {"StronaKombinacji", "StronaKombinacjiWszystkieK"})
      QVERIFY(!W<QPushButton>(strona, "bCsvNajlepszych")->isEnabled());
    QVERIFY(W<QChartView>("WykresPrzegladu")->chart()->series().isEmpty());
    QStringList zakladki;
    for (int i = 0; i < W<QTabWidget>("Zakladki")->count(); ++i) zakladki << W<QTabWidget>("Zakladki")->tabText(i);
    QCOMPARE(zakladki, (QStringList{"Analiza po wszystkich sąsiadach", "Kombinacje, jedno K", "Kombinacje, każde K",
                                    "Przetwórz bazę testową", "Porównanie reguł"}));

    // Another page is put in front first. Otherwise the sweep's page could be current merely
    // because it had been so from the start, and the check after the run would show nothing.
    W<QTabWidget>("Zakladki")->setCurrentIndex(1);
    QTest::mouseClick(t->Znajdz<QPushButton>("Button3"), Qt::LeftButton);
    QCOMPARE(Strona()->objectName(), QStringLiteral("StronaPrzegladu"));

    // "K=<K>   Total accuracy=<accuracy>" for K = 1..32, in order.
    QStringList linieK = LinieLogu();
    // Keeps the lines that begin with "K=". The line of the final result has a K as well, but it
    // begins with "Atrybuty=" and drops out, which leaves one line for each K.
    linieK.removeIf([](const QString& l) { return !l.startsWith("K="); });
    QCOMPARE(linieK.size(), 32);
    auto* wykres = W<QChartView>("WykresPrzegladu");
    const QList<QPointF> punkty = Punkty(wykres, "SeriaDokladnosci");
    const auto [gorne, dolne] = Pasmo(wykres);
    auto* tabela = W<QTableView>("TabelaPrzegladu");
    QCOMPARE(Naglowki(tabela), (QStringList{"K", "Dokładność", "Przedział 95 %\ndokładności"}));
    QCOMPARE(punkty.size(), 32);
    QCOMPARE(gorne.size(), 32);
    QCOMPARE(dolne.size(), 32);
    // Index i stands for K = i + 1 in the points, the band, the table and the log lines alike, so
    // one loop compares all four.
    for (int i = 0; i < 32; ++i) {
      QCOMPARE(punkty[i].x(), i + 1.0);
      QCOMPARE("K=" + QString::number(i + 1) + "   Total accuracy=" + Dokladnosc(punkty[i].y()), linieK[i]);
      // 59 test wines: the accuracy is a count of them.
      const int poprawne = qRound(punkty[i].y() * 59);
      // Shows that rounding lost nothing: 57 right of 59 is 0.9661..., and times 59 that rounds
      // back to 57. QCOMPARE lets doubles differ by a tiny relative amount, so the last bits do
      // not matter. The count is then fit for the interval.
      QCOMPARE(punkty[i].y(), poprawne / 59.0);
      const TPrzedzial przedzial = PrzedzialWilsona(poprawne, 59);
      QCOMPARE(gorne[i], QPointF(i + 1.0, przedzial.gorna));
      QCOMPARE(dolne[i], QPointF(i + 1.0, przedzial.dolna));
      QCOMPARE(Kolumna(tabela, 0)[i], QString::number(i + 1));
      QCOMPARE(Kolumna(tabela, 1)[i], Dokladnosc(punkty[i].y()));
      QCOMPARE(Kolumna(tabela, 2)[i], Przedzial(poprawne, 59));
    }
    // "Atrybuty=1111111111111    K=<best>   Total accuracy=<best accuracy>"
    const QList<QPointF> najlepsze = Punkty(wykres, "SeriaNajlepszego");
    QCOMPARE(najlepsze.size(), 1);
    QCOMPARE(LiniaWyniku(), "Atrybuty=1111111111111    K=" + QString::number(najlepsze[0].x()) +
                                "   Total accuracy=" + Dokladnosc(najlepsze[0].y()));
    // Checks the height of the marked point only. When several Ks tie for the best, which of them
    // is marked is settled by the comparison with the log's line above.
    QCOMPARE(najlepsze[0].y(), std::ranges::max(punkty, {}, &QPointF::y).y());
    QCOMPARE(Seria(wykres, "SeriaDokladnosci")->name(), QStringLiteral("Dokładność, odległość Kartezjańska"));
    QCOMPARE(Seria(wykres, "SeriaPrzedzialu")->name(), QStringLiteral("Przedział 95 %"));
    QCOMPARE(W<QLabel>("LabelPrzegladu")->text(),
             "Atrybuty=1111111111111; K od 1 do 32; najlepsze K=" + QString::number(najlepsze[0].x()) +
                 ", dokładność " + Dokladnosc(najlepsze[0].y()) + " (przedział 95 %: " +
                 Przedzial(qRound(najlepsze[0].y() * 59), 59) + ").\n" + Ustawienia("Kartezjańska", 2, 59));
    // No message came up during the run; one would have been collected here.
    QVERIFY(t->Odpowiedzi.Komunikaty.isEmpty());
  }

  // The fixed-K search with every mask logged: the table holds the masks whose accuracy is among
  // the ten best logged, ties with the tenth included, best first and the result line's first, each
  // with its interval; the chart the best logged accuracy of every number of attributes.
  void aSearchsTableListsTheBestMasksAndItsChartTheBestOfEachSize() {
    Wczytaj("wine");
    QTest::mouseClick(t->Znajdz<QPushButton>("Button4"), Qt::LeftButton);
    // The window is opened only after the search, unlike in the sweep's case, so it has to pick up
    // a result that was there before it and put that page in front.
    t->WybierzZMenu("Wyniki1");
    QCOMPARE(Strona()->objectName(), QStringLiteral("StronaKombinacji"));

    // "Atrybuty=<mask>    K=5   Total accuracy=<accuracy>", one per mask.
    std::map<QString, QString> zLogu;  // mask -> accuracy
    std::map<int, QString> najlepszaWedlugLiczby;
    for (const QString& linia : LinieLogu()) {
      // The number of spaces matters: a mask's line has four before "K=5", the line of the final
      // result three. The second test thus leaves the result line out, although it begins with
      // "Atrybuty=" too.
      if (!linia.startsWith("Atrybuty=") || !linia.contains("    K=5   ")) continue;
      // "Atrybuty=" is 9 characters long and this data has 13 attributes, so the mask is
      // characters 9 to 21. The accuracy is all that follows "Total accuracy=".
      const QString maska = linia.mid(9, 13);
      const QString dokladnosc = linia.section("Total accuracy=", 1);
      zLogu[maska] = dokladnosc;
      // A size met for the first time gets an empty text, which sorts before every number, so its
      // first accuracy is taken. Mask 1100000000000 counts under 2.
      QString& wLiczbie = najlepszaWedlugLiczby[static_cast<int>(maska.count('1'))];
      wLiczbie = std::max(wLiczbie, dokladnosc);  // same length, same separator: text order is number order
    }
    // 2 to the power 13, the mask without attributes included. The map's keys are unique, so this
    // also shows that no mask is missing from the log.
    QCOMPARE(zLogu.size(), std::size_t{8192});
    QStringList dokladnosci;
    for (const auto& [maska, dokladnosc] : zLogu) dokladnosci << dokladnosc;
    // Equal accuracies stay in the list as often as they occur. If the best value belongs to 12
    // masks, element 9 is that value too, and all 12 belong in the table.
    std::ranges::sort(dokladnosci, std::greater<>());
    const QString dziesiata = dokladnosci[9];

    auto* tabela = W<QTableView>("StronaKombinacji", "TabelaNajlepszych");
    QCOMPARE(Naglowki(tabela), (QStringList{"Nr", "Maska", "Atrybuty", "Liczba\natrybutów", "K", "Dokładność",
                                            "Przedział 95 %\ndokładności"}));
    const QStringList maski = Kolumna(tabela, 1);
    QVERIFY(maski.size() >= 10);
    // Comparing rounded texts is enough here: accuracies of 59 objects lie at least 1/59, about
    // 0.017, apart, so two different ones cannot look the same at four places.
    QCOMPARE(maski.size(), std::ranges::count_if(dokladnosci, [&](const QString& d) { return d >= dziesiata; }));
    QCOMPARE(LiniaWyniku(), "Atrybuty=" + maski[0] + "   K=5   Total accuracy=" + Kolumna(tabela, 5)[0]);
    // The stored result has the unrounded accuracies behind the table's texts, in the order of the
    // table's rows as long as it is sorted by rank. It is dereferenced unchecked, so the fixed-K
    // search must have run.
    const TWynikPrzeszukania& wynik = *t->Okno().Logika().Wyniki.przeszukanieK;
    for (int w = 0; w < maski.size(); ++w) {
      QCOMPARE(Kolumna(tabela, 0)[w], QString::number(w + 1));
      QCOMPARE(Kolumna(tabela, 5)[w], zLogu.at(maski[w]));
      QCOMPARE(Kolumna(tabela, 4)[w], QStringLiteral("5"));
      // Attributes are numbered from 1 while the mask's characters are counted from 0: a mask that
      // begins 1010 and has zeros after that gives "1 3" and the number 2.
      QStringList numery;
      for (int a = 0; a < 13; ++a)
        if (maski[w][a] == '1') numery << QString::number(a + 1);
      QCOMPARE(Kolumna(tabela, 2)[w], numery.join(' '));
      QCOMPARE(Kolumna(tabela, 3)[w], QString::number(numery.size()));
      const double dokladnosc = wynik.najlepsze.Lista()[w].dokladnosc;
      QCOMPARE(Kolumna(tabela, 6)[w], Przedzial(qRound(dokladnosc * 59), 59));
      if (w > 0) QVERIFY(Kolumna(tabela, 5)[w] <= Kolumna(tabela, 5)[w - 1]);
    }

    // Sorted by the number of attributes on a click of its header, then back by rank.
    QTest::mouseClick(tabela->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(tabela->horizontalHeader()->sectionViewportPosition(3) + 5, 5));
    // Either direction is accepted, because the case does not depend on which one the first click
    // chooses. The texts are compared as numbers; as texts, "10" would come before "2".
    const QStringList liczby = Kolumna(tabela, 3);
    QVERIFY(std::ranges::is_sorted(liczby, {}, [](const QString& l) { return l.toInt(); }) ||
            std::ranges::is_sorted(liczby, std::greater<>(), [](const QString& l) { return l.toInt(); }));
    // Makes sure the click moved rows at all; without this, a sort that did nothing could pass the
    // next check.
    QVERIFY(Kolumna(tabela, 1) != maski);
    // Column 0 holds the rank, which differs in every row, so sorting by it brings back the exact
    // first order, ties included.
    tabela->sortByColumn(0, Qt::AscendingOrder);
    QCOMPARE(Kolumna(tabela, 1), maski);

    auto* wykres = W<QChartView>("StronaKombinacji", "WykresKombinacji");
    const QList<QPointF> punkty = Punkty(wykres, "SeriaDokladnosci");
    const auto [gorne, dolne] = Pasmo(wykres);
    // Sizes 0 to 13 make 14 points: the mask without attributes is evaluated as well and has its
    // place at x = 0.
    QCOMPARE(punkty.size(), 14);
    for (int a = 0; a <= 13; ++a) {
      QCOMPARE(punkty[a].x(), static_cast<double>(a));
      QCOMPARE(Dokladnosc(punkty[a].y()), najlepszaWedlugLiczby.at(a));
      QCOMPARE(gorne[a].y(), PrzedzialWilsona(qRound(punkty[a].y() * 59), 59).gorna);
      QCOMPARE(dolne[a].y(), PrzedzialWilsona(qRound(punkty[a].y() * 59), 59).dolna);
    }
    const QList<QPointF> optymalne = Punkty(wykres, "SeriaNajlepszego");
    QCOMPARE(optymalne.size(), 1);
    // The marked point lies at the number of attributes of the best mask, the count of its ones,
    // not at its rank.
    QCOMPARE(optymalne[0].x(), static_cast<double>(maski[0].count('1')));
    QCOMPARE(Dokladnosc(optymalne[0].y()), Kolumna(tabela, 5)[0]);
    QCOMPARE(Seria(wykres, "SeriaDokladnosci")->name(),
             QStringLiteral("Najlepsza dokładność, K=5, odległość Kartezjańska"));
    QCOMPARE(wykres->chart()->title(), QStringLiteral("Najlepsza dokładność według liczby atrybutów (K=5)"));
    QCOMPARE(W<QLabel>("StronaKombinacji", "LabelKombinacji")->text(),
             "Kombinacje atrybutów, K=5: ocenione wszystkie (8192 z 8192). Optymalne: Atrybuty=" + maski[0] +
                 ", K=5, dokładność " + Kolumna(tabela, 5)[0] + " (przedział 95 %: " + Kolumna(tabela, 6)[0] +
                 "). Tabela: " + QString::number(maski.size()) +
                 " najlepszych kombinacji, od najlepszej (z remisami na ostatnim miejscu).\n" +
                 Ustawienia("Kartezjańska", 2, 59));
  }

  // The fixed-K and the every-K search each keep a page: the second leaves the first's as it was,
  // and each legend names its Ks and its measure.
  void theTwoSearchesKeepPagesOfTheirOwn() {
    Wczytaj("iris");
    t->WybierzZMenu("Wyniki1");
    t->Znajdz<QLineEdit>("eK")->setText("3");
    QTest::mouseClick(t->Znajdz<QPushButton>("Button4"), Qt::LeftButton);
    QCOMPARE(Strona()->objectName(), QStringLiteral("StronaKombinacji"));
    const QStringList maskiK = Kolumna(W<QTableView>("StronaKombinacji", "TabelaNajlepszych"), 1);
    const QString opisK = W<QLabel>("StronaKombinacji", "LabelKombinacji")->text();
    QVERIFY(opisK.startsWith("Kombinacje atrybutów, K=3: ocenione wszystkie (16 z 16)."));
    // The every-K page has nothing to save yet: the fixed-K search must not have filled it.
    QVERIFY(!W<QPushButton>("StronaKombinacjiWszystkieK", "bCsvNajlepszych")->isEnabled());

    // The measure is changed between the two runs, so a page that took over anything of the other
    // run's settings would name the wrong one. Index 1 is "Miejska", as the label of the second
    // page shows below.
    t->Znajdz<QComboBox>("cbOdleglosci")->setCurrentIndex(1);
    QTest::mouseClick(t->Znajdz<QPushButton>("Button5"), Qt::LeftButton);
    QCOMPARE(Strona()->objectName(), QStringLiteral("StronaKombinacjiWszystkieK"));
    // The fixed-K page as it was.
    QCOMPARE(Kolumna(W<QTableView>("StronaKombinacji", "TabelaNajlepszych"), 1), maskiK);
    QCOMPARE(Kolumna(W<QTableView>("StronaKombinacji", "TabelaNajlepszych"), 4),
             QStringList(maskiK.size(), QStringLiteral("3")));
    QCOMPARE(W<QLabel>("StronaKombinacji", "LabelKombinacji")->text(), opisK);
    QCOMPARE(Seria(W<QChartView>("StronaKombinacji", "WykresKombinacji"), "SeriaDokladnosci")->name(),
             QStringLiteral("Najlepsza dokładność, K=3, odległość Kartezjańska"));
    // The every-K page with its own.
    auto* wszystkie = W<QTableView>("StronaKombinacjiWszystkieK", "TabelaNajlepszych");
    // section() takes the result line up to its first space, for example "Atrybuty=0011", and
    // mid(9) drops the 9 characters of "Atrybuty=".
    QCOMPARE(Kolumna(wszystkie, 1)[0], LiniaWyniku().section(' ', 0, 0).mid(9));
    const QStringList maskiWszystkich = Kolumna(wszystkie, 1);
    QVERIFY(maskiWszystkich.size() >= 10);
    // A set drops duplicates, so equal sizes mean that no mask is listed twice, even though this
    // search tries a mask with more than one K.
    QCOMPARE(QSet<QString>(maskiWszystkich.begin(), maskiWszystkich.end()).size(), maskiWszystkich.size());
    QVERIFY(W<QLabel>("StronaKombinacjiWszystkieK", "LabelKombinacji")
                ->text()
                .startsWith("Kombinacje atrybutów, każde K: ocenione wszystkie (16 z 16)."));
    QVERIFY(W<QLabel>("StronaKombinacjiWszystkieK", "LabelKombinacji")->text().endsWith(Ustawienia("Miejska", 2, 50)));
    auto* wykres = W<QChartView>("StronaKombinacjiWszystkieK", "WykresKombinacji");
    QCOMPARE(Seria(wykres, "SeriaDokladnosci")->name(),
             QStringLiteral("Najlepsza dokładność, każde K, odległość Miejska"));
    QCOMPARE(wykres->chart()->title(), QStringLiteral("Najlepsza dokładność według liczby atrybutów (każde K)"));
    QVERIFY(t->Odpowiedzi.Komunikaty.isEmpty());
  }

  // A stopped run says how far it went; its chart keeps the planned range.
  void aStoppedRunSaysHowFarItWent() {
    t->Utworz();
    // The results are written straight into the logic's store. A stopped run can so be shown with
    // exact figures, without a real run that would have to be stopped at the right moment.
    TWynikiPrzebiegow& wyniki = t->Okno().Logika().Wyniki;
    const TUstawieniaPrzebiegu ustawienia{"/d/a.tab", "/d/b.tab", "Miejska", 4, 8};
    // Three accuracies of eight planned Ks: the run stopped after K=3, with K=2 the best so far.
    // 0.75 of 8 objects is 6 correct, which gives the interval expected in the label.
    wyniki.przeglad = TWynikPrzegladu{"101", {0.5, 0.75, 0.25}, 8, 2, 0.75, true, 1, ustawienia};
    // One worker, two attributes: masks "00", "10", "01" evaluated at K 3 before the stop.
    TNajlepszeKombinacje najlepsze(0, 2, 1, 10);
    // The second number of each entry is the mask as bits, the lowest bit being the first
    // character: 1 is "10" and 2 is "01". The accuracies are not in falling order, so the table's
    // order below must come from sorting.
    for (const TOcenionaKombinacja& ocena : {TOcenionaKombinacja{0, 0, 3, 0.5}, {0, 1, 3, 0.875}, {0, 2, 3, 0.625}})
      najlepsze.Dodaj(ocena);
    // Called after the last Dodaj(). The collection is then moved into the result, so the local
    // object is not to be used again.
    najlepsze.Zakoncz();
    wyniki.przeszukanieK =
        TWynikPrzeszukania{false, 3, 2, 3, 4, true, "10", 3, 0.875, std::move(najlepsze), 2, ustawienia};
    // The search carries run number 2 and the sweep 1. With the newest number at 2 the search
    // counts as the latest run, and its page is the one expected in front.
    wyniki.numer = 2;
    t->WybierzZMenu("Wyniki1");
    QCOMPARE(Strona()->objectName(), QStringLiteral("StronaKombinacji"));
    const QString opisUstawien = QStringLiteral(
        "\nDane treningowe: /d/a.tab; dane testowe: /d/b.tab. Odległość: Miejska; wątków: 4; obiektów testowych: 8.");
    QCOMPARE(W<QLabel>("StronaKombinacji", "LabelKombinacji")->text(),
             "Kombinacje atrybutów, K=3: przeszukiwanie zatrzymano po 3 z 4 kombinacji. Optymalne: Atrybuty=10, "
             "K=3, dokładność " +
                 Dokladnosc(0.875) + " (przedział 95 %: " + Przedzial(7, 8) +
                 "). Tabela: 3 najlepszych kombinacji, od najlepszej (z remisami na ostatnim miejscu)." + opisUstawien);
    QCOMPARE(Kolumna(W<QTableView>("StronaKombinacji", "TabelaNajlepszych"), 1), (QStringList{"10", "01", "00"}));
    // Size 0 has only "00" with 0.5. Size 1 has "10" with 0.875 and "01" with 0.625, and the
    // better one stays. Of size 2 there is only "11", which was not reached, so there is no point
    // at x = 2.
    QCOMPARE(Punkty(W<QChartView>("StronaKombinacji", "WykresKombinacji"), "SeriaDokladnosci"),
             (QList<QPointF>{{0, 0.5}, {1, 0.875}}));
    QCOMPARE(W<QLabel>("LabelPrzegladu")->text(), "Atrybuty=101; K od 1 do 8; najlepsze K=2, dokładność " +
                                                      Dokladnosc(0.75) + " (przedział 95 %: " + Przedzial(6, 8) +
                                                      "). Analizę zatrzymano po K=3 z 8." + opisUstawien);
    QCOMPARE(Punkty(W<QChartView>("WykresPrzegladu"), "SeriaDokladnosci"),
             (QList<QPointF>{{1, 0.5}, {2, 0.75}, {3, 0.25}}));
    // The axis must reach K=8 although the points end at 3. The bounds are inequalities because
    // the axis may leave a margin at its ends.
    const auto* osK = static_cast<QValueAxis*>(W<QChartView>("WykresPrzegladu")->chart()->axes(Qt::Horizontal)[0]);
    QVERIFY(osK->min() <= 1 && osK->max() >= 8);
  }

  // Counted from the log's line for every object: its stated class and the one it was given; every
  // figure worked out here from those counts alone.
  void aSingleRunShowsItsClassesFiguresAndConfusionMatrix() {
    Wczytaj("iris");
    t->WybierzZMenu("Wyniki1");
    t->Znajdz<QLineEdit>("eK")->setText("1");
    // Without the first two attributes the mask is 0011. This choice, with K=1, is meant to give
    // some wrong answers, and a check below makes sure that it does.
    t->Znajdz<QListWidget>("lAtrybuty")->item(0)->setCheckState(Qt::Unchecked);
    t->Znajdz<QListWidget>("lAtrybuty")->item(1)->setCheckState(Qt::Unchecked);
    QTest::mouseClick(t->Znajdz<QPushButton>("Button2"), Qt::LeftButton);
    QCOMPARE(Strona()->objectName(), QStringLiteral("StronaPojedynczego"));

    // "   Sklasyfikowano do klasy: <given> (Poprawna: <stated>)"
    int macierz[3][3] = {};
    int obiekty = 0;
    for (const QString& linia : LinieLogu()) {
      if (!linia.startsWith("   Sklasyfikowano do klasy: ")) continue;
      // In "   Sklasyfikowano do klasy: 2 (Poprawna: 3)" the three leading spaces make fields 0 to
      // 2 empty. Field 6 is then "2" and field 8 is "3)", whose bracket is cut off before the
      // number is read.
      const int dana = linia.section(' ', 6, 6).toInt();
      const int podana = linia.section(' ', 8, 8).chopped(1).toInt();
      // Checked before the values are used as indices. Text that is no number reads as 0 and is
      // caught here as well.
      QVERIFY(dana >= 1 && dana <= 3 && podana >= 1 && podana <= 3);
      // Rows are the stated class, columns the given one, as in the table. Swapping them would
      // exchange precision and recall.
      ++macierz[podana - 1][dana - 1];
      ++obiekty;
    }
    QCOMPARE(obiekty, 50);
    // A row's sum is the number of test objects stated to be of the class, its support; a column's
    // sum is how often the class was given.
    int wiersz[3] = {}, kolumna[3] = {}, poprawne = 0;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        wiersz[i] += macierz[i][j];
        kolumna[j] += macierz[i][j];
        if (i == j) poprawne += macierz[i][i];
      }
    // With every object right the matrix would be diagonal, and a table with its rows and columns
    // swapped would look just the same.
    QVERIFY2(poprawne < 50, "the case must hold confusions");

    auto* pomylki = W<QTableView>("TabelaPomylek");
    QCOMPARE(Naglowki(pomylki), (QStringList{"Klasa podana", "1", "2", "3"}));
    QCOMPARE(pomylki->model()->rowCount(), 3);
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(Kolumna(pomylki, 0)[i], QString::number(i + 1));
      for (int j = 0; j < 3; ++j) {
        QCOMPARE(Kolumna(pomylki, j + 1)[i].toInt(), macierz[i][j]);
        // The colour of each cell is its share of the row, whatever is shown.
        const double udzial = static_cast<double>(macierz[i][j]) / wiersz[i];
        QCOMPARE(pomylki->model()->data(pomylki->model()->index(i, j + 1), Qt::BackgroundRole).value<QColor>(),
                 KolorUdzialu(udzial));
      }
    }
    // Gives the colour checks their meaning: if every share had the same colour, they would pass
    // whatever the cells held.
    QVERIFY(KolorUdzialu(0) != KolorUdzialu(1));
    // Switches the cells from counts to shares of the row. The text must change while the
    // background stays the same; the switch back further on must bring the counts again.
    W<QRadioButton>("rbUdzialy")->click();
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        const double udzial = static_cast<double>(macierz[i][j]) / wiersz[i];
        QCOMPARE(Kolumna(pomylki, j + 1)[i], Dokladnosc(udzial));
        QCOMPARE(pomylki->model()->data(pomylki->model()->index(i, j + 1), Qt::BackgroundRole).value<QColor>(),
                 KolorUdzialu(udzial));
      }
    W<QRadioButton>("rbLiczby")->click();
    QCOMPARE(Kolumna(pomylki, 1)[0].toInt(), macierz[0][0]);

    // Precision, recall, F1 and their averages, by hand.
    auto* klasy = W<QTableView>("TabelaKlas");
    QCOMPARE(Naglowki(klasy), (QStringList{"Klasa", "Wsparcie", "Przewidziane", "Poprawne", "Precyzja",
                                           "Przedział 95 %\nprecyzji", "Czułość", "Przedział 95 %\nczułości", "F1"}));
    QCOMPARE(klasy->model()->rowCount(), 3);
    // Index 0 is precision, 1 recall and 2 F1, the order of miary[] below.
    double makro[3] = {}, wazone[3] = {};
    for (int i = 0; i < 3; ++i) {
      // Precision divides by the column, all objects given the class, and recall by the row, all
      // objects stated to be of it. Each class therefore has to be both stated and given at least
      // once here.
      const double precyzja = static_cast<double>(macierz[i][i]) / kolumna[i];
      const double czulosc = static_cast<double>(macierz[i][i]) / wiersz[i];
      const double f1 = 2 * precyzja * czulosc / (precyzja + czulosc);
      QCOMPARE(Kolumna(klasy, 0)[i], QString::number(i + 1));
      QCOMPARE(Kolumna(klasy, 1)[i].toInt(), wiersz[i]);
      QCOMPARE(Kolumna(klasy, 2)[i].toInt(), kolumna[i]);
      QCOMPARE(Kolumna(klasy, 3)[i].toInt(), macierz[i][i]);
      QCOMPARE(Kolumna(klasy, 4)[i], Dokladnosc(precyzja));
      QCOMPARE(Kolumna(klasy, 5)[i], Przedzial(macierz[i][i], kolumna[i]));
      QCOMPARE(Kolumna(klasy, 6)[i], Dokladnosc(czulosc));
      QCOMPARE(Kolumna(klasy, 7)[i], Przedzial(macierz[i][i], wiersz[i]));
      QCOMPARE(Kolumna(klasy, 8)[i], Dokladnosc(f1));
      // The macro average counts each class for a third; the weighted one counts it by its share
      // of the 50 objects. In the weighted recall the row sums cancel, so it comes out as the
      // accuracy.
      const double miary[3] = {precyzja, czulosc, f1};
      for (int m = 0; m < 3; ++m) {
        makro[m] += miary[m] / 3;
        wazone[m] += miary[m] * wiersz[i] / 50;
      }
    }
    double losowa = 0;
    // The agreement expected by chance. With rows 20, 15, 15 and columns 20, 16, 14 it is (400 +
    // 240 + 210) / 2500 = 0.34; an accuracy of 0.96 then gives a kappa of 0.62 / 0.66, about
    // 0.939.
    for (int i = 0; i < 3; ++i) losowa += static_cast<double>(wiersz[i]) * kolumna[i] / (50.0 * 50.0);
    const double kappa = (poprawne / 50.0 - losowa) / (1 - losowa);
    auto* tabelaMiar = W<QTableView>("TabelaMiar");
    QCOMPARE(Naglowki(tabelaMiar), (QStringList{"Miara", "Wartość", "Przedział 95 %"}));
    QCOMPARE(Kolumna(tabelaMiar, 0),
             (QStringList{"Dokładność", "Zrównoważona dokładność", "Kappa Cohena", "Precyzja, średnia makro",
                          "Czułość, średnia makro", "F1, średnia makro", "Precyzja, średnia ważona",
                          "Czułość, średnia ważona", "F1, średnia ważona"}));
    // makro[1] stands here twice on purpose: the balanced accuracy is the macro average of recall.
    QCOMPARE(Kolumna(tabelaMiar, 1),
             (QStringList{Dokladnosc(poprawne / 50.0), Dokladnosc(makro[1]), Dokladnosc(kappa), Dokladnosc(makro[0]),
                          Dokladnosc(makro[1]), Dokladnosc(makro[2]), Dokladnosc(wazone[0]), Dokladnosc(wazone[1]),
                          Dokladnosc(wazone[2])}));
    // Only the accuracy has an interval in this table; the other rows show an empty cell.
    QCOMPARE(Kolumna(tabelaMiar, 2), (QStringList{Przedzial(poprawne, 50), "", "", "", "", "", "", "", ""}));

    const QString dokladnosc = Dokladnosc(poprawne / 50.0);
    QVERIFY(LinieLogu().contains("Total accuracy=" + dokladnosc));
    QCOMPARE(W<QLabel>("LabelPojedynczego")->text(),
             "Atrybuty=0011, K=1: dokładność " + dokladnosc + " (przedział 95 %: " + Przedzial(poprawne, 50) +
                 "), poprawnie " + QString::number(poprawne) + " z 50 obiektów testowych.\n" +
                 Ustawienia("Kartezjańska", 2, 50));
  }

  // Test labels that are no class of the training set get the matrix's last row, and a row of the
  // class table with nothing ever given it.
  void labelsOutsideTheClassesHaveARowOfTheirOwn() {
    // Each line is a value and its class. The nearest training value gives the test objects 0, 5,
    // 6, 1, 0 the classes 1, 2, 2, 1, 1. Labels 7 and 0 are no class, so these two objects form
    // the last row: one given class 1, one given class 2.
    t->Plik("tst.tab", "0 1\n1 1\n5 2\n6 2\n");
    t->Plik("trn.tab", "0 1\n5 2\n6 7\n1 0\n0 1\n");
    t->Utworz();
    QTest::mouseClick(t->Znajdz<QPushButton>("Button1"), Qt::LeftButton);
    t->Znajdz<QLineEdit>("eK")->setText("1");
    QTest::mouseClick(t->Znajdz<QPushButton>("Button2"), Qt::LeftButton);
    QVERIFY(t->Odpowiedzi.Komunikaty.isEmpty());
    t->WybierzZMenu("Wyniki1");
    auto* pomylki = W<QTableView>("TabelaPomylek");
    QCOMPARE(Kolumna(pomylki, 0), (QStringList{"1", "2", "spoza 1..2"}));
    QCOMPARE(Kolumna(pomylki, 1), (QStringList{"2", "0", "1"}));
    QCOMPARE(Kolumna(pomylki, 2), (QStringList{"0", "1", "1"}));
    auto* klasy = W<QTableView>("TabelaKlas");
    QCOMPARE(Kolumna(klasy, 0), (QStringList{"1", "2", "spoza 1..2"}));
    QCOMPARE(Kolumna(klasy, 1), (QStringList{"2", "1", "2"}));
    // Given 3 times and 2 times, the objects with foreign labels counted in; the last row has 0,
    // because only classes from the training set are given.
    QCOMPARE(Kolumna(klasy, 2), (QStringList{"3", "2", "0"}));
    // None of the last row's two objects can be right, so its recall is 0 of 2.
    QCOMPARE(Kolumna(klasy, 6)[2], Dokladnosc(0));
    QVERIFY(W<QLabel>("LabelPojedynczego")
                ->text()
                .contains(" Ostatni wiersz macierzy liczy obiekty testowe z etykietą spoza klas 1..2.\n"));
  }

  // Open, the window follows every run and shows the newest in front; closed, it is left alone and
  // shows what is new when it is opened again.
  void theWindowFollowsTheRunsWhileItIsOpen() {
    Wczytaj("iris");
    t->WybierzZMenu("Wyniki1");
    QTest::mouseClick(t->Znajdz<QPushButton>("Button3"), Qt::LeftButton);
    QCOMPARE(Strona()->objectName(), QStringLiteral("StronaPrzegladu"));
    QTest::mouseClick(t->Znajdz<QPushButton>("Button2"), Qt::LeftButton);
    QCOMPARE(Strona()->objectName(), QStringLiteral("StronaPojedynczego"));
    // The sweep's page keeps its result although a newer run has its own page in front.
    QVERIFY(W<QPushButton>("bCsvPrzegladu")->isEnabled());

    // Closing must leave the window and its controls in being, since the checks after the next run
    // look inside it while it is hidden.
    OknoWynikow()->close();
    // With this box cleared the result line must still reach the log, because it is compared with
    // the table at the end of the case.
    t->Znajdz<QCheckBox>("cbLoguj")->setChecked(false);
    QTest::mouseClick(t->Znajdz<QPushButton>("Button5"), Qt::LeftButton);
    QVERIFY(!OknoWynikow()->isVisible());
    QVERIFY(!W<QPushButton>("StronaKombinacjiWszystkieK", "bCsvNajlepszych")->isEnabled());
    // A closed window is not refilled by a run, so the table stays empty until the window is
    // opened again.
    QCOMPARE(W<QTableView>("StronaKombinacjiWszystkieK", "TabelaNajlepszych")->model()->rowCount(), 0);
    t->WybierzZMenu("Wyniki1");
    QVERIFY(OknoWynikow()->isVisible());
    QCOMPARE(Strona()->objectName(), QStringLiteral("StronaKombinacjiWszystkieK"));
    QCOMPARE(Kolumna(W<QTableView>("StronaKombinacjiWszystkieK", "TabelaNajlepszych"), 1)[0],
             LiniaWyniku().section(' ', 0, 0).mid(9));
    QVERIFY(W<QLabel>("StronaKombinacjiWszystkieK", "LabelKombinacji")
                ->text()
                .startsWith("Kombinacje atrybutów, każde K: ocenione wszystkie (16 z 16)."));
    QVERIFY(t->Odpowiedzi.Komunikaty.isEmpty());
  }

  // Tables as CSV with '.' whatever the locale, masks as texts a spreadsheet keeps, intervals as two
  // numbers; charts as PNG and SVG under their title, data files and settings; the dialog offers a name.
  void everyViewIsSaved() {
    Wczytaj("wine");
    // Three runs, because the saves below need the results of the sweep, the every-K search and
    // the single run together. No run follows, so the reference to the stored results stays good
    // for the whole case.
    QTest::mouseClick(t->Znajdz<QPushButton>("Button3"), Qt::LeftButton);
    QTest::mouseClick(t->Znajdz<QPushButton>("Button5"), Qt::LeftButton);
    QTest::mouseClick(t->Znajdz<QPushButton>("Button2"), Qt::LeftButton);
    t->WybierzZMenu("Wyniki1");
    const TWynikiPrzebiegow& wyniki = t->Okno().Logika().Wyniki;

    Zapisz(W<QPushButton>("bCsvPrzegladu"), t->Sciezka("k.csv"));

    // A check that fails inside Zapisz() ends only Zapisz(). Without this return the case would go
    // on to read a file that may not be there and index into empty rows. The same holds after each
    // save below.
    if (QTest::currentTestFailed()) return;
    QCOMPARE(t->Odpowiedzi.PropozycjeDialogu.last(), t->Sciezka("analiza-k.csv"));
    const QList<QStringList> k = CzytajCsv(t->Sciezka("k.csv"));
    // A header line and 32 Ks, so row i belongs to K = i and to element i - 1 of the stored
    // accuracies.
    QCOMPARE(k.size(), 33);
    QCOMPARE(k[0],
             (QStringList{"K", "Dokładność", "Przedział 95 % dokładności: od", "Przedział 95 % dokładności: do"}));
    for (int i = 1; i <= 32; ++i) {
      QCOMPARE(k[i][0], QString::number(i));
      const double dokladnosc = wyniki.przeglad->dokladnosci[i - 1];
      QCOMPARE(Liczba(k[i][1]), dokladnosc);  // exact, read back
      const TPrzedzial przedzial = PrzedzialWilsona(qRound(dokladnosc * 59), 59);
      QCOMPARE(Liczba(k[i][2]), przedzial.dolna);
      QCOMPARE(Liczba(k[i][3]), przedzial.gorna);
    }

    // The table as sorted in its view; the dialog's name gets its suffix. A mask keeps its zeros.
    W<QTableView>("StronaKombinacjiWszystkieK", "TabelaNajlepszych")->sortByColumn(3, Qt::AscendingOrder);
    Zapisz(W<QPushButton>("StronaKombinacjiWszystkieK", "bCsvNajlepszych"), t->Sciezka("najlepsze"));
    if (QTest::currentTestFailed()) return;
    QCOMPARE(t->Odpowiedzi.PropozycjeDialogu.last(), t->Sciezka("kombinacje-kazde-k.csv"));
    const QList<QStringList> najlepsze = CzytajCsv(t->Sciezka("najlepsze.csv"));
    const auto lista = wyniki.przeszukanieWszystkichK->najlepsze.Lista();
    QCOMPARE(najlepsze.size(), static_cast<qsizetype>(lista.size()) + 1);
    QCOMPARE(najlepsze[0], (QStringList{"Nr", "Maska", "Atrybuty", "Liczba atrybutów", "K", "Dokładność",
                                        "Przedział 95 % dokładności: od", "Przedział 95 % dokładności: do"}));
    bool zeroNaPoczatku = false;
    for (int w = 1; w < najlepsze.size(); ++w) {
      // The file follows the sorted view, not the rank, so each row finds its evaluation through
      // its rank in column 0, which counts from 1.
      const TOcenionaKombinacja& ocena = lista.at(najlepsze[w][0].toInt() - 1);
      const QString maska = QString::fromStdString(wyniki.przeszukanieWszystkichK->najlepsze.Maska(ocena));
      // The field is written as a formula that yields a text, for example ="0011", so that a
      // spreadsheet does not turn the mask into the number 11. CzytajCsv() has already removed the
      // CSV quoting around it.
      QCOMPARE(najlepsze[w][1], "=\"" + maska + "\"");
      zeroNaPoczatku |= maska.startsWith('0');
      QCOMPARE(najlepsze[w][4], QString::number(ocena.K));
      QCOMPARE(Liczba(najlepsze[w][5]), ocena.dokladnosc);
      QCOMPARE(Liczba(najlepsze[w][6]), PrzedzialWilsona(qRound(ocena.dokladnosc * 59), 59).dolna);
      if (w > 1) QVERIFY(najlepsze[w][3].toInt() >= najlepsze[w - 1][3].toInt());
    }
    QVERIFY2(zeroNaPoczatku, "some mask must begin with a zero for the case to mean anything");
    // The field is quoted as RFC 4180 wants it, its quotes doubled.
    QVERIFY(Tresc(t->Sciezka("najlepsze.csv")).contains(",\"=\"\"0"));

    Zapisz(W<QPushButton>("bCsvKlas"), t->Sciezka("klasy.csv"));
    if (QTest::currentTestFailed()) return;
    const QList<QStringList> klasy = CzytajCsv(t->Sciezka("klasy.csv"));
    QCOMPARE(klasy.size(), 4);
    QCOMPARE(klasy[0], (QStringList{"Klasa", "Wsparcie", "Przewidziane", "Poprawne", "Precyzja",
                                    "Przedział 95 % precyzji: od", "Przedział 95 % precyzji: do", "Czułość",
                                    "Przedział 95 % czułości: od", "Przedział 95 % czułości: do", "F1"}));
    for (int i = 1; i <= 3; ++i) {
      // Column 1 is the support, 2 how often the class was given and 3 how many were right.
      // Precision is 3 over 2, recall is 3 over 1. The interval's two columns after precision push
      // recall to column 7 and its upper end to 9.
      QCOMPARE(Liczba(klasy[i][4]), klasy[i][3].toDouble() / klasy[i][2].toDouble());
      QCOMPARE(Liczba(klasy[i][7]), klasy[i][3].toDouble() / klasy[i][1].toDouble());
      QCOMPARE(Liczba(klasy[i][9]), PrzedzialWilsona(klasy[i][3].toInt(), klasy[i][1].toInt()).gorna);
    }
    Zapisz(W<QPushButton>("bCsvMiar"), t->Sciezka("miary.csv"));
    if (QTest::currentTestFailed()) return;
    const QList<QStringList> miary = CzytajCsv(t->Sciezka("miary.csv"));
    QCOMPARE(miary.size(), 10);
    QCOMPARE(miary[0], (QStringList{"Miara", "Wartość", "Przedział 95 %: od", "Przedział 95 %: do"}));
    QCOMPARE(Liczba(miary[1][1]), wyniki.pojedynczy->dokladnosc);
    // The second measure has no interval, but its two fields are still written, empty, so every
    // row keeps the header's four columns.
    QCOMPARE(miary[2].size(), 4);
    QCOMPARE(miary[2][2], QString());
    Zapisz(W<QPushButton>("bCsvPomylek"), t->Sciezka("pomylki.csv"));
    if (QTest::currentTestFailed()) return;
    const QList<QStringList> pomylki = CzytajCsv(t->Sciezka("pomylki.csv"));
    QCOMPARE(pomylki.size(), 4);
    QCOMPARE(pomylki[0], (QStringList{"Klasa podana", "1", "2", "3"}));
    // The header row and the class column are skipped; the cells left over must add up to all 59
    // test objects.
    int suma = 0;
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) suma += pomylki[i][j].toInt();
    QCOMPARE(suma, 59);
    // In shares, as shown: each row adds up to 1.
    W<QRadioButton>("rbUdzialy")->click();
    Zapisz(W<QPushButton>("bCsvPomylek"), t->Sciezka("udzialy.csv"));
    if (QTest::currentTestFailed()) return;
    QCOMPARE(t->Odpowiedzi.PropozycjeDialogu.last(), t->Sciezka("macierz-pomylek-udzialy.csv"));
    const QList<QStringList> udzialy = CzytajCsv(t->Sciezka("udzialy.csv"));
    for (int i = 1; i <= 3; ++i) {
      double wiersz = 0;
      for (int j = 1; j <= 3; ++j) {
        // The counts saved before the switch serve as the measure here: each share is its count
        // divided by the sum of its row.
        QCOMPARE(Liczba(udzialy[i][j]),
                 pomylki[i][j].toDouble() / (pomylki[i][1].toInt() + pomylki[i][2].toInt() + pomylki[i][3].toInt()));
        wiersz += Liczba(udzialy[i][j]);
      }
      // Shares such as thirds have no exact binary form, so their sum may miss 1 by a few last
      // bits.
      QVERIFY(std::abs(wiersz - 1) < 1e-12);
    }

    // The rules' comparison: its interval as every other table's.
    Zapisz(W<QPushButton>("bCsvPorownania"), t->Sciezka("reguly.csv"));
    if (QTest::currentTestFailed()) return;
    QCOMPARE(t->Odpowiedzi.PropozycjeDialogu.last(), t->Sciezka("porownanie-regul.csv"));
    const QList<QStringList> reguly = CzytajCsv(t->Sciezka("reguly.csv"));
    // A header and four rules. The first is "suma", whose accuracy must be that of the single run.
    QCOMPARE(reguly.size(), 5);
    QCOMPARE(reguly[0],
             (QStringList{"Reguła", "Dokładność", "Przedział 95 % dokładności: od", "Przedział 95 % dokładności: do",
                          "Zrównoważona dokładność", "Tylko suma", "Tylko reguła", "McNemar p"}));
    QCOMPARE(reguly[1][0], QStringLiteral("suma"));
    QCOMPARE(Liczba(reguly[1][1]), wyniki.pojedynczy->dokladnosc);
    // This function takes the accuracy itself and the number of objects, where PrzedzialWilsona()
    // takes the number of correct ones.
    QCOMPARE(Liczba(reguly[1][2]), PrzedzialDokladnosci(wyniki.pojedynczy->dokladnosc, 59).dolna);
    QCOMPARE(Liczba(reguly[1][3]), PrzedzialDokladnosci(wyniki.pojedynczy->dokladnosc, 59).gorna);

    // The pictures: the chart as shown, under its title, the data files and the settings.
    const QString pliki =
        QStringLiteral("Dane treningowe: %1/tst.tab; dane testowe: %1/trn.tab.").arg(QDir::currentPath());
    // One row for each kind of chart: its page, its PNG button, its chart view and the title that
    // must be found as text in the SVG. The page's name also serves as the name of the saved
    // files.
    const struct {
      const char* strona;
      const char* przycisk;
      const char* wykres;
      QString tytul;
    } obrazy[] = {
        {"StronaPrzegladu", "bPngPrzegladu", "WykresPrzegladu",
         "Analiza po wszystkich sąsiadach: Atrybuty=1111111111111; K od 1 do 32"},
        {"StronaKombinacjiWszystkieK", "bPngKombinacji", "WykresKombinacji",
         "Kombinacje atrybutów, każde K: ocenione wszystkie (8192 z 8192)."},
        {"StronaPorownania", "bPngPorownania", "WykresPorownania", "Porównanie reguł: Atrybuty=1111111111111, K=5"},
    };
    for (const auto& o : obrazy) {
      auto* wykres = W<QChartView>(o.strona, o.wykres);
      const QString png = t->Sciezka(QLatin1String(o.strona) + ".png");
      Zapisz(W<QPushButton>(o.strona, o.przycisk), png);
      if (QTest::currentTestFailed()) return;
      QImage obraz;
      QVERIFY2(obraz.load(png, "PNG"), o.strona);
      QCOMPARE(obraz.width(), wykres->width());
      // The picture is as wide as the chart but higher; the extra height is the description's. A
      // chart 400 high in a picture 480 high leaves 80, which has to be more than three lines of
      // text.
      const int opis = obraz.height() - wykres->height();
      QVERIFY2(opis > 3 * wykres->fontMetrics().height(), o.strona);
      // The description is written: dark pixels above the chart.
      int ciemne = 0;
      for (int y = 0; y < opis; ++y)
        for (int x = 0; x < obraz.width(); ++x) ciemne += qGray(obraz.pixel(x, y)) < 128;
      QVERIFY2(ciemne > 100, o.strona);

      const QString svg = t->Sciezka(QLatin1String(o.strona) + ".svg");
      // The SVG button has the same name but for three letters: "bPngPrzegladu" becomes
      // "bSvgPrzegladu". replace() changes the array itself, which must live as long as the
      // pointer from constData() is in use.
      QByteArray przyciskSvg(o.przycisk);
      przyciskSvg.replace("Png", "Svg");
      Zapisz(W<QPushButton>(o.strona, przyciskSvg.constData()), svg);
      if (QTest::currentTestFailed()) return;
      QSvgRenderer rysunek(svg);
      QVERIFY2(rysunek.isValid(), o.strona);
      // The drawing must have the size of the whole PNG, its description included, not just that
      // of the chart.
      QCOMPARE(rysunek.viewBox(), QRect(0, 0, obraz.width(), obraz.height()));
      // The texts can be searched for because the SVG keeps them as text. They are escaped before
      // the comparison, since characters such as & stand as entities in the file.
      const QString tekst = QString::fromUtf8(Tresc(svg));
      for (const QString& czesc :
           {o.tytul, pliki, QStringLiteral("Odległość: Kartezjańska; wątków: 2; obiektów testowych: 59."),
            QStringLiteral("Dokładność")})
        QVERIFY2(tekst.contains(czesc.toHtmlEscaped()), qPrintable(czesc));
    }
    QVERIFY(Tresc(t->Sciezka("StronaKombinacjiWszystkieK.svg"))
                .contains(Dokladnosc(wyniki.przeszukanieWszystkichK->najlepsza).toUtf8()));
    QVERIFY(t->Odpowiedzi.Komunikaty.isEmpty());
  }

  // The log as its lines, UTF-8; a place that cannot be written is told by name and holds nothing.
  void theLogIsSavedWholeOrNotAtAll() {
    Wczytaj("iris");
    QTest::mouseClick(t->Znajdz<QPushButton>("Button2"), Qt::LeftButton);
    const QStringList linie = LinieLogu();
    QVERIFY(linie.contains("Liczba obiektów przetworzonych: 50"));
    // Makes sure the log is long enough for the comparison with the saved file to mean something.
    QVERIFY(linie.size() > 100);

    // Saving from the menu clicks no button, so Zapisz() cannot be used; the order is the same,
    // with the answer first, then the command, then the wait.
    t->Odpowiedzi.OdpowiedzDialogu(t->Sciezka("log.txt"));
    t->WybierzZMenu("ZapiszLog1");
    QTRY_VERIFY(t->Odpowiedzi.WszystkoUzyte() && !QApplication::activeModalWidget());
    QCOMPARE(t->Odpowiedzi.PropozycjeDialogu.last(), t->Sciezka("log.txt"));
    // Every line ends in a line feed, the last one included, and the comparison is made byte for
    // byte.
    QCOMPARE(Tresc(t->Sciezka("log.txt")), (linie.join('\n') + '\n').toUtf8());
    QVERIFY(t->Odpowiedzi.Komunikaty.isEmpty());

    // A device is written where it is and stays a device. The dialog adds the suffix to a name without
    // one: the device is reached by a link. Each file there is replaced after the dialog's question.
    const QString nic = t->Sciezka("nic.txt");
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), nic));
    t->Odpowiedzi.OdpowiedzDialogu(nic);
    t->WybierzZMenu("ZapiszLog1");
    QTRY_VERIFY(t->Odpowiedzi.WszystkoUzyte() && !QApplication::activeModalWidget());
    // The name exists already, so this one message is the question whether to replace it.
    QCOMPARE(t->Odpowiedzi.Komunikaty.size(), 1);
    // Saving by putting a new file in the name's place would have removed the link or the device
    // behind it. The link is checked here, and its target below must still be a character device.
    QVERIFY(QFileInfo(nic).isSymLink());
    struct stat urzadzenie {};
    QVERIFY(::stat("/dev/null", &urzadzenie) == 0 && S_ISCHR(urzadzenie.st_mode));
    // A file the user keeps to himself stays so.
    QVERIFY(QFile::setPermissions(t->Sciezka("log.txt"), QFile::ReadOwner | QFile::WriteOwner));
    t->Odpowiedzi.OdpowiedzDialogu(t->Sciezka("log.txt"));
    t->WybierzZMenu("ZapiszLog1");
    QTRY_VERIFY(t->Odpowiedzi.WszystkoUzyte() && !QApplication::activeModalWidget());
    QCOMPARE(t->Odpowiedzi.Komunikaty.size(), 2);
    // Both messages so far have to be questions about replacing a file; an error text would
    // contain these words.
    for (const QString& pytanie : t->Odpowiedzi.Komunikaty)
      QVERIFY2(!pytanie.contains(QStringLiteral("nie można")), qPrintable(pytanie));
    // Qt reports the current user's rights besides the owner's, and here both are the same user,
    // so the two pairs of flags together describe a file that only its owner may read and write.
    QCOMPARE(QFile::permissions(t->Sciezka("log.txt")),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

    // /proc takes no new files, not even from root.
    const QString nieDoZapisu = QStringLiteral("/proc/knn-log.txt");
    t->Odpowiedzi.OdpowiedzDialogu(nieDoZapisu);
    t->WybierzZMenu("ZapiszLog1");
    QTRY_VERIFY(t->Odpowiedzi.WszystkoUzyte() && !QApplication::activeModalWidget());
    // One message more, and it is the error: nothing of that name exists, so there is no question
    // about replacing it.
    QCOMPARE(t->Odpowiedzi.Komunikaty.size(), 3);
    QVERIFY2(t->Odpowiedzi.Komunikaty[2].startsWith(nieDoZapisu + ": nie można zapisać pliku ("),
             qPrintable(t->Odpowiedzi.Komunikaty[2]));
    QVERIFY(!QFile::exists(nieDoZapisu));
    // The pattern also covers names that go on after ".txt", so a temporary file left beside the
    // target would be found too.
    QCOMPARE(QDir(QStringLiteral("/proc")).entryList({"knn-log.txt*"}, QDir::Files | QDir::Hidden), QStringList());
    // The window goes on as before.
    QCOMPARE(LinieLogu(), linie);
    QVERIFY(t->Znajdz<QPushButton>("Button2")->isEnabled());
  }
};

// Supplies main() with the application object that widgets need and runs the cases. The class with
// Q_OBJECT is declared in a .cpp file, so moc's output for it has to be included at the end of
// that same file.
QTEST_MAIN(WynikiOknaTest)
#include "WynikiOknaTest.moc"
