#include <sys/stat.h>
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScatterSeries>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QValueAxis>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "Format.h"
#include "LiczbyTekstowe.h"
#include "OknoTestowe.h"
#include "PoleLogu.h"
#include "TLogikaOkna.h"

namespace {

QByteArray Tresc(const QString& plik) {
  QFile f(plik);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The fields of a CSV file's lines; the files here hold no quotes.
QList<QStringList> CzytajCsv(const QString& plik) {
  QList<QStringList> wiersze;
  const QByteArray tresc = Tresc(plik);
  if (!tresc.endsWith('\n')) return wiersze;
  for (const QByteArray& linia : tresc.chopped(1).split('\n')) wiersze.append(QString::fromUtf8(linia).split(','));
  return wiersze;
}

double Liczba(const QString& tekst) {
  const std::optional<double> liczba = CzytajLiczbeRzeczywista(tekst.toStdString());
  if (!liczba) qFatal("not a number with '.': %s", qPrintable(tekst));
  return *liczba;
}

QList<QPointF> Punkty(QChartView* widok, const char* seria) {
  for (QAbstractSeries* s : widok->chart()->series())
    if (s->objectName() == QLatin1String(seria)) return static_cast<QXYSeries*>(s)->points();
  qFatal("no series %s", seria);
}

// Column k of every row, in the view's order.
QStringList Kolumna(const QTableView* tabela, int k, int rola = Qt::DisplayRole) {
  QStringList kolumna;
  const QAbstractItemModel* model = tabela->model();
  for (int w = 0; w < model->rowCount(); ++w) kolumna << model->data(model->index(w, k), rola).toString();
  return kolumna;
}

QStringList Naglowki(const QTableView* tabela) {
  QStringList naglowki;
  for (int k = 0; k < tabela->model()->columnCount(); ++k)
    naglowki << tabela->model()->headerData(k, Qt::Horizontal).toString();
  return naglowki;
}

}  // namespace

class WynikiOknaTest : public QObject {
  Q_OBJECT

  std::optional<OknoTestowe> t;

  void Wczytaj(const char* przyklad) {
    for (const char* nazwa : {"tst.tab", "trn.tab"}) {
      QFile plik(QStringLiteral(KNN_PRZYKLADY "/") + przyklad + "/" + nazwa);
      QVERIFY(plik.open(QIODevice::ReadOnly));
      t->Plik(nazwa, plik.readAll());
    }
    t->Utworz();
    QTest::mouseClick(t->Znajdz<QPushButton>("Button1"), Qt::LeftButton);
  }

  // A right click on the window and a click on the menu item of that name.
  void WybierzZMenu(const char* pozycja) {
    t->Odpowiedzi.KliknijWMenu(QLatin1String(pozycja));
    QContextMenuEvent prawyKlik(QContextMenuEvent::Mouse, QPoint(2, 2), QPoint(2, 2));
    QApplication::sendEvent(t->Znajdz<QLabel>("Label3"), &prawyKlik);
  }

  QWidget* OknoWynikow() { return t->Znajdz<QWidget>("OknoWynikow"); }
  template <typename T>
  T* W(const char* nazwa) {
    T* kontrolka = OknoWynikow()->findChild<T*>(QLatin1String(nazwa));
    if (!kontrolka) qFatal("no control %s in the results window", nazwa);
    return kontrolka;
  }
  QWidget* Strona() { return W<QTabWidget>("Zakladki")->currentWidget(); }

  // Clicks a save button and answers its dialog with the path; done when every dialog and message
  // it brought has been answered.
  void Zapisz(QPushButton* przycisk, const QString& plik) {
    t->Odpowiedzi.OdpowiedzDialogu(plik);
    auto* zakladki = W<QTabWidget>("Zakladki");
    for (int i = 0; i < zakladki->count(); ++i)
      if (zakladki->widget(i)->isAncestorOf(przycisk)) zakladki->setCurrentIndex(i);
    QVERIFY(przycisk->isVisible() && przycisk->isEnabled());
    QTest::mouseClick(przycisk, Qt::LeftButton);
    QTRY_VERIFY(t->Odpowiedzi.WszystkoUzyte() && !QApplication::activeModalWidget());
  }

