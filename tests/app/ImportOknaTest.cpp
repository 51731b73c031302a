#include <sys/resource.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <optional>

#include "OknoTestowe.h"
#include "ZasobyProcesu.h"

namespace {

// Three classes of three, the class column in the middle, a column of words.
const QByteArray Dane =
    "x;gatunek;kolor;y\n"
    "1,5;pies;rudy;10\n"
    "2;kot;bury;20\n"
    "3;pies;rudy;30\n"
    "4;mysz;szary;40\n"
    "5;kot;bury;50\n"
    "6;pies;rudy;60\n"
    "7;mysz;szary;70\n"
    "8;kot;bury;80\n"
    "9;mysz;szary;90\n";

// A header of millions of columns: a line of 4 MiB of them, then a hole of 256 MiB of zero bytes that
// takes no disk, then the line's end.
QString PlikDlugiegoNaglowka(const QString& sciezka) {
  QFile plik(sciezka);
  if (!plik.open(QIODevice::WriteOnly)) return {};
  const QByteArray kolumny = QByteArray("a,").repeated(2 << 20);
  plik.write(kolumny);
  plik.resize(kolumny.size() + (256LL << 20));
  plik.seek(plik.size());
  plik.write("\n1\n");
  return sciezka;
}

QByteArray Tresc(const QString& plik) {
  QFile f(plik);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class ImportOknaTest : public QObject {
  Q_OBJECT

  std::optional<OknoTestowe> t;

  // "Importuj dane..." from the menu, with the steps done in the dialog from its own event loop as
  // soon as it shows; the steps end by closing it. False when no dialog showed.
  bool Importuj(const std::function<void(QDialog&)>& kroki) {
    bool pokazane = false;
    QTimer czekanie;
    connect(&czekanie, &QTimer::timeout, this, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog || dialog->objectName() != QLatin1String("OknoImportu")) return;
      czekanie.stop();
      pokazane = true;
      kroki(*dialog);
      // Steps cut short by a failed check must not leave the test waiting on the dialog.
      if (dialog->isVisible()) dialog->reject();
    });
    czekanie.start(5);
    t->WybierzZMenu("Importuj1");
    return pokazane;
  }

  // QVERIFY returns without a value and so cannot be used in a function with a result; a misspelt
  // name or a wrong type ends the whole run here instead of giving a null pointer.
  template <typename T>
  static T* W(QDialog& dialog, const char* nazwa) {
    T* kontrolka = dialog.findChild<T*>(QLatin1String(nazwa));
    if (!kontrolka) qFatal("no control %s in the dialog", nazwa);
    return kontrolka;
  }

  // The input file named, as typed, and its header read: the class column waits, disabled, until then.
  static void NazwijPlik(QDialog& dialog, const QString& plik) {
    W<QLineEdit>(dialog, "eWejscie")->setText(plik);
    QTRY_VERIFY_WITH_TIMEOUT(W<QComboBox>(dialog, "cbKlasa")->isEnabled(), 20000);
  }

  static QStringList Pozycje(const QComboBox* lista) {
    QStringList pozycje;
    for (int i = 0; i < lista->count(); ++i) pozycje << lista->itemText(i);
    return pozycje;
  }
  static QStringList Pozycje(const QListWidget* lista) {
    QStringList pozycje;
    for (int i = 0; i < lista->count(); ++i) pozycje << lista->item(i)->text();
    return pozycje;
  }

 private slots:
  // A new fixture for each test function, dropped in cleanup even when a check failed, so no
  // window carries over to the next one.
  void init() { t.emplace(); }
  void cleanup() { t.reset(); }

  void theImportComesBelowTheUnchangedPriorities() {
    t->Utworz();
    const QList<QAction*> pozycje = t->Znajdz<QMenu>("PopupMenu1")->actions();
    QVERIFY(pozycje.size() >= 5);
    const char* const priorytety[] = {"Normalny1", "Wysoki1", "Rzeczywisty1"};
    for (int i = 0; i < 3; ++i) QCOMPARE(pozycje[i]->objectName(), QLatin1String(priorytety[i]));
    QVERIFY(pozycje[3]->isSeparator());
    QCOMPARE(pozycje[4]->objectName(), QStringLiteral("Importuj1"));
    QCOMPARE(pozycje[4]->text(), QStringLiteral("Importuj dane..."));
  }

