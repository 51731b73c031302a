// "Walidacja krzyżowa...": its dialog through every run kind against knn-batch --cv on the same settings,
// a stop half-way, failures, and the window left as it was.
#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <optional>
#include <string>

#include "Format.h"
#include "OknoTestowe.h"
#include "PoleLogu.h"
#include "ProcesTestowy.h"
#include "TLogikaOkna.h"
#include "TOknoWalidacji.h"

namespace {

// What the controls a run takes from the user read: a run locks them all, then gives them back.
const char* const KontrolkiPrzebiegu[] = {"eK",      "lAtrybuty", "cbOdleglosci", "Button1",      "Button2", "Button3",
                                          "Button4", "Button5",   "SpeedButton1", "SpeedButton2", "tbWatki"};

}  // namespace

// Each slot drives the validation dialog by real clicks and then reads the outcome from three
// places: the stored results in Logika().Wyniki, the dialog's own labels and the results window. A
// failed QVERIFY or QCOMPARE returns only from the function it stands in, so a slot goes on after
// a helper has failed unless it asks QTest::currentTestFailed().
class WalidacjaOknaTest : public QObject {
  Q_OBJECT

  std::optional<OknoTestowe> t;

  void Wczytaj(const char* przyklad) { QVERIFY(t->WczytajPrzyklad(QStringLiteral(KNN_PRZYKLADY "/") + przyklad)); }

  // The dialog, opened from the menu.
  TOknoWalidacji* Dialog() {
    t->WybierzZMenu("Walidacja1");
    TOknoWalidacji* dialog = nullptr;
    // QTRY_VERIFY holds a bare return, which a function returning a pointer cannot contain; the
    // lambda called on the spot gives it a void function to leave. The search is repeated at each
    // poll, since the dialog may not exist yet at the first one. After a timeout the pointer may
    // still be null, so callers check it.
    [&] { QTRY_VERIFY((dialog = t->Okno().findChild<TOknoWalidacji*>("OknoWalidacji")) && dialog->isVisible()); }();
    return dialog;
  }
  // The search goes through all descendants of the given root, by type and object name. A missing
  // control ends the whole test program through qFatal rather than failing one slot, so callers
  // use the result without a null check.
  template <typename T>
  static T* W(QWidget* okno, const char* nazwa) {
    T* kontrolka = okno->findChild<T*>(QLatin1String(nazwa));
    if (!kontrolka) qFatal("no control %s", nazwa);
    return kontrolka;
  }

  // The folds and the run as the user sets them; then Uruchom, which returns when the run has ended.
  void Uruchom(TOknoWalidacji* dialog, const char* przebieg, int czesci, int ziarno) {
    // Zero folds stand for leave-one-out. Neither spin box is touched then, so ziarno does not
    // reach the dialog.
    if (czesci == 0) {
      W<QRadioButton>(dialog, "rbPoJednym")->click();
    } else {
      W<QRadioButton>(dialog, "rbCzesci")->click();
      W<QSpinBox>(dialog, "spCzesci")->setValue(czesci);
      W<QSpinBox>(dialog, "spZiarno")->setValue(ziarno);
    }
    W<QRadioButton>(dialog, przebieg)->click();
    // A click on a disabled button does nothing, and the slot would then compare results of a run
    // that never started.
    QVERIFY(W<QPushButton>(dialog, "bUruchom")->isEnabled());
    // The click is delivered synchronously, so the run's handler executes inside this call. The
    // valueChanged lambdas connected by the stop and close tests therefore fire before it returns.
    QTest::mouseClick(W<QPushButton>(dialog, "bUruchom"), Qt::LeftButton);
  }

  // knn-batch --cv on the window's files and settings, its json document.
  QJsonObject Wsad(const char* tryb, int czesci, int ziarno, const char* maska, const char* K, const char* odleglosc) {
    TUruchomienie u;
    u.argumenty = {KNN_BATCH,
                   t->Sciezka("tst.tab").toStdString(),
                   t->Sciezka("trn.tab").toStdString(),
                   "--run",
                   tryb,
                   "--cv",
                   czesci == 0 ? "loo" : std::to_string(czesci),
                   "--seed",
                   std::to_string(ziarno),
                   "--mask",
                   maska,
                   "--k",
                   K,
                   "--distance",
                   odleglosc,
                   "--threads",
                   "2",
                   "--no-log",
                   "--format",
                   "json"};
    // The qualified name is needed: inside the class, plain Uruchom finds the member that drives
    // the dialog and hides the function that starts a process.
    const TWynikProcesu wynik = ::Uruchom(u);
    // A failing program only leaves a warning here. Output that is not JSON parses to an empty
    // object, which the caller rejects with its isEmpty() check.
    if (wynik.kod != 0) qWarning("knn-batch: %s", wynik.bledy.c_str());
    return QJsonDocument::fromJson(QByteArray::fromStdString(wynik.wyjscie)).object();
  }