  QStringList LinieLogu() { return t->Znajdz<PoleLogu>("Log")->Linie(); }

  // The accuracy of the "Optymalne" line, and the line itself.
  QString LiniaWyniku() {
    const QStringList linie = LinieLogu();
    const qsizetype i = linie.indexOf(QStringLiteral("Optymalne:"));
    return i >= 0 && i + 1 < linie.size() ? linie[i + 1] : QString();
  }
  QString Dokladnosc(double wartosc) {
    return QString::fromStdString(FormatujStalo(wartosc, 4, t->Okno().SeparatorDziesietny()));
  }

 private slots:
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
    QCOMPARE(nazwy, (QStringList{"Normalny1", "Wysoki1", "Rzeczywisty1", "", "Importuj1", "Wyniki1", "ZapiszLog1",
                                 "OProgramie1"}));
    QCOMPARE(podpisy, (QStringList{"Normalny", "Wysoki", "Rzeczywisty", "", "Importuj dane...", "Wyniki...",
                                   "Zapisz log...", "O programie"}));
  }

  // Opened before any run: nothing to show or save. The sweep then fills its page and brings it to
  // the front: a point for every K with the accuracy of the log's line, the best K marked.
  void theSweepsChartHoldsEveryKAndMarksTheBest() {
    Wczytaj("wine");
    WybierzZMenu("Wyniki1");
    QVERIFY(OknoWynikow()->isVisible());
    QCOMPARE(OknoWynikow()->windowTitle(), QStringLiteral("Wyniki"));
    QCOMPARE(W<QLabel>("LabelPrzegladu")->text(),
             QStringLiteral("Brak wyników: tu pojawi się wynik analizy po wszystkich sąsiadach."));
    for (const char* przycisk : {"bCsvPrzegladu", "bPngPrzegladu", "bSvgPrzegladu", "bCsvNajlepszych", "bCsvKlas"})
      QVERIFY2(!W<QPushButton>(przycisk)->isEnabled(), przycisk);
    QVERIFY(W<QChartView>("WykresPrzegladu")->chart()->series().isEmpty());

    W<QTabWidget>("Zakladki")->setCurrentIndex(1);
    QTest::mouseClick(t->Znajdz<QPushButton>("Button3"), Qt::LeftButton);
    QCOMPARE(Strona()->objectName(), QStringLiteral("StronaPrzegladu"));

    // "K=<K>   Total accuracy=<accuracy>" for K = 1..32, in order.
    QStringList linieK = LinieLogu();
    linieK.removeIf([](const QString& l) { return !l.startsWith("K="); });
    QCOMPARE(linieK.size(), 32);
    const QList<QPointF> punkty = Punkty(W<QChartView>("WykresPrzegladu"), "SeriaDokladnosci");
    QCOMPARE(punkty.size(), 32);
    for (int i = 0; i < 32; ++i) {
      QCOMPARE(punkty[i].x(), i + 1.0);
      QCOMPARE("K=" + QString::number(i + 1) + "   Total accuracy=" + Dokladnosc(punkty[i].y()), linieK[i]);
    }
    // "Atrybuty=1111111111111    K=<best>   Total accuracy=<best accuracy>"
    const QList<QPointF> najlepsze = Punkty(W<QChartView>("WykresPrzegladu"), "SeriaNajlepszego");
    QCOMPARE(najlepsze.size(), 1);
    QCOMPARE(LiniaWyniku(), "Atrybuty=1111111111111    K=" + QString::number(najlepsze[0].x()) +
                                "   Total accuracy=" + Dokladnosc(najlepsze[0].y()));
    QCOMPARE(najlepsze[0].y(), std::ranges::max(punkty, {}, &QPointF::y).y());
    QCOMPARE(W<QLabel>("LabelPrzegladu")->text(),
             "Atrybuty=1111111111111; K od 1 do 32; najlepsze K=" + QString::number(najlepsze[0].x()) +
                 ", dokładność " + Dokladnosc(najlepsze[0].y()) + ".");
    QVERIFY(t->Odpowiedzi.Komunikaty.isEmpty());
  }