  void theDialogImportsAndTheWindowLoadsWhatItWrote() {
    TForm1& okno = t->Utworz();
    const QString dane = t->Plik("dane.csv", Dane);
    const QString folder = t->Sciezka("wynik");
    QVERIFY(!t->Znajdz<QPushButton>("Button1")->isEnabled());

    QVERIFY(Importuj([&](QDialog& d) {
      QVERIFY(d.isModal());
      QCOMPARE(d.windowTitle(), QStringLiteral("Importuj dane"));
      const struct {
        const char* nazwa;
        QString tekst;
      } podpisy[] = {
          {"LabelWejscie", "&Plik danych:"},
          {"LabelTestowy", "Plik &testowy (zamiast udziału):"},
          {"LabelKlasa", "&Kolumna klas:"},
          {"LabelKolumny", "&Atrybuty:"},
          {"LabelPodzial", "&Udział części testowej:"},
          {"LabelZiarno", "&Ziarno losowania:"},
          {"LabelSkalowanie", "&Skalowanie:"},
          {"LabelFolder", "&Folder wyników:"},
          {"bImportuj", "&Importuj"},
          {"bAnuluj", "Anuluj"},
      };
      for (const auto& p : podpisy) {
        if (auto* etykieta = d.findChild<QLabel*>(QLatin1String(p.nazwa)))
          QCOMPARE(etykieta->text(), p.tekst);
        else
          QCOMPARE(W<QPushButton>(d, p.nazwa)->text(), p.tekst);
      }
      QCOMPARE(Pozycje(W<QComboBox>(d, "cbSkalowanie")),
               QStringList({"brak: wartości jak w pliku", "min-max: część treningowa od 0 do 1",
                            "z-score: średnia 0, odchylenie standardowe 1"}));
      NazwijPlik(d, dane);
      // The class column is chosen from the header; the last column to begin with.
      auto* klasa = W<QComboBox>(d, "cbKlasa");
      QCOMPARE(Pozycje(klasa), QStringList({"1: x", "2: gatunek", "3: kolor", "4: y"}));
      QCOMPARE(klasa->currentIndex(), 3);
      klasa->setCurrentIndex(1);
      auto* kolumny = W<QListWidget>(d, "lKolumny");
      QCOMPARE(Pozycje(kolumny), QStringList({"1: x", "3: kolor", "4: y"}));
      kolumny->item(1)->setCheckState(Qt::Unchecked);  // the words cannot take part
      QCOMPARE(W<QLineEdit>(d, "ePodzial")->text(), QStringLiteral("1/3"));
      QCOMPARE(W<QLineEdit>(d, "eZiarno")->text(), QStringLiteral("1"));
      QCOMPARE(W<QLineEdit>(d, "eFolder")->text(), QDir::currentPath());
      W<QComboBox>(d, "cbSkalowanie")->setCurrentIndex(1);
      W<QLineEdit>(d, "eFolder")->setText(folder);
      W<QPushButton>(d, "bImportuj")->click();
    }));
    QVERIFY(t->Odpowiedzi.Komunikaty.isEmpty());
    QCOMPARE(QString::fromStdString(okno.Tekst(Kontrolka::eBazaWiedzy)), folder + "/tst.tab");
    QCOMPARE(QString::fromStdString(okno.Tekst(Kontrolka::eBazaTestowa)), folder + "/trn.tab");
    QCOMPARE(Tresc(folder + "/klasy.txt"), QByteArray("1\tkot\n2\tpies\n3\tmysz\n"));
    QCOMPARE(Tresc(folder + "/skalowanie.txt").left(7), QByteArray("minmax\n"));

    // "Analizuj pliki" is enabled by the edits' rule and loads the files.
    auto* analizuj = t->Znajdz<QPushButton>("Button1");
    QVERIFY(analizuj->isEnabled());
    analizuj->click();
    QCOMPARE(t->Znajdz<QLabel>("lObiektow")->text(), QStringLiteral("6"));
    QCOMPARE(t->Znajdz<QLabel>("lAtrybutow")->text(), QStringLiteral("2"));
    QCOMPARE(t->Znajdz<QLabel>("lKlas")->text(), QStringLiteral("3"));
    QCOMPARE(t->Znajdz<QListWidget>("lAtrybuty")->count(), 2);
  }