  // Compares fold by fold in order, so the same objects split into differently numbered folds
  // would fail. The size check comes first because it keeps the indexing below within trafienia.
  static void PorownajCzesci(const TWynikWalidacji& wynik, const QJsonObject& walidacja) {
    const QJsonArray czesci = walidacja["per_fold"].toArray();
    QCOMPARE(wynik.trafienia.size(), static_cast<std::size_t>(czesci.size()));
    for (qsizetype f = 0; f < czesci.size(); ++f) {
      QCOMPARE(wynik.trafienia[static_cast<std::size_t>(f)], czesci[f]["correct"].toInt());
      QCOMPARE(wynik.obiekty[static_cast<std::size_t>(f)], czesci[f]["objects"].toInt());
    }
    // QCOMPARE takes doubles as equal within a tiny relative tolerance, so the digits lost in the
    // JSON text do not matter.
    QCOMPARE(wynik.Dokladnosc(), walidacja["accuracy"].toDouble());
    QCOMPARE(wynik.Srednia(), walidacja["mean"].toDouble());
    QCOMPARE(wynik.Odchylenie(), walidacja["std"].toDouble());
  }

  // Four decimals with the window's own decimal separator, so that comparisons with displayed text
  // hold whether that is a comma or a point.
  QString Dokladnosc(double wartosc) {
    return QString::fromStdString(FormatujStalo(wartosc, 4, t->Okno().SeparatorDziesietny()));
  }
  QStringList LinieLogu() { return t->Znajdz<PoleLogu>("Log")->Linie(); }
  QString Status() { return t->Znajdz<QStatusBar>("StatusBar")->findChild<QLabel*>()->text(); }

 private slots:
  // Runs before each slot and also before each row of a data-driven one, so no row sees the
  // results or settings left by the row before.
  void init() { t.emplace(); }
  void cleanup() { t.reset(); }

  // Below "Wyniki...", and only while the data are loaded and nothing runs.
  void theItemComesBesideTheResultsWhenThereAreData() {
    t->Utworz();
    QStringList nazwy;
    for (const QAction* a : t->Znajdz<QMenu>("PopupMenu1")->actions()) nazwy << a->objectName();
    // Positions 4, 5 and 6 counted from zero. Separators are actions too and take up positions, so
    // an entry added higher in the menu shifts these numbers.
    QCOMPARE(nazwy.mid(4, 3), (QStringList{"Importuj1", "Wyniki1", "Walidacja1"}));
    QCOMPARE(t->Znajdz<QAction>("Walidacja1")->text(), QStringLiteral("Walidacja krzyżowa..."));
    t->WybierzZMenu("");
    // Runs the event loop until the prepared answers are used and no popup is open, so the item's
    // state is read after the menu has come and gone.
    QTRY_VERIFY(t->Odpowiedzi.WszystkoUzyte() && !QApplication::activePopupWidget());
    QVERIFY(!t->Znajdz<QAction>("Walidacja1")->isEnabled());
  }