  // The fixed-K search with every mask logged: the table holds the masks whose accuracy is among
  // the ten best logged, ties with the tenth included, best first and the result line's first; the
  // chart the best logged accuracy of every number of attributes.
  void aSearchsTableListsTheBestMasksAndItsChartTheBestOfEachSize() {
    Wczytaj("wine");
    QTest::mouseClick(t->Znajdz<QPushButton>("Button4"), Qt::LeftButton);
    WybierzZMenu("Wyniki1");
    QCOMPARE(Strona()->objectName(), QStringLiteral("StronaKombinacji"));

    // "Atrybuty=<mask>    K=5   Total accuracy=<accuracy>", one per mask.
    std::map<QString, QString> zLogu;  // mask -> accuracy
    std::map<int, QString> najlepszaWedlugLiczby;
    for (const QString& linia : LinieLogu()) {
      if (!linia.startsWith("Atrybuty=") || !linia.contains("    K=5   ")) continue;
      const QString maska = linia.mid(9, 13);
      const QString dokladnosc = linia.section("Total accuracy=", 1);
      zLogu[maska] = dokladnosc;
      QString& wLiczbie = najlepszaWedlugLiczby[static_cast<int>(maska.count('1'))];
      wLiczbie = std::max(wLiczbie, dokladnosc);  // same length, same separator: text order is number order
    }
    QCOMPARE(zLogu.size(), std::size_t{8192});
    QStringList dokladnosci;
    for (const auto& [maska, dokladnosc] : zLogu) dokladnosci << dokladnosc;
    std::ranges::sort(dokladnosci, std::greater<>());
    const QString dziesiata = dokladnosci[9];

    auto* tabela = W<QTableView>("TabelaNajlepszych");
    QCOMPARE(Naglowki(tabela), (QStringList{"Nr", "Maska", "Atrybuty", "Liczba atrybutów", "K", "Dokładność"}));
    const QStringList maski = Kolumna(tabela, 1);
    QVERIFY(maski.size() >= 10);
    QCOMPARE(maski.size(), std::ranges::count_if(dokladnosci, [&](const QString& d) { return d >= dziesiata; }));
    QCOMPARE(LiniaWyniku(), "Atrybuty=" + maski[0] + "   K=5   Total accuracy=" + Kolumna(tabela, 5)[0]);
    for (int w = 0; w < maski.size(); ++w) {
      QCOMPARE(Kolumna(tabela, 0)[w], QString::number(w + 1));
      QCOMPARE(Kolumna(tabela, 5)[w], zLogu.at(maski[w]));
      QCOMPARE(Kolumna(tabela, 4)[w], QStringLiteral("5"));
      QStringList numery;
      for (int a = 0; a < 13; ++a)
        if (maski[w][a] == '1') numery << QString::number(a + 1);
      QCOMPARE(Kolumna(tabela, 2)[w], numery.join(' '));
      QCOMPARE(Kolumna(tabela, 3)[w], QString::number(numery.size()));
      if (w > 0) QVERIFY(Kolumna(tabela, 5)[w] <= Kolumna(tabela, 5)[w - 1]);
    }

    // Sorted by the number of attributes on a click of its header, then back by rank.
    QTest::mouseClick(tabela->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(tabela->horizontalHeader()->sectionViewportPosition(3) + 5, 5));
    const QStringList liczby = Kolumna(tabela, 3);
    QVERIFY(std::ranges::is_sorted(liczby, {}, [](const QString& l) { return l.toInt(); }) ||
            std::ranges::is_sorted(liczby, std::greater<>(), [](const QString& l) { return l.toInt(); }));
    QVERIFY(Kolumna(tabela, 1) != maski);
    tabela->sortByColumn(0, Qt::AscendingOrder);
    QCOMPARE(Kolumna(tabela, 1), maski);

    const QList<QPointF> punkty = Punkty(W<QChartView>("WykresKombinacji"), "SeriaDokladnosci");
    QCOMPARE(punkty.size(), 14);
    for (int a = 0; a <= 13; ++a) {
      QCOMPARE(punkty[a].x(), static_cast<double>(a));
      QCOMPARE(Dokladnosc(punkty[a].y()), najlepszaWedlugLiczby.at(a));
    }
    const QList<QPointF> optymalne = Punkty(W<QChartView>("WykresKombinacji"), "SeriaNajlepszego");
    QCOMPARE(optymalne.size(), 1);
    QCOMPARE(optymalne[0].x(), static_cast<double>(maski[0].count('1')));
    QCOMPARE(Dokladnosc(optymalne[0].y()), Kolumna(tabela, 5)[0]);
    QCOMPARE(W<QLabel>("LabelKombinacji")->text(),
             "Kombinacje atrybutów, K=5: ocenione wszystkie (8192 z 8192). Optymalne: Atrybuty=" + maski[0] +
                 ", K=5, dokładność " + Kolumna(tabela, 5)[0] + ". Tabela: " + QString::number(maski.size()) +
                 " najlepszych kombinacji, od najlepszej (z remisami na ostatnim miejscu).");
  }