  void aRefusedImportShowsTheCommandLinesMessageAndTheDialogStays() {
    TForm1& okno = t->Utworz();
    const QString zle = t->Plik("zle.csv", "x;gatunek;y\n1;pies;NA\n2;kot;3\n");
    const QString folder = t->Sciezka("wynik");
    QVERIFY(Importuj([&](QDialog& d) {
      NazwijPlik(d, zle);
      W<QComboBox>(d, "cbKlasa")->setCurrentIndex(1);
      W<QLineEdit>(d, "eFolder")->setText(folder);
      W<QPushButton>(d, "bImportuj")->click();
      QVERIFY(d.isVisible());
      // A share the import cannot take: told in the dialog's own words, before any reading.
      W<QLineEdit>(d, "ePodzial")->setText(QStringLiteral("1,5"));
      W<QPushButton>(d, "bImportuj")->click();
      QVERIFY(d.isVisible());
      // A decimal comma is a Polish user's point.
      W<QLineEdit>(d, "ePodzial")->setText(QStringLiteral("0,5"));
      W<QPushButton>(d, "bImportuj")->click();
      QVERIFY(d.isVisible());
      W<QPushButton>(d, "bAnuluj")->click();
    }));
    QCOMPARE(t->Odpowiedzi.Komunikaty,
             QStringList({zle + QStringLiteral(", linia 2, kolumna 3 (y): brak wartości („NA”)"),
                          QStringLiteral("Udział części testowej to ułamek większy od 0 i mniejszy od 1, np. 1/3 "
                                         "lub 0,25."),
                          zle + QStringLiteral(", linia 2, kolumna 3 (y): brak wartości („NA”)")}));
    QVERIFY(!QFile::exists(folder));
    QCOMPARE(okno.Tekst(Kontrolka::eBazaWiedzy), std::string("tst.tab"));
    QCOMPARE(okno.Tekst(Kontrolka::eBazaTestowa), std::string("trn.tab"));
  }

  // The share is read exactly, as the command line reads it: 0,145 of 100 is 14.5, which rounds up.
  void aShareInTheDialogIsCountedExactly() {
    t->Utworz();
    QByteArray tresc = "x;k\n";
    for (int i = 0; i < 120; ++i) tresc += QByteArray::number(i) + (i < 100 ? ";a\n" : ";b\n");
    const QString dane = t->Plik("dane.csv", tresc);
    const QString folder = t->Sciezka("wynik");
    QVERIFY(Importuj([&](QDialog& d) {
      W<QLineEdit>(d, "eWejscie")->setText(dane);
      W<QLineEdit>(d, "ePodzial")->setText(QStringLiteral("0,145"));
      W<QLineEdit>(d, "eFolder")->setText(folder);
      W<QPushButton>(d, "bImportuj")->click();
    }));
    QVERIFY(t->Odpowiedzi.Komunikaty.isEmpty());
    QCOMPARE(Tresc(folder + "/trn.tab").count('\n'), 15 + 3);
    QCOMPARE(Tresc(folder + "/tst.tab").count('\n'), 85 + 17);
  }

  void aTestFileTakesThePlaceOfTheShare() {
    TForm1& okno = t->Utworz();
    const QString dane = t->Plik("dane.arff",
                                 "@relation r\n@attribute x numeric\n@attribute s string\n@attribute k {a,b}\n@data\n"
                                 "1,'u',a\n2,'w',b\n3,'u',a\n");
    const QString test = t->Plik("test.arff",
                                 "@relation r\n@attribute x numeric\n@attribute s string\n"
                                 "@attribute k {a,b}\n@data\n5,'u',b\n");
    QVERIFY(Importuj([&](QDialog& d) {
      NazwijPlik(d, dane);
      // A column the header declares text is left out to begin with.
      auto* kolumny = W<QListWidget>(d, "lKolumny");
      QCOMPARE(kolumny->item(1)->checkState(), Qt::Unchecked);
      QCOMPARE(kolumny->item(0)->checkState(), Qt::Checked);
      W<QLineEdit>(d, "eTestowy")->setText(test);
      QVERIFY(!W<QLineEdit>(d, "ePodzial")->isEnabled());
      W<QPushButton>(d, "bImportuj")->click();
    }));
    // The default folder is the window's working folder, where it opens its files at start.
    QCOMPARE(QString::fromStdString(okno.Tekst(Kontrolka::eBazaWiedzy)), t->Sciezka("tst.tab"));
    QCOMPARE(Tresc(t->Sciezka("tst.tab")), QByteArray("1 1\n2 2\n3 1\n"));
    QCOMPARE(Tresc(t->Sciezka("trn.tab")), QByteArray("5 2\n"));
  }