  // Every run kind, each with other folds, measure, K and attributes, against knn-batch --cv: the same
  // folds, the same choice, the same cross-validated and held-out figures, and the pages show them.
  // The main window's log, status and K field stay as they were.
  void everyRunKindAgreesWithKnnBatch_data() {
    // Column names and types must match the QFETCH lines, and each row gives its values in this
    // order. odleglosc is an index in cbOdleglosci: 0 goes to knn-batch as kartezjanska, 1 as
    // miejska.
    QTest::addColumn<QString>("przebieg");
    QTest::addColumn<QString>("tryb");
    QTest::addColumn<int>("czesci");  // 0: leave-one-out
    QTest::addColumn<int>("ziarno");
    QTest::addColumn<int>("odleglosc");
    QTest::addColumn<QString>("K");
    QTest::addColumn<bool>("bezPierwszego");
    // Traced: five folds with seed 3, measure 0, K 3 and the first attribute unchecked, so both
    // sides work with mask 0111.
    QTest::newRow("single, 5 folds") << "rbPojedynczy"
                                     << "single" << 5 << 3 << 0 << "3" << true;
    QTest::newRow("sweep, leave-one-out") << "rbPrzeglad"
                                          << "sweep" << 0 << 1 << 1 << "5" << false;
    QTest::newRow("subsets, 10 folds") << "rbKombinacje"
                                       << "subsets" << 10 << 2 << 0 << "40" << false;
    QTest::newRow("subsets-all-k, 2 folds") << "rbKombinacjeWszystkieK"
                                            << "subsets-all-k" << 2 << 7 << 1 << "5" << false;
  }
  void everyRunKindAgreesWithKnnBatch() {
    QFETCH(QString, przebieg);
    QFETCH(QString, tryb);
    QFETCH(int, czesci);
    QFETCH(int, ziarno);
    QFETCH(int, odleglosc);
    QFETCH(QString, K);
    QFETCH(bool, bezPierwszego);
    Wczytaj("iris");
    t->Znajdz<QLineEdit>("eK")->setText(K);
    t->Znajdz<QComboBox>("cbOdleglosci")->setCurrentIndex(odleglosc);
    if (bezPierwszego) t->Znajdz<QListWidget>("lAtrybuty")->item(0)->setCheckState(Qt::Unchecked);
    // One character per attribute in list order. With item 0 unchecked the mask is 0111 and the
    // dialog lists attributes 2 3 4.
    const QString maska = bezPierwszego ? "0111" : "1111";
    QTest::mouseClick(t->Znajdz<QPushButton>("Button2"), Qt::LeftButton);  // a log and a status to keep
    // Taken after the single run and before the dialog opens, so any line or status the validation
    // wrote to the main window would show up as a difference at the end.
    const QStringList log = LinieLogu();
    const QString status = Status();
    const QString poleK = t->Znajdz<QLineEdit>("eK")->text();  // as that run wrote it back

    TOknoWalidacji* dialog = Dialog();
    QVERIFY(dialog);
    QCOMPARE(W<QLabel>(dialog, "lAtrybutyWalidacji")->text(),
             maska + " (" + (bezPierwszego ? "2 3 4" : "1 2 3 4") + ")");
    QCOMPARE(W<QLabel>(dialog, "lOdleglosc")->text(), odleglosc == 0 ? "Kartezjańska" : "Miejska");
    // This slot never moves tbWatki, and Wsad passes the same count with --threads.
    QCOMPARE(W<QLabel>(dialog, "lWatki")->text(), QStringLiteral("2"));
    QCOMPARE(W<QLabel>(dialog, "lPlikTreningowy")->text(), QDir::currentPath() + "/tst.tab");
    Uruchom(dialog, przebieg.toLatin1().constData(), czesci, ziarno);
    if (QTest::currentTestFailed()) return;
    QVERIFY2(t->Odpowiedzi.Komunikaty.isEmpty(), qPrintable(t->Odpowiedzi.Komunikaty.join('\n')));
    // The start of this label tells how a run ended: this one for a full run, "Zatrzymano po: "
    // after a stop, "Przerwano przez błąd po: " after a failure.
    QVERIFY(W<QLabel>(dialog, "lPostep")->text().startsWith("Gotowe po: "));
    const QJsonObject wsad = Wsad(tryb.toLatin1().constData(), czesci, ziarno, maska.toLatin1().constData(),
                                  K.toLatin1().constData(), odleglosc == 0 ? "kartezjanska" : "miejska");
    QVERIFY(!wsad.isEmpty());
    const TWynikiPrzebiegow& wyniki = t->Okno().Logika().Wyniki;
    auto* oknoWynikow = t->Znajdz<QWidget>("OknoWynikow");
    QVERIFY(oknoWynikow->isVisible());

    if (tryb == "single") {
      // The Button2 click has already stored a plain single run here, so a filled pojedynczy
      // proves nothing by itself. Only walidacja shows that the dialog's run replaced it.
      QVERIFY(wyniki.pojedynczy && wyniki.pojedynczy->walidacja);
      QCOMPARE(wyniki.pojedynczy->dokladnosc, wsad["result"]["accuracy"].toDouble());
      QCOMPARE(wyniki.pojedynczy->K, wsad["validation"]["k"].toInt());
      PorownajCzesci(wyniki.pojedynczy->walidacja->wybranego, wsad["validation"].toObject());
      QVERIFY(W<QLabel>(oknoWynikow, "LabelPojedynczego")
                  ->text()
                  .contains("dokładność walidacji " + Dokladnosc(wsad["validation"]["accuracy"].toDouble())));
    } else if (tryb == "sweep") {
      QVERIFY(wyniki.przeglad && wyniki.przeglad->walidacja);
      const QJsonArray poK = wsad["per_k"].toArray();
      QCOMPARE(wyniki.przeglad->dokladnosci.size(), static_cast<std::size_t>(poK.size()));
      for (qsizetype i = 0; i < poK.size(); ++i)
        QCOMPARE(wyniki.przeglad->dokladnosci[static_cast<std::size_t>(i)], poK[i]["accuracy"].toDouble());
      QCOMPARE(wyniki.przeglad->najlepszeK, wsad["result"]["k"].toInt());
      QCOMPARE(wyniki.przeglad->walidacja->naTestowym, wsad["held_out"]["accuracy"].toDouble());
      PorownajCzesci(wyniki.przeglad->walidacja->wybranego, wsad["validation"].toObject());
      // The chart: the mean of the folds of every K, the held-out accuracy at the chosen K.
      auto* wykres = W<QChartView>(oknoWynikow, "WykresPrzegladu");
      for (QAbstractSeries* seria : wykres->chart()->series()) {
        // value(0) yields a default point when the series is empty, so an empty series fails the
        // comparison instead of reading out of range. The point is K across and the held-out
        // accuracy up.
        if (seria->objectName() == "SeriaNajlepszego")
          QCOMPARE(static_cast<QScatterSeries*>(seria)->points().value(0),
                   QPointF(wyniki.przeglad->najlepszeK, wsad["held_out"]["accuracy"].toDouble()));
        if (seria->objectName() == "SeriaDokladnosci")
          QCOMPARE(static_cast<QXYSeries*>(seria)->points().size(), poK.size());
      }
      QCOMPARE(W<QTableView>(oknoWynikow, "TabelaPrzegladu")->model()->rowCount(), poK.size());
    } else {
      // Both subset searches share this branch; the flag picks the stored result and the page of
      // the results window.
      const bool wszystkieK = tryb == "subsets-all-k";
      const auto& wynik = wyniki.Przeszukanie(wszystkieK);
      QVERIFY(wynik && wynik->walidacja);
      const QJsonArray najlepsze = wsad["top"].toArray();
      const QJsonArray naTestowym = wsad["held_out_top"].toArray();
      const auto lista = wynik->najlepsze.Lista();
      QCOMPARE(static_cast<qsizetype>(lista.size()), najlepsze.size());
      // The held-out scores run parallel to the list of best masks: entry i belongs to lista[i].
      // The equal sizes checked here make the indexing in the loop valid.
      QCOMPARE(wynik->walidacja->naTestowymNajlepszych.size(), lista.size());
      // Looked up below the page of this run kind, so a table of the same name on the other page
      // cannot be taken for it.
      auto* tabela = W<QTableView>(
          W<QWidget>(oknoWynikow, wszystkieK ? "StronaKombinacjiWszystkieK" : "StronaKombinacji"), "TabelaNajlepszych");
      // Position matters as well as content: entries with equal accuracy must come in the same
      // order as in knn-batch.
      for (std::size_t i = 0; i < lista.size(); ++i) {
        const auto j = static_cast<qsizetype>(i);
        QCOMPARE(QString::fromStdString(wynik->najlepsze.Maska(lista[i])), najlepsze[j]["mask"].toString());
        QCOMPARE(lista[i].K, najlepsze[j]["k"].toInt());
        QCOMPARE(lista[i].dokladnosc, najlepsze[j]["accuracy"].toDouble());
        QCOMPARE(wynik->walidacja->naTestowymNajlepszych[i], naTestowym[j]["held_out"].toDouble());
        // Column 7, the eighth, shows the held-out accuracy as formatted text, hence the
        // comparison with a string rather than a number.
        QCOMPARE(tabela->model()->data(tabela->model()->index(static_cast<int>(i), 7)).toString(),
                 Dokladnosc(naTestowym[j]["held_out"].toDouble()));
      }
      QCOMPARE(wynik->walidacja->naTestowym, wsad["held_out"]["accuracy"].toDouble());
      PorownajCzesci(wynik->walidacja->wybranego, wsad["validation"].toObject());
    }
    // Nothing of it in the main window.
    QCOMPARE(LinieLogu(), log);
    QCOMPARE(Status(), status);
    QCOMPARE(t->Znajdz<QLineEdit>("eK")->text(), poleK);
    for (const char* nazwa : KontrolkiPrzebiegu) QVERIFY2(t->Znajdz<QWidget>(nazwa)->isEnabled(), nazwa);
  }