  // A stopped run says how far it went; its chart keeps the planned range.
  void aStoppedRunSaysHowFarItWent() {
    t->Utworz();
    TWynikiPrzebiegow& wyniki = t->Okno().Logika().Wyniki;
    wyniki.przeglad = TWynikPrzegladu{"101", {0.5, 0.75, 0.25}, 8, 2, 0.75, true, 1};
    // One worker, two attributes: masks "00", "10", "01" evaluated at K 3 before the stop.
    TNajlepszeKombinacje najlepsze(0, 2, 1, 10);
    for (const TOcenionaKombinacja& ocena : {TOcenionaKombinacja{0, 0, 3, 0.5}, {0, 1, 3, 0.875}, {0, 2, 3, 0.625}})
      najlepsze.Dodaj(ocena);
    najlepsze.Zakoncz();
    wyniki.przeszukanie = TWynikPrzeszukania{false, 3, 2, 3, 4, true, "10", 3, 0.875, std::move(najlepsze), 2};
    wyniki.numer = 2;
    WybierzZMenu("Wyniki1");
    QCOMPARE(Strona()->objectName(), QStringLiteral("StronaKombinacji"));
    QCOMPARE(W<QLabel>("LabelKombinacji")->text(),
             "Kombinacje atrybutów, K=3: przeszukiwanie zatrzymano po 3 z 4 kombinacji. Optymalne: Atrybuty=10, "
             "K=3, dokładność " +
                 Dokladnosc(0.875) +
                 ". Tabela: 3 najlepszych kombinacji, od najlepszej (z remisami na ostatnim miejscu).");
    QCOMPARE(Kolumna(W<QTableView>("TabelaNajlepszych"), 1), (QStringList{"10", "01", "00"}));
    QCOMPARE(Punkty(W<QChartView>("WykresKombinacji"), "SeriaDokladnosci"), (QList<QPointF>{{0, 0.5}, {1, 0.875}}));
    QCOMPARE(W<QLabel>("LabelPrzegladu")->text(), "Atrybuty=101; K od 1 do 8; najlepsze K=2, dokładność " +
                                                      Dokladnosc(0.75) + ". Analizę zatrzymano po K=3 z 8.");
    QCOMPARE(Punkty(W<QChartView>("WykresPrzegladu"), "SeriaDokladnosci"),
             (QList<QPointF>{{1, 0.5}, {2, 0.75}, {3, 0.25}}));
    const auto* osK = static_cast<QValueAxis*>(W<QChartView>("WykresPrzegladu")->chart()->axes(Qt::Horizontal)[0]);
    QVERIFY(osK->min() <= 1 && osK->max() >= 8);
  }