  void aHugeHeaderIsReadOffTheWindowsThreadAndItsRefusalShown() {
    t->Utworz();
    const QString szeroki = t->Plik("szeroki.csv", QByteArray("a,").repeated(200000) + "k\n1\n");
    const QString dlugi = PlikDlugiegoNaglowka(t->Sciezka("dlugi.csv"));
    const QString nadmiarKolumn = szeroki + QStringLiteral(
                                                ", linia 1: to 10001. kolumna, a import przyjmuje najwyżej 10000 "
                                                "kolumn (100 atrybutów, kolumnę klas i kolumny pominięte)");
    const QString nadmiarBajtow =
        dlugi + QStringLiteral(", linia 1: linia ma ponad 1048576 bajtów, a import przyjmuje najwyżej tyle");
    QVERIFY(Importuj([&](QDialog& d) {
      auto* klasa = W<QComboBox>(d, "cbKlasa");
      for (const QString& plik : {szeroki, dlugi}) {
        const PomiarPamieci pamiec;
        W<QLineEdit>(d, "eWejscie")->setText(plik);
        // The name has been taken and the header is not there yet: it is read elsewhere.
        QVERIFY(!klasa->isEnabled());
        QVERIFY(!W<QListWidget>(d, "lKolumny")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(klasa->isEnabled(), 20000);
        QCOMPARE(klasa->count(), 0);
        QCOMPARE(klasa->placeholderText(), plik == szeroki ? nadmiarKolumn : nadmiarBajtow);
        QCOMPARE(W<QListWidget>(d, "lKolumny")->count(), 0);
        const long wzrost = pamiec.WzrostKB();
        QVERIFY2(wzrost < 16 * 1024, qPrintable(QStringLiteral("peak memory grew by %1 kB").arg(wzrost)));
        // Importuj tells the same.
        W<QPushButton>(d, "bImportuj")->click();
        QVERIFY(d.isVisible());
      }
    }));
    QCOMPARE(t->Odpowiedzi.Komunikaty, QStringList({nadmiarKolumn, nadmiarBajtow}));
  }

  void aHeaderReadForAnEarlierNameNeverShows() {
    t->Utworz();
    const QString dane = t->Plik("dane.csv", Dane);
    const QString dlugi = PlikDlugiegoNaglowka(t->Sciezka("dlugi.csv"));
    QVERIFY(Importuj([&](QDialog& d) {
      // The longer reading is started first: it is likely to end last, and must not show when it does.
      W<QLineEdit>(d, "eWejscie")->setText(dlugi);
      NazwijPlik(d, dane);
      QThreadPool::globalInstance()->waitForDone();
      QCoreApplication::sendPostedEvents();
      auto* klasa = W<QComboBox>(d, "cbKlasa");
      QCOMPARE(Pozycje(klasa), QStringList({"1: x", "2: gatunek", "3: kolor", "4: y"}));
      QVERIFY(klasa->placeholderText().isEmpty());
      QCOMPARE(W<QListWidget>(d, "lKolumny")->count(), 3);
    }));
  }

  void theImportSetsNoPriorityAndIsOffWhileThePickersAre() {
    TForm1& okno = t->Utworz();
    const int normalny = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    t->WybierzZMenu("Wysoki1");
    const int wysoki = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    QVERIFY(Importuj([](QDialog& d) { W<QPushButton>(d, "bAnuluj")->click(); }));
    QCOMPARE(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())), wysoki);
    t->WybierzZMenu("Normalny1");
    QCOMPARE(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())), normalny);

    // A running command disables the pickers, and with them the import.
    okno.UstawWlaczenie(Kontrolka::SpeedButton1, false);
    t->WybierzZMenu(nullptr);
    QVERIFY(!t->Znajdz<QAction>("Importuj1")->isEnabled());
    okno.UstawWlaczenie(Kontrolka::SpeedButton1, true);
    t->WybierzZMenu(nullptr);
    QVERIFY(t->Znajdz<QAction>("Importuj1")->isEnabled());
    QVERIFY(t->Odpowiedzi.WszystkoUzyte());
  }
};

QTEST_MAIN(ImportOknaTest)
#include "ImportOknaTest.moc"