  // A Stop in the middle of a cross-validated search: the controls were taken while it ran and come
  // back, and the masks done are the result, with their held-out scores.
  void aStopHalfWayKeepsTheWorkDone() {
    Wczytaj("wine");
    TOknoWalidacji* dialog = Dialog();
    QVERIFY(dialog);
    auto* pasek = W<QProgressBar>(dialog, "PasekWalidacji");
    QStringList wlaczoneWTrakcie;
    bool stopWlaczony = false;
    bool zatrzymany = false;
    connect(pasek, &QProgressBar::valueChanged, this, [&](int wartosc) {
      // Zero is skipped because it is no sign of progress; the first other value means that some
      // masks are done, which the check for ocenione above zero relies on.
      if (zatrzymany || wartosc == 0) return;
      // Names are collected instead of verified here, since a failed check would leave only the
      // lambda. The comparison after the run then names each control that stayed enabled.
      for (const char* nazwa : KontrolkiPrzebiegu)
        if (t->Znajdz<QWidget>(nazwa)->isEnabled()) wlaczoneWTrakcie << nazwa;
      stopWlaczony = W<QPushButton>(dialog, "bStop")->isEnabled() && !W<QPushButton>(dialog, "bUruchom")->isEnabled();
      // Set before the click, so that a change of the bar caused by the click itself cannot press
      // Stop again.
      zatrzymany = true;
      QTest::mouseClick(W<QPushButton>(dialog, "bStop"), Qt::LeftButton);
    });
    Uruchom(dialog, "rbKombinacjeWszystkieK", 5, 1);
    if (QTest::currentTestFailed()) return;
    // Had the bar never moved, the list of enabled controls would be empty and its check would
    // pass without having looked at anything.
    QVERIFY(zatrzymany);
    QCOMPARE(wlaczoneWTrakcie, QStringList());
    QVERIFY(stopWlaczony);
    const auto& wynik = t->Okno().Logika().Wyniki.przeszukanieWszystkichK;
    QVERIFY(wynik && wynik->walidacja);
    QVERIFY(wynik->zatrzymany);
    // Wine has 13 attributes, so 2^13 = 8192 masks. A count strictly between the two ends shows
    // that the stop came after some work and before the end.
    QVERIFY2(wynik->ocenione > 0 && wynik->ocenione < 8192, qPrintable(QString::number(wynik->ocenione)));
    QVERIFY(!wynik->najlepsze.Lista().empty());
    // Scoring on the test data follows the search, and a stop must not leave it out: each mask
    // kept in the list has its score.
    QCOMPARE(wynik->walidacja->naTestowymNajlepszych.size(), wynik->najlepsze.Lista().size());
    QVERIFY(W<QLabel>(dialog, "lPostep")->text().startsWith("Zatrzymano po: "));
    QVERIFY(W<QWidget>(t->Znajdz<QWidget>("OknoWynikow"), "StronaKombinacjiWszystkieK")
                ->findChild<QLabel*>("LabelKombinacji")
                ->text()
                .contains(QStringLiteral("przeszukiwanie zatrzymano po %1 z 8192 kombinacji.").arg(wynik->ocenione)));
    for (const char* nazwa : KontrolkiPrzebiegu) QVERIFY2(t->Znajdz<QWidget>(nazwa)->isEnabled(), nazwa);
    QVERIFY(W<QPushButton>(dialog, "bUruchom")->isEnabled());
    QVERIFY(!W<QPushButton>(dialog, "bStop")->isEnabled());
    QVERIFY(t->Odpowiedzi.Komunikaty.isEmpty());
  }