  // Counted from the log's line for every object: its stated class and the one it was given.
  void aSingleRunShowsItsClassesAndConfusionMatrix() {
    Wczytaj("iris");
    WybierzZMenu("Wyniki1");
    t->Znajdz<QLineEdit>("eK")->setText("1");
    t->Znajdz<QListWidget>("lAtrybuty")->item(0)->setCheckState(Qt::Unchecked);
    t->Znajdz<QListWidget>("lAtrybuty")->item(1)->setCheckState(Qt::Unchecked);
    QTest::mouseClick(t->Znajdz<QPushButton>("Button2"), Qt::LeftButton);
    QCOMPARE(Strona()->objectName(), QStringLiteral("StronaPojedynczego"));

    // "   Sklasyfikowano do klasy: <given> (Poprawna: <stated>)"
    int macierz[3][3] = {};
    int obiekty = 0;
    for (const QString& linia : LinieLogu()) {
      if (!linia.startsWith("   Sklasyfikowano do klasy: ")) continue;
      const int dana = linia.section(' ', 6, 6).toInt();
      const int podana = linia.section(' ', 8, 8).chopped(1).toInt();
      QVERIFY(dana >= 1 && dana <= 3 && podana >= 1 && podana <= 3);
      ++macierz[podana - 1][dana - 1];
      ++obiekty;
    }
    QCOMPARE(obiekty, 50);

    auto* pomylki = W<QTableView>("TabelaPomylek");
    QCOMPARE(Naglowki(pomylki), (QStringList{"Klasa podana", "1", "2", "3"}));
    QCOMPARE(pomylki->model()->rowCount(), 3);
    int poprawne = 0;
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(Kolumna(pomylki, 0)[i], QString::number(i + 1));
      for (int j = 0; j < 3; ++j) QCOMPARE(Kolumna(pomylki, j + 1)[i].toInt(), macierz[i][j]);
      poprawne += macierz[i][i];
    }

