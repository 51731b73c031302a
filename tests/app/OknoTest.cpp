/*
 * Tests the main window through its widgets: how it starts, how it lays itself out, what the K
 * edit takes, and how files, threads, priority, errors and closing are handled. Each test has its
 * own OknoTestowe; files the window should find at start are written with Plik before Utworz
 * creates it. Replies to menus and file dialogs are queued in t->Odpowiedzi before the click that
 * opens them, and message texts are collected in Komunikaty for comparing afterwards. Widgets are
 * looked up by object name, so renaming one breaks the tests that use it.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include "ArgumentyOkna.h"
#include "BladWykonania.h"
#include "Odleglosci.h"
#include "OknoTestowe.h"
#include "PoleLogu.h"
#include "TLogikaOkna.h"
#include "TlumaczeniaQt.h"
#include "Wersja.h"

class OknoTest : public QObject {
  Q_OBJECT

  std::optional<OknoTestowe> t;

  // Design coordinates are pixels at 96 dpi, so geometry can be compared with them only at that
  // scale. Needs a window, so it is called after Utworz.
  bool SkalaProjektu() { return t->Okno().logicalDpiX() == 96; }

 private slots:
  // Runs before every test function and, for those with a _data slot, before every row, so no row
  // sees the window or messages of another.
  void init() { t.emplace(); }
  void cleanup() { t.reset(); }

  void startsInItsDesignedState() {
    TForm1& okno = t->Utworz();
    QCOMPARE(Form1, &okno);
    QCOMPARE(okno.objectName(), QStringLiteral("Form1"));
    QCOMPARE(okno.windowTitle(), QStringLiteral("KNN  Wątków: 2"));
    QCOMPARE(okno.Logika().Tytul, "KNN");
    QCOMPARE(okno.Logika().LiczbaWatkow, 2);
    // The measure is held as a function pointer, so its address tells which one is set.
    QVERIFY(okno.Logika().Odleglosc == &OdlegloscKartezjanska);

    const struct {
      const char* nazwa;
      QString tekst;
    } podpisy[] = {
        {"Label1", "Dane treningowe:"},
        {"Label2", "Dane testowe:"},
        {"Label3", "Atrybuty:"},
        {"Label4", "Liczba obiektów:"},
        {"Label5", "Liczba analizowanych sąsiadów (K):"},
        {"Label6", "Metoda odległości:"},
        {"Label7", "Liczba atrybutów:"},
        {"Label8", "Liczba klas:"},
        {"Label9", "Liczba wątków:"},
        {"Label10", "Największa klasa:"},
        {"Label11", "Najmniejsza klasa:"},
        {"lObiektow", "---"},
        {"lAtrybutow", "---"},
        {"lKlas", "---"},
        {"lNajliczniejsza", "---"},
        {"lNajmniejsza", "---"},
        {"Panel1", "Proszę czekać..."},
    };
    for (const auto& p : podpisy) QCOMPARE(t->Znajdz<QLabel>(p.nazwa)->text(), p.tekst);
    for (const char* wartosc : {"lObiektow", "lAtrybutow", "lKlas", "lNajliczniejsza", "lNajmniejsza"})
      QVERIFY(t->Znajdz<QLabel>(wartosc)->font().bold());
    QCOMPARE(t->Znajdz<QGroupBox>("GroupBox1")->title(), QStringLiteral(" Pliki "));
    QCOMPARE(t->Znajdz<QGroupBox>("GroupBox2")->title(), QStringLiteral(" Analiza zawartości "));

    const struct {
      const char* nazwa;
      QString tekst;
    } przyciski[] = {
        {"Button1", "Analizuj pliki"},
        {"Button2", "Przetwórz bazę testową"},
        {"Button3", "Analiza po wszystkich sąsiadach"},
        {"Button4", "Kombinacje"},
        {"Button5", "Kombinacje"},
    };
    for (const auto& p : przyciski) {
      QCOMPARE(t->Znajdz<QPushButton>(p.nazwa)->text(), p.tekst);
      QVERIFY(!t->Znajdz<QPushButton>(p.nazwa)->isEnabled());  // no tst.tab here
    }
    // Tag is the state of a button that doubles as Stop: 0 idle, 1 running, 2 asked to stop, as
    // the closing test below plays it through.
    for (const char* nazwa : {"Button3", "Button4", "Button5"})
      QCOMPARE(t->Znajdz<QPushButton>(nazwa)->property("Tag"), QVariant(0));
    for (const char* nazwa : {"SpeedButton1", "SpeedButton2"})
      QCOMPARE(t->Znajdz<QToolButton>(nazwa)->text(), QStringLiteral("..."));

    const struct {
      const char* nazwa;
      QString tekst;
    } sciezki[] = {{"eBazaWiedzy", "tst.tab"}, {"eBazaTestowa", "trn.tab"}};
    for (const auto& s : sciezki) {
      QCOMPARE(t->Znajdz<QLineEdit>(s.nazwa)->text(), s.tekst);
      QVERIFY(t->Znajdz<QLineEdit>(s.nazwa)->isReadOnly());
    }
    QCOMPARE(t->Znajdz<QLineEdit>("eK")->text(), QStringLiteral("5"));
    QVERIFY(!t->Znajdz<QLineEdit>("eK")->isReadOnly());

    auto* odleglosci = t->Znajdz<QComboBox>("cbOdleglosci");
    QCOMPARE(odleglosci->count(), 2);
    QCOMPARE(odleglosci->itemText(0), QStringLiteral("Kartezjańska"));
    QCOMPARE(odleglosci->itemText(1), QStringLiteral("Miejska"));
    QCOMPARE(odleglosci->currentIndex(), 0);
    QVERIFY(!odleglosci->isEditable());

    QVERIFY(t->Znajdz<QCheckBox>("cbLoguj")->isChecked());
    QCOMPARE(t->Znajdz<QCheckBox>("cbLoguj")->text(), QStringLiteral("Loguj"));
    auto* watki = t->Znajdz<QSlider>("tbWatki");
    QCOMPARE(watki->minimum(), 0);
    QCOMPARE(watki->maximum(), 4);
    // The position is an exponent: the thread count is 2 to its power, so 1 means the 2 threads of
    // the caption and the maximum of 4 means 16.
    QCOMPARE(watki->value(), 1);
    auto* pasek = t->Znajdz<QProgressBar>("Pasek");
    QCOMPARE(pasek->maximum(), 100);
    QCOMPARE(pasek->value(), 0);
    QCOMPARE(t->Znajdz<QListWidget>("lAtrybuty")->count(), 0);
    QVERIFY(t->Znajdz<PoleLogu>("Log")->isVisible());
    QVERIFY(t->Znajdz<PoleLogu>("Log")->document()->isEmpty());
    QVERIFY(!okno.Tekst(Kontrolka::StatusBar).empty());

    auto* menu = t->Znajdz<QMenu>("PopupMenu1");
    const struct {
      const char* nazwa;
      QString tekst;
      int tag;
    } pozycje[] = {{"Normalny1", "Normalny", 0}, {"Wysoki1", "Wysoki", 1}, {"Rzeczywisty1", "Rzeczywisty", 2}};
    // The priority items first; the window's own commands follow a separator, "O programie" last.
    const QList<QAction*> akcje = menu->actions();
    // Covers the fixed indexes 0 to 3 and asks for at least two commands after the separator.
    QVERIFY(akcje.size() > 5);
    for (std::size_t i = 0; i < std::size(pozycje); ++i) {
      const QAction* a = akcje.at(static_cast<int>(i));
      QCOMPARE(a->objectName(), QString::fromLatin1(pozycje[i].nazwa));
      QCOMPARE(a->text(), pozycje[i].tekst);
      QCOMPARE(a->property("Tag"), QVariant(pozycje[i].tag));
      QVERIFY(!a->isCheckable());
    }
    QVERIFY(akcje.at(3)->isSeparator());
    QCOMPARE(akcje.last()->objectName(), QStringLiteral("OProgramie1"));
    QCOMPARE(akcje.last()->text(), QStringLiteral("O programie"));
  }

  // Rows for the test of the same name without _data; Qt Test runs it once for each row.
  void theLoadButtonStartsEnabledOnlyWithBothDefaultFiles_data() {
    QTest::addColumn<QStringList>("pliki");
    QTest::addColumn<bool>("wlaczony");
    QTest::newRow("none") << QStringList{} << false;
    QTest::newRow("training only") << QStringList{"tst.tab"} << false;
    QTest::newRow("test only") << QStringList{"trn.tab"} << false;
    QTest::newRow("both") << QStringList{"tst.tab", "trn.tab"} << true;
  }
  void theLoadButtonStartsEnabledOnlyWithBothDefaultFiles() {
    QFETCH(QStringList, pliki);
    QFETCH(bool, wlaczony);
    // Written before Utworz, as the window decides about the button while it is created. Nothing
    // is loaded, so the contents do not matter.
    for (const QString& p : pliki) t->Plik(p, "1 1\n");
    t->Utworz();
    QCOMPARE(t->Znajdz<QPushButton>("Button1")->isEnabled(), wlaczony);
  }

  void layoutFollowsTheDesignAndItsAnchors() {
    TForm1& okno = t->Utworz();
    if (!SkalaProjektu()) QSKIP("the screen is not at 96 dpi");
    QCOMPARE(okno.size(), QSize(661, 592));
    QCOMPARE(okno.minimumSize(), okno.size());

    // Rectangles are x, y, width and height within the parent widget. Of the 100 x 80 added, a
    // control takes its part as width (Button1, 577 to 677), as a shift (SpeedButton1, x from 610
    // to 710), as height (Panel1, 231 to 311) or not at all (eK).
    const struct {
      const char* nazwa;
      QRect przed, po;  // at creation, and after the window grew by 100 x 80
    } kontrolki[] = {
        {"GroupBox1", {8, 8, 649, 137}, {8, 8, 749, 137}},      {"eBazaWiedzy", {16, 39, 577, 21}, {16, 39, 677, 21}},
        {"SpeedButton1", {610, 38, 23, 22}, {710, 38, 23, 22}}, {"Button1", {16, 108, 577, 25}, {16, 108, 677, 25}},
        {"GroupBox2", {8, 151, 649, 160}, {8, 151, 749, 160}},  {"lAtrybuty", {12, 32, 121, 117}, {12, 32, 121, 117}},
        {"eK", {468, 62, 74, 21}, {468, 62, 74, 21}},           {"Button2", {372, 89, 170, 25}, {372, 89, 170, 25}},
        {"Button4", {548, 89, 94, 25}, {548, 89, 194, 25}},     {"tbWatki", {521, 7, 126, 29}, {521, 7, 226, 29}},
        {"Bevel3", {372, 39, 265, 9}, {372, 39, 365, 9}},       {"cbLoguj", {8, 554, 97, 17}, {8, 634, 97, 17}},
        {"Panel1", {8, 317, 649, 231}, {8, 317, 749, 311}},     {"Log", {1, 1, 647, 229}, {1, 1, 747, 309}},
        {"Pasek", {111, 554, 542, 16}, {111, 634, 642, 16}},    {"StatusBar", {0, 573, 661, 19}, {0, 653, 761, 19}},
    };
    for (const auto& k : kontrolki) QCOMPARE(t->Znajdz<QWidget>(k.nazwa)->geometry(), k.przed);
    okno.resize(761, 672);
    QApplication::processEvents();
    for (const auto& k : kontrolki) QCOMPARE(t->Znajdz<QWidget>(k.nazwa)->geometry(), k.po);

    // 300 x 200 is below the minimum, so the window stops at 661 x 592. The controls in the table
    // must then be exactly where they began, which shows that resizing adds up no rounding or
    // drift.
    okno.resize(300, 200);
    QApplication::processEvents();
    QCOMPARE(okno.size(), QSize(661, 592));
    for (const auto& k : kontrolki) QCOMPARE(t->Znajdz<QWidget>(k.nazwa)->geometry(), k.przed);
  }

  void captionsFitTheirControls() {
    t->Utworz();
    for (const char* nazwa : {"Button1", "Button2", "Button3", "Button4", "Button5"}) {
      auto* b = t->Znajdz<QPushButton>(nazwa);
      // The 4 pixels leave room for the button's frame, and the text must stay below what is left.
      QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) < b->width() - 4, nazwa);
    }
    for (QLabel* l : t->Okno().findChildren<QLabel*>()) {
      // Panel1 is the label the log lies in; its caption is not measured.
      if (l->objectName().isEmpty() || l->objectName() == "Panel1") continue;
      QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(), qPrintable(l->objectName()));
    }
  }

  void theKEditTakesDigitsAndEditingKeysOnly() {
    t->Utworz();
    auto* k = t->Znajdz<QLineEdit>("eK");
    k->setFocus();
    k->clear();
    // Key_unknown with a text leaves the filter only the character to judge by: of the nine typed,
    // 1, 2 and 3 get through.
    for (const QChar znak : QStringLiteral("1a-ą 2ź.3"))  // typed one by one, as from a Polish keyboard
      QTest::sendKeyEvent(QTest::Click, k, Qt::Key_unknown, QString(znak), Qt::NoModifier);
    QCOMPARE(k->text(), QStringLiteral("123"));
    QTest::keyClick(k, Qt::Key_Backspace);
    QCOMPARE(k->text(), QStringLiteral("12"));
    // Ctrl+A must pass the filter as a shortcut; the 7 then replaces the selected 12.
    QTest::keyClick(k, Qt::Key_A, Qt::ControlModifier);  // select all, then type over it
    QTest::keyClicks(k, "7");
    QCOMPARE(k->text(), QStringLiteral("7"));

    // Composed characters are filtered one by one.
    QInputMethodEvent zlozone;
    zlozone.setCommitString(QStringLiteral("ą8é"));
    // An input method delivers its text in one event without key presses; only the 8 of ą8é is
    // kept and goes behind the 7.
    QApplication::sendEvent(k, &zlozone);
    QCOMPARE(k->text(), QStringLiteral("78"));

    // Pasted text is not filtered: the commands turn it into K = 5.
    QApplication::clipboard()->setText(QStringLiteral("x-1"));
    QTest::keyClick(k, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(k->text(), QStringLiteral("78x-1"));
  }

  // Keys that edit without typing a character work in the K field as in any field. Each press carries
  // the text an X11 keyboard attaches to it: 0x7F to Delete, a control code to Ctrl with a letter.
  void editingKeysWorkInTheKEditAsInAnyField() {
    t->Utworz();
    auto* k = t->Znajdz<QLineEdit>("eK");
    k->setFocus();
    struct Klawisz {
      Qt::Key klawisz;
      const char* tekst;
      Qt::KeyboardModifiers modyfikatory = Qt::NoModifier;
    };
    const Klawisz home{Qt::Key_Home, ""}, end{Qt::Key_End, ""}, lewo{Qt::Key_Left, ""}, prawo{Qt::Key_Right, ""},
        del{Qt::Key_Delete, "\x7f"}, ctrlDel{Qt::Key_Delete, "\x7f", Qt::ControlModifier},
        shiftPrawo{Qt::Key_Right, "", Qt::ShiftModifier}, ctrlA{Qt::Key_A, "\x01", Qt::ControlModifier},
        ctrlBackspace{Qt::Key_Backspace, "\b", Qt::ControlModifier}, siedem{Qt::Key_7, "7"}, x{Qt::Key_X, "x"},
        minus{Qt::Key_Minus, "-"};
    // What each sequence must leave of 51. Home, Right, 7, Delete: the cursor goes between the
    // digits, 5|1 becomes 57|1, and Delete removes the 1. In the last row x and minus add nothing,
    // so the filter still works next to the editing keys.
    const struct {
      const char* opis;
      std::vector<Klawisz> klawisze;
      QString wynik;  // from "51"
    } przypadki[] = {
        {"Home, Delete", {home, del}, "1"},
        {"Ctrl+A, Delete", {ctrlA, del}, ""},
        {"End, Left, Delete", {end, lewo, del}, "5"},
        {"Home, Shift+Right, Delete", {home, shiftPrawo, del}, "1"},
        {"Home, Ctrl+Delete", {home, ctrlDel}, ""},
        {"End, Ctrl+Backspace", {end, ctrlBackspace}, ""},
        {"Home, Right, 7, Delete", {home, prawo, siedem, del}, "57"},
        {"Home, Delete, x, minus", {home, del, x, minus}, "1"},
    };
    for (const auto& p : przypadki) {
      // setText puts the cursor at the end, so each sequence starts from the same place.
      k->setText(QStringLiteral("51"));
      for (const Klawisz& n : p.klawisze)
        QTest::sendKeyEvent(QTest::Click, k, n.klawisz, QString::fromLatin1(n.tekst), n.modyfikatory);
      QVERIFY2(k->text() == p.wynik, p.opis);
    }
  }

  void theLogIsRegularMonospaceInItsBoldPanel() {
    t->Utworz();
    // QFontInfo describes the font really in use after matching, which can differ from the one
    // asked for.
    const QFontInfo log(t->Znajdz<PoleLogu>("Log")->font());
    QVERIFY(!log.bold());
    QCOMPARE(log.weight(), static_cast<int>(QFont::Normal));
    QVERIFY(log.fixedPitch());
    // The design size is 13 pixels at 96 dpi and grows with the scale: at 120 dpi 13 * 120 / 96 =
    // 16.25, rounded to 16.
    QCOMPARE(log.pixelSize(), qRound(13 * t->Okno().logicalDpiX() / 96.0));
    QVERIFY(QFontInfo(t->Znajdz<QLabel>("Panel1")->font()).bold());
  }

  // Qt's own dialogs, buttons and menus in the language of the user's locale (these tests run under
  // the C locale and under the Polish one).
  void qtsOwnTextsSpeakTheUsersLanguage() {
    // Has to outlive the widgets checked below: Qt drops a translator when it is destroyed, and
    // texts looked up after that would be untranslated.
    QTranslator tlumaczenia;
    const bool zaladowane = WczytajTlumaczeniaQt(tlumaczenia);
    const bool polski = QLocale().language() == QLocale::Polish;
    // Qt's source texts are English, so a missing translation fails the test only under the Polish
    // locale.
    if (polski) QVERIFY(zaladowane);
    const auto jezyk = [polski](const char* pl, const char* en) { return QString::fromUtf8(polski ? pl : en); };
    TForm1& okno = t->Utworz();

    QMessageBox pytanie(QMessageBox::Question, QStringLiteral("KNN"), QStringLiteral("?"),
                        QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No, &okno);
    QCOMPARE(pytanie.button(QMessageBox::Cancel)->text(), jezyk("Anuluj", "Cancel"));
    QCOMPARE(pytanie.button(QMessageBox::Yes)->text(), jezyk("&Tak", "&Yes"));
    QCOMPARE(pytanie.button(QMessageBox::No)->text(), jezyk("&Nie", "&No"));

    QFileDialog dialog(&okno);
    // These labels belong to Qt's own widget dialog and are found by Qt's object names, not by
    // names the window gives.
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"))->text(), jezyk("Szukaj w:", "Look in:"));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"))->text(), jezyk("Nazwa &pliku:", "File &name:"));

    const std::unique_ptr<QMenu> menuLogu(t->Znajdz<PoleLogu>("Log")->createStandardContextMenu());
    QStringList pozycje;
    for (const QAction* a : menuLogu->actions())
      if (!a->isSeparator()) pozycje.append(a->text());
    // After the tab comes the shortcut. Exactly two commands are expected, with none that edits
    // the log.
    QCOMPARE(pozycje, polski ? QStringList({"S&kopiuj\tCtrl+C", "Zaznacz wszystko\tCtrl+A"})
                             : QStringList({"&Copy\tCtrl+C", "Select All\tCtrl+A"}));
  }

  void theTrackBarSetsTheThreadCountAndCaption() {
    TForm1& okno = t->Utworz();
    auto* watki = t->Znajdz<QSlider>("tbWatki");
    watki->setFocus();
    // The pairs follow on from each other, as each key moves the track bar from where the last one
    // left it: End to 4 gives 16, Left to 3 gives 8, Left to 2 gives 4, Home to 0 gives 1, Right
    // to 1 gives 2.
    const std::pair<Qt::Key, int> klawisze[] = {
        {Qt::Key_End, 16}, {Qt::Key_Left, 8}, {Qt::Key_Left, 4}, {Qt::Key_Home, 1}, {Qt::Key_Right, 2}};
    for (const auto& [klawisz, liczba] : klawisze) {
      QTest::keyClick(watki, klawisz);
      QCOMPARE(okno.windowTitle(), QStringLiteral("KNN  Wątków: %1").arg(liczba));
      QCOMPARE(okno.Logika().LiczbaWatkow, liczba);
    }
    QVERIFY(t->Odpowiedzi.Komunikaty.isEmpty());
  }

  void tooManyThreadsShowTheGuardMessageWithoutBlocking() {
    TForm1& okno = t->Utworz();
    // 5 is one past the track bar's maximum of 4, so the slider cannot send it and the call is
    // made directly. The refusal must leave both the slider and the caption as they were.
    okno.Logika().UstawWatki(5);
    QCOMPARE(t->Odpowiedzi.Komunikaty, QStringList{"Zbyt duza liczba watkow!"});
    QCOMPARE(t->Znajdz<QSlider>("tbWatki")->value(), 1);
    QCOMPARE(okno.windowTitle(), QStringLiteral("KNN  Wątków: 2"));
  }

  void pickersPutTheChosenFileIntoTheirEdit() {
    TForm1& okno = t->Utworz();
    const QString trening = t->Plik("a.tab", "1 1\n"), test = t->Plik("b.txt", "1 1\n");

    // An empty answer cancels the dialog, and the edit keeps its text.
    t->Odpowiedzi.OdpowiedzDialogu(std::nullopt);
    QTest::mouseClick(t->Znajdz<QToolButton>("SpeedButton1"), Qt::LeftButton);
    QCOMPARE(t->Znajdz<QLineEdit>("eBazaWiedzy")->text(), QStringLiteral("tst.tab"));

    auto* dialog = t->Znajdz<QFileDialog>("OpenDialog");
    QCOMPARE(dialog->nameFilters(), (QStringList{"Pliki TAB (*.tab)", "Wszystkie pliki (*)"}));
    QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("Pliki TAB (*.tab)"));
    QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
    QVERIFY(dialog->isSizeGripEnabled());

    // A name that does not exist is refused and the dialog stays open for the next answer.
    t->Odpowiedzi.OdpowiedzDialogu(t->Sciezka("brak.tab"));
    t->Odpowiedzi.OdpowiedzDialogu(trening);
    QTest::mouseClick(t->Znajdz<QToolButton>("SpeedButton1"), Qt::LeftButton);
    QCOMPARE(t->Znajdz<QLineEdit>("eBazaWiedzy")->text(), trening);
    QCOMPARE(t->Odpowiedzi.Komunikaty.size(), 1);  // the dialog's own refusal
    QVERIFY(t->Odpowiedzi.Komunikaty[0].contains("brak.tab"));
    // The training file exists now, but the default trn.tab does not, so the button waits for
    // both.
    QVERIFY(!t->Znajdz<QPushButton>("Button1")->isEnabled());

    t->Odpowiedzi.OdpowiedzDialogu(test);
    QTest::mouseClick(t->Znajdz<QToolButton>("SpeedButton2"), Qt::LeftButton);
    QCOMPARE(t->Znajdz<QLineEdit>("eBazaTestowa")->text(), test);
    QVERIFY(t->Znajdz<QPushButton>("Button1")->isEnabled());
    QVERIFY(t->Odpowiedzi.WszystkoUzyte());

    // The one dialog offers the last chosen file again.
    t->Odpowiedzi.OdpowiedzDialogu(std::nullopt);
    QTest::mouseClick(t->Znajdz<QToolButton>("SpeedButton1"), Qt::LeftButton);
    // Both pickers share the dialog, so b.txt, picked for the test edit, is proposed for the
    // training edit too.
    QCOMPARE(t->Odpowiedzi.PropozycjeDialogu.last(), test);
    QCOMPARE(t->Znajdz<QLineEdit>("eBazaWiedzy")->text(), trening);
    QCOMPARE(okno.findChildren<QFileDialog*>().size(), 1);
  }

  void anErrorLeavingAHandlerIsShownAndTheWindowStaysUsable() {
    TForm1& okno = t->Utworz();
    auto* przycisk = t->Znajdz<QPushButton>("Button2");
    przycisk->setEnabled(true);
    int wywolania = 0;
    connect(przycisk, &QPushButton::clicked, &okno, [&] {
      // Obsluz has to catch here, since Qt does not support exceptions passing through its event
      // delivery.
      okno.Obsluz([&] {
        ++wywolania;
        // Three runs, three outcomes: an error with a text shows that text, a thrown int has none
        // and gets the general message, and the third run does its work, so the earlier ones left
        // nothing blocked.
        if (wywolania == 1) throw BladWykonania("Invalid numeric input");
        if (wywolania == 2) throw 42;
        okno.UstawTekst(Kontrolka::lKlas, "3");
      });
    });
    for (int i = 0; i < 3; ++i) QTest::mouseClick(przycisk, Qt::LeftButton);
    QCOMPARE(wywolania, 3);
    QCOMPARE(t->Odpowiedzi.Komunikaty, (QStringList{"Invalid numeric input", "Nieznany błąd."}));
    QCOMPARE(t->Znajdz<QLabel>("lKlas")->text(), QStringLiteral("3"));
  }

  void loadingTheIrisExampleFillsTheAnalysisAndEnablesTheRuns() {
    for (const char* nazwa : {"tst.tab", "trn.tab"}) {
      QFile przyklad(QStringLiteral(KNN_PRZYKLADY "/iris/") + nazwa);
      QVERIFY(przyklad.open(QIODevice::ReadOnly));
      // Copied into the test's folder under the default names, so the window finds them as it
      // starts.
      t->Plik(nazwa, przyklad.readAll());
    }
    t->Utworz();
    QTest::mouseClick(t->Znajdz<QPushButton>("Button1"), Qt::LeftButton);
    QVERIFY(t->Odpowiedzi.Komunikaty.isEmpty());
    // The counts fit together: with 34 in the largest and 33 in the smallest of 3 classes, the
    // third has 100 - 34 - 33 = 33.
    const std::pair<const char*, QString> statystyki[] = {
        {"lObiektow", "100"}, {"lAtrybutow", "4"}, {"lKlas", "3"}, {"lNajliczniejsza", "34"}, {"lNajmniejsza", "33"}};
    for (const auto& [nazwa, tekst] : statystyki) QCOMPARE(t->Znajdz<QLabel>(nazwa)->text(), tekst);
    auto* atrybuty = t->Znajdz<QListWidget>("lAtrybuty");
    QCOMPARE(atrybuty->count(), 4);
    for (int i = 0; i < 4; ++i) {
      QCOMPARE(atrybuty->item(i)->text(), QStringLiteral("Atrybut %1").arg(i + 1));
      QCOMPARE(atrybuty->item(i)->checkState(), Qt::Checked);
    }
    for (const char* nazwa : {"Button1", "Button2", "Button3", "Button4", "Button5"})
      QVERIFY2(t->Znajdz<QPushButton>(nazwa)->isEnabled(), nazwa);
  }

  void aRefusedOrFailedLoadIsReportedAndTheWindowStaysUsable() {
    t->Plik("tst.tab", "0.5 1.25 1\n0.75 1.0 1\n3.0 2.5 2\n");
    // Training rows have two attributes before the class, this test row only one.
    t->Plik("trn.tab", "0.5 1\n");
    t->Utworz();
    auto* analizuj = t->Znajdz<QPushButton>("Button1");
    QTest::mouseClick(analizuj, Qt::LeftButton);
    QCOMPARE(t->Odpowiedzi.Komunikaty, QStringList{"Niezgadza sie liczba atrybutów w bazie wiedzy i bazie testowej."});
    QCOMPARE(t->Znajdz<QLabel>("lObiektow")->text(), QStringLiteral("---"));
    QCOMPARE(t->Znajdz<QListWidget>("lAtrybuty")->count(), 0);
    QVERIFY(!t->Znajdz<QPushButton>("Button2")->isEnabled());

    // The named file went away after the button was enabled: the run-time error in a message box,
    // and the window goes on working.
    t->Plik("trn.tab", "0.5 0.5 1\n");
    QTest::mouseClick(analizuj, Qt::LeftButton);
    QCOMPARE(t->Znajdz<QLabel>("lObiektow")->text(), QStringLiteral("3"));
    QVERIFY(QFile::remove(t->Sciezka("tst.tab")));
    // The button is still enabled, because deleting the file behind the window's back changes none
    // of its edits.
    QTest::mouseClick(analizuj, Qt::LeftButton);
    QCOMPARE(t->Odpowiedzi.Komunikaty.last(), QStringLiteral("File not found"));
    QVERIFY(analizuj->isEnabled());
    t->Plik("tst.tab", "1 2 1\n");
    QTest::mouseClick(analizuj, Qt::LeftButton);
    QCOMPARE(t->Znajdz<QLabel>("lObiektow")->text(), QStringLiteral("1"));
    QCOMPARE(t->Odpowiedzi.Komunikaty.size(), 2);
  }

  void closingDuringACommandStopsItAndClosesWhenItHasReturned() {
    TForm1& okno = t->Utworz();
    auto* przycisk = t->Znajdz<QPushButton>("Button3");
    przycisk->setEnabled(true);
    // A long command with its Stop, as the sweep over K runs it.
    QObject::disconnect(przycisk, &QPushButton::clicked, nullptr, nullptr);
    bool zakonczona = false, widocznaNaKoncu = false;
    int przebiegi = 0;
    connect(przycisk, &QPushButton::clicked, &okno, [&] {
      okno.Obsluz([&] {
        // The handler is entered a second time while its first call is still in the loop: this is
        // the press of Stop. It sets Tag to 2 and returns, and the loop ends at its next test of
        // Tag.
        if (okno.Tag(Kontrolka::Button3) == 1) {
          okno.UstawWlaczenie(Kontrolka::Button3, false);
          okno.UstawTag(Kontrolka::Button3, 2);
          return;
        }
        // Counts as a running command for the rest of this scope; WykonywaneKomendy must be 0
        // again once the handler has returned.
        TWykonywanaKomenda komenda(okno.Logika());
        okno.UstawTag(Kontrolka::Button3, 1);
        okno.UstawTekst(Kontrolka::Button3, "Stop");
        // The bound keeps a close that does not press Stop from looping for ever; przebiegi would
        // then reach 100000 and fail the check below.
        while (okno.Tag(Kontrolka::Button3) == 1 && przebiegi < 100000) {
          // Queued on the third pass, so that the close arrives inside PrzetworzZdarzenia, in the
          // middle of the command, as a user's would.
          if (++przebiegi == 3) QMetaObject::invokeMethod(&okno, &QWidget::close, Qt::QueuedConnection);
          okno.PrzetworzZdarzenia();
        }
        // Sampled before the handler returns, to tell a delayed close from one that hid the window
        // at once.
        widocznaNaKoncu = okno.isVisible();
        okno.UstawTekst(Kontrolka::Button3, "Analiza po wszystkich sąsiadach");
        okno.UstawTag(Kontrolka::Button3, 0);
        okno.UstawWlaczenie(Kontrolka::Button3, true);
        zakonczona = true;
      });
    });
    QTest::mouseClick(przycisk, Qt::LeftButton);
    QVERIFY(zakonczona);
    QVERIFY(przebiegi < 100000);  // the close pressed Stop
    QVERIFY(widocznaNaKoncu);     // and did not close the window under the running command
    // The close itself follows from the event loop, so it is waited for instead of checked at
    // once.
    QTRY_VERIFY(!okno.isVisible());
    QCOMPARE(okno.Logika().WykonywaneKomendy, 0);
  }

  void thePriorityMenuChangesTheMainThreadOnly() {
    t->Utworz();
    const auto glowny = static_cast<id_t>(gettid());
    const int normalny = getpriority(PRIO_PROCESS, glowny);
    // What the system allows here, tried on a thread of its own.
    bool lepszyNice = false, rzeczywisty = false;
    // The trials change only this short thread and end with it, so the main thread still has its
    // first priority when the menu is used. Raising a priority needs a right that the account
    // running the tests may not have.
    std::thread([&] {
      lepszyNice = setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), normalny - 1) == 0;
      const sched_param rr{sched_get_priority_min(SCHED_RR)};
      rzeczywisty = sched_setscheduler(0, SCHED_RR, &rr) == 0;
    }).join();

    // 0 is no valid thread id, so it means that the second thread has not started yet. That thread
    // does nothing but stay alive, to show that the menu leaves other threads alone.
    std::atomic<pid_t> innyId{0};
    std::atomic<bool> koniec{false};
    std::thread inny([&] {
      innyId = gettid();
      while (!koniec) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    while (innyId == 0) std::this_thread::yield();
    const auto wybierz = [&](const char* pozycja) {
      t->Odpowiedzi.KliknijWMenu(QLatin1String(pozycja));
      QContextMenuEvent prawyKlik(QContextMenuEvent::Mouse, QPoint(2, 2), QPoint(2, 2));
      QApplication::sendEvent(t->Znajdz<QLabel>("Label3"), &prawyKlik);  // the label passes it to the window
      QVERIFY(t->Odpowiedzi.WszystkoUzyte());
    };

    wybierz("Wysoki1");
    // High is ten steps better but never below -20: 0 becomes -10, and -15 would become -20.
    // Without the right to raise it, the value stays as it was.
    QCOMPARE(getpriority(PRIO_PROCESS, glowny), lepszyNice ? std::max(normalny - 10, -20) : normalny);
    QCOMPARE(sched_getscheduler(0), SCHED_OTHER);
    wybierz("Rzeczywisty1");
    // Round-robin scheduling where it is allowed; otherwise the best nice value, -20, or no change
    // when that is refused too.
    if (rzeczywisty)
      QCOMPARE(sched_getscheduler(0), SCHED_RR);
    else
      QCOMPARE(getpriority(PRIO_PROCESS, glowny), lepszyNice ? -20 : normalny);
    QCOMPARE(getpriority(PRIO_PROCESS, static_cast<id_t>(innyId.load())), normalny);
    QCOMPARE(sched_getscheduler(innyId), SCHED_OTHER);
    wybierz("Normalny1");
    QCOMPARE(sched_getscheduler(0), SCHED_OTHER);
    QCOMPARE(getpriority(PRIO_PROCESS, glowny), normalny);
    // The other items of the menu leave the priority alone.
    wybierz("Wysoki1");
    wybierz("OProgramie1");
    QCOMPARE(getpriority(PRIO_PROCESS, glowny), lepszyNice ? std::max(normalny - 10, -20) : normalny);
    QCOMPARE(t->Odpowiedzi.Komunikaty.size(), 1);
    // The main thread goes on to the later tests, so it gets its normal priority back.
    wybierz("Normalny1");
    // The thread reads koniec by reference and must be joined before both go out of scope.
    koniec = true;
    inny.join();
  }

  void aboutTheProgramTellsItsNameVersionAndPurpose() {
    t->Utworz();
    t->Odpowiedzi.KliknijWMenu(QStringLiteral("OProgramie1"));
    QContextMenuEvent prawyKlik(QContextMenuEvent::Mouse, QPoint(2, 2), QPoint(2, 2));
    QApplication::sendEvent(&t->Okno(), &prawyKlik);
    QVERIFY(t->Odpowiedzi.WszystkoUzyte());
    QCOMPARE(t->Odpowiedzi.Komunikaty,
             QStringList{QStringLiteral("KNN %1 (knn-workbench)\n\n").arg(WersjaProgramu) +
                         "Badanie klasyfikatora k najbliższych sąsiadów na małych zbiorach danych liczbowych."});
  }

  // knn-workbench TRAIN TEST: the named files take the place of the defaults, and "Analizuj pliki"
  // follows the files as when they are picked.
  void commandLineFilesFillThePathEdits_data() {
    QTest::addColumn<QStringList>("pliki");  // written into the folder before the start
    QTest::addColumn<QStringList>("argumenty");
    QTest::addColumn<QString>("trening");
    QTest::addColumn<QString>("test");
    QTest::addColumn<bool>("wlaczony");
    QTest::newRow("none") << QStringList{"tst.tab", "trn.tab"} << QStringList{} << "tst.tab"
                          << "trn.tab" << true;
    QTest::newRow("both") << QStringList{"a.tab", "b.txt"} << QStringList{"a.tab", "b.txt"} << "a.tab"
                          << "b.txt" << true;
    QTest::newRow("training only, trn.tab here") << QStringList{"a.tab", "trn.tab"} << QStringList{"a.tab"} << "a.tab"
                                                 << "trn.tab" << true;
    QTest::newRow("training only, no trn.tab") << QStringList{"a.tab"} << QStringList{"a.tab"} << "a.tab"
                                               << "trn.tab" << false;
    // trn.tab is there, but the named brak.tab replaces it and does not exist, so the button stays
    // disabled.
    QTest::newRow("a missing test file") << QStringList{"a.tab", "trn.tab"} << QStringList{"a.tab", "brak.tab"}
                                         << "a.tab"
                                         << "brak.tab" << false;
    // After -- a name that begins with a dash is a file, not an option.
    QTest::newRow("after --") << QStringList{"-a.tab", "b.tab"} << QStringList{"--", "-a.tab", "b.tab"} << "-a.tab"
                              << "b.tab" << true;
  }
  void commandLineFilesFillThePathEdits() {
    QFETCH(QStringList, pliki);
    QFETCH(QStringList, argumenty);
    QFETCH(QString, trening);
    QFETCH(QString, test);
    QFETCH(bool, wlaczony);
    for (const QString& p : pliki) t->Plik(p, "1 1\n2 2\n");
    std::vector<QByteArray> teksty{"knn-workbench"};
    for (const QString& a : argumenty) teksty.push_back(a.toUtf8());
    // argv points into teksty, which therefore stays unchanged and alive until the arguments have
    // been read.
    std::vector<const char*> argv;
    for (const QByteArray& tekst : teksty) argv.push_back(tekst.constData());
    TArgumentyOkna odczytane;
    QVERIFY(!CzytajArgumentyOkna(static_cast<int>(argv.size()), argv.data(), odczytane));

    TForm1& okno = t->Utworz();
    // Comes after Utworz: the window starts with the default names, and NazwijPliki puts the given
    // ones over them, with the button following the new names.
    NazwijPliki(okno, odczytane);
    QCOMPARE(t->Znajdz<QLineEdit>("eBazaWiedzy")->text(), trening);
    QCOMPARE(t->Znajdz<QLineEdit>("eBazaTestowa")->text(), test);
    auto* analizuj = t->Znajdz<QPushButton>("Button1");
    QCOMPARE(analizuj->isEnabled(), wlaczony);
    if (!wlaczony) return;
    QTest::mouseClick(analizuj, Qt::LeftButton);
    QVERIFY(t->Odpowiedzi.Komunikaty.isEmpty());
    QCOMPARE(t->Znajdz<QLabel>("lObiektow")->text(), QStringLiteral("2"));
  }

  void closingWhenIdleClosesAtOnce() {
    TForm1& okno = t->Utworz();
    QVERIFY(okno.close());
    // Checked without waiting, unlike after a command: with nothing running the window is hidden
    // when close returns.
    QVERIFY(!okno.isVisible());
  }
};

QTEST_MAIN(OknoTest)
#include "OknoTest.moc"