  // The window closed while the dialog's run goes: the run stops as at Stop, and the window closes
  // once it has ended.
  void closingTheWindowStopsTheRunAndClosesAfterIt() {
    Wczytaj("wine");
    TOknoWalidacji* dialog = Dialog();
    QVERIFY(dialog);
    bool zamkniete = false;
    connect(W<QProgressBar>(dialog, "PasekWalidacji"), &QProgressBar::valueChanged, this, [&](int wartosc) {
      // Acts once, at the first sign of progress, when the run is certainly under way.
      if (zamkniete || wartosc == 0) return;
      zamkniete = true;
      QVERIFY(!t->Okno().close());  // not yet: the run is still in its handler
    });
    Uruchom(dialog, "rbKombinacje", 10, 1);
    if (QTest::currentTestFailed()) return;
    QVERIFY(zamkniete);
    const auto& wynik = t->Okno().Logika().Wyniki.przeszukanieK;
    QVERIFY(wynik && wynik->zatrzymany);
    // The postponed close is carried out only after the handler has returned, so the event loop
    // has to run for it; QTRY_VERIFY does that while it polls.
    QTRY_VERIFY(!t->Okno().isVisible());
  }

  // A floating-point overflow in a fold: the message, and every control back.
  void aFailureGivesTheMessageAndTheControlsBack_data() {
    QTest::addColumn<QString>("przebieg");
    // Only the beginning of the message, as the check uses startsWith.
    QTest::addColumn<QString>("komunikat");
    QTest::newRow("single") << "rbPojedynczy"
                            << "Floating point overflow";
    QTest::newRow("sweep") << "rbPrzeglad"
                           << "Floating point overflow";
    // The leading 1 is the number of workers that ended early, which holds because the slot sets a
    // single thread.
    QTest::newRow("subsets") << "rbKombinacje"
                             << "1 wątków przeszukiwania zakończyło pracę wcześniej z powodu przepełnienia";
  }
  void aFailureGivesTheMessageAndTheControlsBack() {
    QFETCH(QString, przebieg);
    QFETCH(QString, komunikat);
    // One attribute, then the class. A difference of 1e300 fits in a double, but its square,
    // 1e600, is far above the limit of about 1.8e308. An outlier is either held out or trained on
    // in each fold, so it meets ordinary objects however the seed splits the six. This is the
    // training file; the test file has no outlier.
    t->Plik("tst.tab", "0 1\n1e300 1\n2 1\n5 2\n6 2\n-1e300 2\n");
    t->Plik("trn.tab", "0 1\n5 2\n");
    t->Utworz();
    QTest::mouseClick(t->Znajdz<QPushButton>("Button1"), Qt::LeftButton);
    t->Znajdz<QLineEdit>("eK")->setText("1");
    // The slider gives a power of two: 0 is one thread, as 3 is eight.
    t->Znajdz<QSlider>("tbWatki")->setValue(0);  // one worker: its overflow is the search's
    TOknoWalidacji* dialog = Dialog();
    QVERIFY(dialog);
    Uruchom(dialog, przebieg.toLatin1().constData(), 2, 1);
    if (QTest::currentTestFailed()) return;
    // The size is checked before the first message is read, and polling allows for a message that
    // arrives after the click has returned.
    QTRY_COMPARE(t->Odpowiedzi.Komunikaty.size(), 1);
    QVERIFY2(t->Odpowiedzi.Komunikaty[0].startsWith(komunikat), qPrintable(t->Odpowiedzi.Komunikaty[0]));
    QVERIFY(W<QLabel>(dialog, "lPostep")->text().startsWith("Przerwano przez błąd po: "));
    for (const char* nazwa : KontrolkiPrzebiegu) QVERIFY2(t->Znajdz<QWidget>(nazwa)->isEnabled(), nazwa);
    QVERIFY(W<QPushButton>(dialog, "bUruchom")->isEnabled());
    QVERIFY(!W<QPushButton>(dialog, "bStop")->isEnabled());
    // A failure leaves the dialog open and usable, so another run can be started from it.
    QVERIFY(W<QPushButton>(dialog, "bZamknij")->isEnabled());
    QVERIFY(dialog->isVisible());
  }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include has to follow
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(WalidacjaOknaTest)
#include "WalidacjaOknaTest.moc"