    auto* klasy = W<QTableView>("TabelaKlas");
    QCOMPARE(Naglowki(klasy), (QStringList{"Klasa", "Obiekty", "Poprawne", "Dokładność"}));
    QCOMPARE(klasy->model()->rowCount(), 3);
    for (int i = 0; i < 3; ++i) {
      const int wKlasie = macierz[i][0] + macierz[i][1] + macierz[i][2];
      QCOMPARE(Kolumna(klasy, 0)[i], QString::number(i + 1));
      QCOMPARE(Kolumna(klasy, 1)[i].toInt(), wKlasie);
      QCOMPARE(Kolumna(klasy, 2)[i].toInt(), macierz[i][i]);
      QCOMPARE(Kolumna(klasy, 3)[i], Dokladnosc(static_cast<double>(macierz[i][i]) / wKlasie));
    }
    const QString dokladnosc = Dokladnosc(poprawne / 50.0);
    QVERIFY(LinieLogu().contains("Total accuracy=" + dokladnosc));
    QCOMPARE(W<QLabel>("LabelPojedynczego")->text(), "Atrybuty=0011, K=1: dokładność " + dokladnosc + ", poprawnie " +
                                                         QString::number(poprawne) + " z 50 obiektów testowych.");
  }

  // Test labels that are no class of the training set get the matrix's last row.
  void labelsOutsideTheClassesHaveARowOfTheirOwn() {
    t->Plik("tst.tab", "0 1\n1 1\n5 2\n6 2\n");
    t->Plik("trn.tab", "0 1\n5 2\n6 7\n1 0\n0 1\n");
    t->Utworz();
    QTest::mouseClick(t->Znajdz<QPushButton>("Button1"), Qt::LeftButton);
    t->Znajdz<QLineEdit>("eK")->setText("1");
    QTest::mouseClick(t->Znajdz<QPushButton>("Button2"), Qt::LeftButton);
    QVERIFY(t->Odpowiedzi.Komunikaty.isEmpty());
    WybierzZMenu("Wyniki1");
    auto* pomylki = W<QTableView>("TabelaPomylek");
    QCOMPARE(Kolumna(pomylki, 0), (QStringList{"1", "2", "spoza 1..2"}));
    QCOMPARE(Kolumna(pomylki, 1), (QStringList{"2", "0", "1"}));
    QCOMPARE(Kolumna(pomylki, 2), (QStringList{"0", "1", "1"}));
    QVERIFY(W<QLabel>("LabelPojedynczego")
                ->text()
                .endsWith(" Ostatni wiersz macierzy liczy obiekty testowe z etykietą spoza klas 1..2."));
  }

  // Open, the window follows every run and shows the newest in front; closed, it is left alone and
  // shows what is new when it is opened again.
  void theWindowFollowsTheRunsWhileItIsOpen() {
    Wczytaj("iris");
    WybierzZMenu("Wyniki1");
    QTest::mouseClick(t->Znajdz<QPushButton>("Button3"), Qt::LeftButton);
    QCOMPARE(Strona()->objectName(), QStringLiteral("StronaPrzegladu"));
    QTest::mouseClick(t->Znajdz<QPushButton>("Button2"), Qt::LeftButton);
    QCOMPARE(Strona()->objectName(), QStringLiteral("StronaPojedynczego"));
    QVERIFY(W<QPushButton>("bCsvPrzegladu")->isEnabled());

    OknoWynikow()->close();
    t->Znajdz<QCheckBox>("cbLoguj")->setChecked(false);
    QTest::mouseClick(t->Znajdz<QPushButton>("Button5"), Qt::LeftButton);
    QVERIFY(!OknoWynikow()->isVisible());
    QVERIFY(!W<QPushButton>("bCsvNajlepszych")->isEnabled());
    QCOMPARE(W<QTableView>("TabelaNajlepszych")->model()->rowCount(), 0);
    WybierzZMenu("Wyniki1");
    QVERIFY(OknoWynikow()->isVisible());
    QCOMPARE(Strona()->objectName(), QStringLiteral("StronaKombinacji"));
    QCOMPARE(Kolumna(W<QTableView>("TabelaNajlepszych"), 1)[0], LiniaWyniku().section(' ', 0, 0).mid(9));
    QVERIFY(W<QLabel>("LabelKombinacji")
                ->text()
                .startsWith("Kombinacje atrybutów, każde K: ocenione wszystkie (16 z 16)."));
    QVERIFY(t->Odpowiedzi.Komunikaty.isEmpty());
  }

  // Tables as CSV with '.' whatever the locale, charts as PNG and SVG; the dialog offers a name.
  void everyViewIsSaved() {
    Wczytaj("wine");
    QTest::mouseClick(t->Znajdz<QPushButton>("Button3"), Qt::LeftButton);
    QTest::mouseClick(t->Znajdz<QPushButton>("Button5"), Qt::LeftButton);
    QTest::mouseClick(t->Znajdz<QPushButton>("Button2"), Qt::LeftButton);
    WybierzZMenu("Wyniki1");
    const TWynikiPrzebiegow& wyniki = t->Okno().Logika().Wyniki;

    Zapisz(W<QPushButton>("bCsvPrzegladu"), t->Sciezka("k.csv"));

    if (QTest::currentTestFailed()) return;
    QCOMPARE(t->Odpowiedzi.PropozycjeDialogu.last(), t->Sciezka("analiza-k.csv"));
    const QList<QStringList> k = CzytajCsv(t->Sciezka("k.csv"));
    QCOMPARE(k.size(), 33);
    QCOMPARE(k[0], (QStringList{"K", "Dokładność"}));
    for (int i = 1; i <= 32; ++i) {
      QCOMPARE(k[i][0], QString::number(i));
      QCOMPARE(Liczba(k[i][1]), wyniki.przeglad->dokladnosci[i - 1]);  // exact, read back
    }

    // The table as sorted in its view; the dialog's name gets its suffix.
    W<QTableView>("TabelaNajlepszych")->sortByColumn(3, Qt::AscendingOrder);
    Zapisz(W<QPushButton>("bCsvNajlepszych"), t->Sciezka("najlepsze"));
    if (QTest::currentTestFailed()) return;
    const QList<QStringList> najlepsze = CzytajCsv(t->Sciezka("najlepsze.csv"));
    const auto lista = wyniki.przeszukanie->najlepsze.Lista();
    QCOMPARE(najlepsze.size(), static_cast<qsizetype>(lista.size()) + 1);
    QCOMPARE(najlepsze[0], (QStringList{"Nr", "Maska", "Atrybuty", "Liczba atrybutów", "K", "Dokładność"}));
    for (int w = 1; w < najlepsze.size(); ++w) {
      const TOcenionaKombinacja& ocena = lista.at(najlepsze[w][0].toInt() - 1);
      QCOMPARE(najlepsze[w][1], QString::fromStdString(wyniki.przeszukanie->najlepsze.Maska(ocena)));
      QCOMPARE(najlepsze[w][4], QString::number(ocena.K));
      QCOMPARE(Liczba(najlepsze[w][5]), ocena.dokladnosc);
      if (w > 1) QVERIFY(najlepsze[w][3].toInt() >= najlepsze[w - 1][3].toInt());
    }

    Zapisz(W<QPushButton>("bCsvKlas"), t->Sciezka("klasy.csv"));

    if (QTest::currentTestFailed()) return;
    const QList<QStringList> klasy = CzytajCsv(t->Sciezka("klasy.csv"));
    QCOMPARE(klasy.size(), 4);
    QCOMPARE(klasy[0], (QStringList{"Klasa", "Obiekty", "Poprawne", "Dokładność"}));
    for (int i = 1; i <= 3; ++i) QCOMPARE(Liczba(klasy[i][3]), klasy[i][2].toDouble() / klasy[i][1].toDouble());
    Zapisz(W<QPushButton>("bCsvPomylek"), t->Sciezka("pomylki.csv"));
    if (QTest::currentTestFailed()) return;
    const QList<QStringList> pomylki = CzytajCsv(t->Sciezka("pomylki.csv"));
    QCOMPARE(pomylki.size(), 4);
    QCOMPARE(pomylki[0], (QStringList{"Klasa podana", "1", "2", "3"}));
    int suma = 0;
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) suma += pomylki[i][j].toInt();
    QCOMPARE(suma, 59);

    for (const char* przycisk : {"bPngPrzegladu", "bPngKombinacji"}) {
      const QString plik = t->Sciezka(QLatin1String(przycisk) + ".png");
      Zapisz(W<QPushButton>(przycisk), plik);
      if (QTest::currentTestFailed()) return;
      QImage obraz;
      QVERIFY2(obraz.load(plik, "PNG"), przycisk);
      QCOMPARE(obraz.size(),
               W<QChartView>(przycisk == std::string("bPngPrzegladu") ? "WykresPrzegladu" : "WykresKombinacji")
                   ->grab()
                   .size());
    }
    for (const char* przycisk : {"bSvgPrzegladu", "bSvgKombinacji"}) {
      const QString plik = t->Sciezka(QLatin1String(przycisk) + ".svg");
      Zapisz(W<QPushButton>(przycisk), plik);
      if (QTest::currentTestFailed()) return;
      QSvgRenderer rysunek(plik);
      QVERIFY2(rysunek.isValid(), przycisk);
      // The texts are there as text: the axis title and the legend's accuracy.
      QVERIFY(Tresc(plik).contains("Dokładność"));
    }
    QVERIFY(Tresc(t->Sciezka("bSvgKombinacji.svg")).contains(Dokladnosc(wyniki.przeszukanie->najlepsza).toUtf8()));
    QVERIFY(t->Odpowiedzi.Komunikaty.isEmpty());
  }

  // The log as its lines, UTF-8; a place that cannot be written is told by name and holds nothing.
  void theLogIsSavedWholeOrNotAtAll() {
    Wczytaj("iris");
    QTest::mouseClick(t->Znajdz<QPushButton>("Button2"), Qt::LeftButton);
    const QStringList linie = LinieLogu();
    QVERIFY(linie.contains("Liczba obiektów przetworzonych: 50"));
    QVERIFY(linie.size() > 100);

    t->Odpowiedzi.OdpowiedzDialogu(t->Sciezka("log.txt"));
    WybierzZMenu("ZapiszLog1");
    QTRY_VERIFY(t->Odpowiedzi.WszystkoUzyte() && !QApplication::activeModalWidget());
    QCOMPARE(t->Odpowiedzi.PropozycjeDialogu.last(), t->Sciezka("log.txt"));
    QCOMPARE(Tresc(t->Sciezka("log.txt")), (linie.join('\n') + '\n').toUtf8());
    QVERIFY(t->Odpowiedzi.Komunikaty.isEmpty());

    // A device is written where it is and stays a device. The dialog adds the suffix to a name without
    // one: the device is reached by a link. Each file there is replaced after the dialog's question.
    const QString nic = t->Sciezka("nic.txt");
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), nic));
    t->Odpowiedzi.OdpowiedzDialogu(nic);
    WybierzZMenu("ZapiszLog1");
    QTRY_VERIFY(t->Odpowiedzi.WszystkoUzyte() && !QApplication::activeModalWidget());
    QCOMPARE(t->Odpowiedzi.Komunikaty.size(), 1);
    QVERIFY(QFileInfo(nic).isSymLink());
    struct stat urzadzenie {};
    QVERIFY(::stat("/dev/null", &urzadzenie) == 0 && S_ISCHR(urzadzenie.st_mode));
    // A file the user keeps to himself stays so.
    QVERIFY(QFile::setPermissions(t->Sciezka("log.txt"), QFile::ReadOwner | QFile::WriteOwner));
    t->Odpowiedzi.OdpowiedzDialogu(t->Sciezka("log.txt"));
    WybierzZMenu("ZapiszLog1");
    QTRY_VERIFY(t->Odpowiedzi.WszystkoUzyte() && !QApplication::activeModalWidget());
    QCOMPARE(t->Odpowiedzi.Komunikaty.size(), 2);
    for (const QString& pytanie : t->Odpowiedzi.Komunikaty)
      QVERIFY2(!pytanie.contains(QStringLiteral("nie można")), qPrintable(pytanie));
    QCOMPARE(QFile::permissions(t->Sciezka("log.txt")),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

    // /proc takes no new files, not even from root.
    const QString nieDoZapisu = QStringLiteral("/proc/knn-log.txt");
    t->Odpowiedzi.OdpowiedzDialogu(nieDoZapisu);
    WybierzZMenu("ZapiszLog1");
    QTRY_VERIFY(t->Odpowiedzi.WszystkoUzyte() && !QApplication::activeModalWidget());
    QCOMPARE(t->Odpowiedzi.Komunikaty.size(), 3);
    QVERIFY2(t->Odpowiedzi.Komunikaty[2].startsWith(nieDoZapisu + ": nie można zapisać pliku ("),
             qPrintable(t->Odpowiedzi.Komunikaty[2]));
    QVERIFY(!QFile::exists(nieDoZapisu));
    QCOMPARE(QDir(QStringLiteral("/proc")).entryList({"knn-log.txt*"}, QDir::Files | QDir::Hidden), QStringList());
    // The window goes on as before.
    QCOMPARE(LinieLogu(), linie);
    QVERIFY(t->Znajdz<QPushButton>("Button2")->isEnabled());
  }
};

QTEST_MAIN(WynikiOknaTest)
#include "WynikiOknaTest.moc"
