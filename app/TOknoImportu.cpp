/*
 * Lets the user describe an import and runs it, keeping the full paths of the two written files. A
 * changed input path starts a header read on a worker thread; its result fills the class list and
 * the attribute list through PokazNaglowek and PokazAtrybuty. Between them the methods share
 * kolumny_, the column names, and pominiete_, the columns left out, both counted from 0. The
 * import button turns the controls into settings with Ustawienia and hands them to the import
 * function; the dialog is accepted only after that succeeds.
 */
#include "TOknoImportu.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QtConcurrent>
#include <filesystem>

#include "BladImportu.h"
#include "CzytajTabele.h"
#include "Import.h"
#include "Kontrolka.h"
#include "UtworzKontrolke.h"

namespace {

QString Tekst(const std::string& tekst) { return QString::fromStdString(tekst); }

// The scalings in the order of their items.
constexpr TSkala Skale[] = {TSkala::Brak, TSkala::MinMax, TSkala::ZScore};

}  // namespace

TOknoImportu::TOknoImportu(QWidget* rodzic) : QDialog(rodzic) {
  setObjectName(QStringLiteral("OknoImportu"));
  setWindowTitle(QStringLiteral("Importuj dane"));
  UtworzKontrolki();
}

// Lays the controls out in a grid of five columns: the caption in 0, the field in 1 to 3, the
// choice button in 4. The signals are connected last, so the start texts set on the way trigger no
// handler.
void TOknoImportu::UtworzKontrolki() {
  auto* siatka = new QGridLayout(this);
  int wiersz = 0;
  // Puts the caption into the current row but does not advance wiersz; the code that adds the
  // field afterwards does. A caption therefore has to be added before its field's wiersz++.
  const auto podpis = [&](const char* nazwa, const QString& tekst, QWidget* kontrolka, int kolumna = 0,
                          Qt::Alignment wyrownanie = Qt::AlignVCenter) {
    auto* l = Utworz<QLabel>(this, nazwa);
    l->setText(tekst);
    // The letter after & in a caption becomes an Alt shortcut, and the buddy is the control that
    // receives the focus.
    l->setBuddy(kontrolka);
    siatka->addWidget(l, wiersz, kolumna, wyrownanie);
  };
  // Makes a whole path row: the edit box is returned, while the button goes out through the
  // reference wybor into the member given.
  const auto sciezka = [&](const char* nazwa, const char* nazwaWyboru, const char* nazwaPodpisu, const QString& tekst,
                           QToolButton*& wybor) {
    auto* edycja = Utworz<QLineEdit>(this, nazwa);
    edycja->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 60);
    wybor = Utworz<QToolButton>(this, nazwaWyboru);
    wybor->setText(QStringLiteral("..."));
    podpis(nazwaPodpisu, tekst, edycja);
    siatka->addWidget(edycja, wiersz, 1, 1, 3);
    siatka->addWidget(wybor, wiersz, 4);
    ++wiersz;
    return edycja;
  };

  eWejscie = sciezka("eWejscie", "bWejscie", "LabelWejscie", QStringLiteral("&Plik danych:"), bWejscie);
  eTestowy =
      sciezka("eTestowy", "bTestowy", "LabelTestowy", QStringLiteral("Plik &testowy (zamiast udziału):"), bTestowy);
  eTestowy->setPlaceholderText(QStringLiteral("brak: część testowa to udział każdej klasy z pliku danych"));

  cbKlasa = Utworz<QComboBox>(this, "cbKlasa");
  podpis("LabelKlasa", QStringLiteral("&Kolumna klas:"), cbKlasa);
  siatka->addWidget(cbKlasa, wiersz++, 1, 1, 3);

  lKolumny = Utworz<QListWidget>(this, "lKolumny");
  lKolumny->setMinimumHeight(fontMetrics().height() * 6);
  podpis("LabelKolumny", QStringLiteral("&Atrybuty:"), lKolumny, 0, Qt::AlignTop);
  siatka->addWidget(lKolumny, wiersz++, 1, 1, 3);

  ePodzial = Utworz<QLineEdit>(this, "ePodzial");
  ePodzial->setText(QStringLiteral("1/3"));
  podpis("LabelPodzial", QStringLiteral("&Udział części testowej:"), ePodzial);
  siatka->addWidget(ePodzial, wiersz, 1);
  eZiarno = Utworz<QLineEdit>(this, "eZiarno");
  eZiarno->setText(QStringLiteral("1"));
  // The pattern only limits typing to ten digits, so 9999999999 still fits although it is too
  // large; Ustawienia does the range check. The validator belongs to eZiarno and is deleted with
  // it.
  eZiarno->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), eZiarno));
  podpis("LabelZiarno", QStringLiteral("&Ziarno losowania:"), eZiarno, 2, Qt::AlignRight);
  siatka->addWidget(eZiarno, wiersz++, 3);

  cbSkalowanie = Utworz<QComboBox>(this, "cbSkalowanie");
  // The order must match the array Skale, because Ustawienia uses the item's index to look the
  // scaling up there.
  cbSkalowanie->addItems({QStringLiteral("brak: wartości jak w pliku"),
                          QStringLiteral("min-max: część treningowa od 0 do 1"),
                          QStringLiteral("z-score: średnia 0, odchylenie standardowe 1")});
  podpis("LabelSkalowanie", QStringLiteral("&Skalowanie:"), cbSkalowanie);
  siatka->addWidget(cbSkalowanie, wiersz++, 1, 1, 3);

  eFolder = sciezka("eFolder", "bFolder", "LabelFolder", QStringLiteral("&Folder wyników:"), bFolder);
  eFolder->setText(QDir::currentPath());

  auto* przyciski = new QHBoxLayout;
  przyciski->addStretch();
  bImportuj = Utworz<QPushButton>(this, "bImportuj");
  bImportuj->setText(QStringLiteral("&Importuj"));
  bImportuj->setDefault(true);
  bAnuluj = Utworz<QPushButton>(this, "bAnuluj");
  bAnuluj->setText(QStringLiteral("Anuluj"));
  przyciski->addWidget(bImportuj);
  przyciski->addWidget(bAnuluj);
  siatka->addLayout(przyciski, wiersz, 0, 1, 5);
  siatka->setColumnStretch(1, 1);
  siatka->setColumnStretch(3, 1);

  // textChanged also fires for setText, so a path picked in the file dialog takes the same way as
  // a typed one. Each keystroke starts a new read.
  connect(eWejscie, &QLineEdit::textChanged, this, &TOknoImportu::CzytajNaglowek);
  // A test file replaces the share, so the share is locked while one is named. Spaces alone count
  // as no file, by the same trimmed test that Ustawienia makes.
  connect(eTestowy, &QLineEdit::textChanged, this,
          [this](const QString& tekst) { ePodzial->setEnabled(tekst.trimmed().isEmpty()); });
  connect(cbKlasa, &QComboBox::currentIndexChanged, this, &TOknoImportu::PokazAtrybuty);
  // Uses the column number stored in the item, not its row: the class column is missing from the
  // list, so with class column 1 the item in row 1 stands for column 2.
  connect(lKolumny, &QListWidget::itemChanged, this, [this](QListWidgetItem* pozycja) {
    const int kolumna = pozycja->data(Qt::UserRole).toInt();
    if (pozycja->checkState() == Qt::Checked)
      pominiete_.erase(kolumna);
    else
      pominiete_.insert(kolumna);
  });
  connect(bWejscie, &QToolButton::clicked, this, [this] { WybierzPlik(eWejscie, false); });
  connect(bTestowy, &QToolButton::clicked, this, [this] { WybierzPlik(eTestowy, false); });
  connect(bFolder, &QToolButton::clicked, this, [this] { WybierzPlik(eFolder, true); });
  connect(bImportuj, &QPushButton::clicked, this, &TOknoImportu::bImportujClick);
  connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TOknoImportu::CzytajNaglowek() {
  // The watcher of an earlier name goes with its result: a stale header never shows.
  if (odczyt_) {
    // Disconnecting comes first, so that a finished signal already on its way is not delivered.
    // The read itself is not cancelled; it runs to its end and its result is dropped.
    odczyt_->disconnect(this);
    odczyt_->deleteLater();
    odczyt_ = nullptr;
  }
  const std::string plik = eWejscie->text().toStdString();
  if (plik.empty()) {
    PokazNaglowek({});
    return;
  }
  cbKlasa->setEnabled(false);
  lKolumny->setEnabled(false);
  odczyt_ = new QFutureWatcher<TOdczytNaglowka>(this);
  // Connected before setFuture, so that a read which ends at once cannot finish unnoticed.
  connect(odczyt_, &QFutureWatcherBase::finished, this, [this] {
    PokazNaglowek(odczyt_->result());
    cbKlasa->setEnabled(true);
    lKolumny->setEnabled(true);
  });
  // The task gets its own copy of the path and touches no member, so it may outlast both its
  // watcher and the dialog.
  odczyt_->setFuture(QtConcurrent::run([plik] {
    TOdczytNaglowka odczyt;
    try {
      // The leading :: is needed: without it the name would mean the method of this class, which
      // hides the free function.
      odczyt.kolumny = ::CzytajNaglowek(plik).kolumny;
    } catch (const BladImportu& blad) {
      // A name being typed or a file that cannot be read: no columns, and why; Importuj tells it again.
      odczyt.blad = blad.what();
    }
    return odczyt;
  }));
}

// Replaces all that was known of the previous file. The left-out columns are numbers into the old
// header, so they are cleared along with the names.
void TOknoImportu::PokazNaglowek(const TOdczytNaglowka& odczyt) {
  kolumny_.clear();
  pominiete_.clear();
  for (std::size_t k = 0; k < odczyt.kolumny.size(); ++k) {
    const TKolumna& kolumna = odczyt.kolumny[k];
    kolumny_.push_back(kolumna.nazwa);
    // What the header declares not to be numbers cannot take part: left out to begin with.
    if (kolumna.rodzaj == TRodzajKolumny::Nominalna || kolumna.rodzaj == TRodzajKolumny::Inna)
      pominiete_.insert(static_cast<int>(k));
  }
  // Filling the box changes its current index several times, and each change would rebuild the
  // attribute list. The signals are held back and PokazAtrybuty is called once at the end.
  const QSignalBlocker cisza(cbKlasa);
  cbKlasa->clear();
  cbKlasa->setPlaceholderText(Tekst(odczyt.blad));
  for (std::size_t k = 0; k < kolumny_.size(); ++k)
    cbKlasa->addItem(QString::number(k + 1) + QStringLiteral(": ") + Tekst(kolumny_[k]));
  // The last column is proposed as the class: with 5 columns, index 4, shown as number 5. Without
  // columns the index is -1, nothing is selected, and the placeholder with the error text becomes
  // visible.
  cbKlasa->setCurrentIndex(static_cast<int>(kolumny_.size()) - 1);
  PokazAtrybuty();
}

void TOknoImportu::PokazAtrybuty() {
  // Setting the check states would otherwise fire itemChanged and write to pominiete_ while the
  // list is being built from it.
  const QSignalBlocker cisza(lKolumny);
  lKolumny->clear();
  for (int k = 0; k < static_cast<int>(kolumny_.size()); ++k) {
    // The class column is skipped but keeps its entry in pominiete_, so it comes back unchecked if
    // the user picks another class.
    if (k == cbKlasa->currentIndex()) continue;
    auto* pozycja = new QListWidgetItem(QString::number(k + 1) + QStringLiteral(": ") + Tekst(kolumny_[k]), lKolumny);
    pozycja->setData(Qt::UserRole, k);
    // Without the selectable flag an item can only be checked or unchecked.
    pozycja->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    pozycja->setCheckState(pominiete_.contains(k) ? Qt::Unchecked : Qt::Checked);
  }
}

std::optional<TUstawieniaImportu> TOknoImportu::Ustawienia() {
  TUstawieniaImportu u;
  u.wejscie = eWejscie->text().toStdString();
  if (!eTestowy->text().trimmed().isEmpty()) {
    u.testowy = eTestowy->text().toStdString();
  } else {
    // A Polish user writes a decimal comma.
    const auto udzial = CzytajUdzial(ePodzial->text().replace(QLatin1Char(','), QLatin1Char('.')).toStdString());
    if (!udzial) {
      PokazKomunikat(
          QStringLiteral("Udział części testowej to ułamek większy od 0 i mniejszy od 1, np. 1/3 lub 0,25."));
      return std::nullopt;
    }
    u.udzialTestowy = *udzial;
  }
  const auto ziarno = CzytajZiarno(eZiarno->text().toStdString());
  if (!ziarno) {
    PokazKomunikat(QStringLiteral("Ziarno losowania to liczba całkowita od 0 do 4294967295."));
    return std::nullopt;
  }
  u.ziarno = *ziarno;
  // Columns by number: a name may stand in the header twice.
  if (cbKlasa->currentIndex() >= 0) u.kolumny.klasa = std::to_string(cbKlasa->currentIndex() + 1);
  // Columns count from 0 here and from 1 in the settings, so 4 becomes "5". The class column is
  // passed over because PokazNaglowek may have put it into pominiete_, as it does with a nominal
  // one, and it would then be both class and left out.
  for (const int k : pominiete_)
    if (k != cbKlasa->currentIndex()) u.kolumny.pominiete.push_back(std::to_string(k + 1));
  // The index is -1 when nothing is selected; that counts as no scaling.
  u.skala = Skale[std::max(cbSkalowanie->currentIndex(), 0)];
  return u;
}

// The import runs on the window's thread, so the dialog does not respond until it ends. A refused
// setting or a BladImportu leaves the dialog open with its entries, ready for another try.
void TOknoImportu::bImportujClick() {
  const auto ustawienia = Ustawienia();
  if (!ustawienia) return;
  const std::string folder = eFolder->text().toStdString();
  try {
    ::Importuj(*ustawienia, folder);
  } catch (const BladImportu& blad) {
    PokazKomunikat(QString::fromUtf8(blad.what()));
    return;
  }
  // A relative folder is resolved against the current directory now, so the stored paths hold even
  // if that directory changes later. lexically_normal then tidies the text without reading the
  // disk: /a/b/../c becomes /a/c.
  const std::filesystem::path wyniki = std::filesystem::absolute(folder);
  treningowy_ = (wyniki / PlikTreningowy).lexically_normal().string();
  testowy_ = (wyniki / PlikTestowy).lexically_normal().string();
  accept();
}

void TOknoImportu::PokazKomunikat(const QString& tekst) {
  QMessageBox okno(QMessageBox::NoIcon, QString::fromUtf8(TytulOkna), tekst, QMessageBox::Ok, this);
  okno.exec();
}

// Cancelling leaves the box as it was. A chosen path goes in through setText, which for eWejscie
// starts the reading of its header.
void TOknoImportu::WybierzPlik(QLineEdit* sciezka, bool folder) {
  QFileDialog dialog(this);
  dialog.setFileMode(folder ? QFileDialog::Directory : QFileDialog::ExistingFile);
  if (folder)
    dialog.setOption(QFileDialog::ShowDirsOnly);
  else
    dialog.setNameFilters({QStringLiteral("Dane (*.csv *.tsv *.txt *.arff)"), QStringLiteral("Wszystkie pliki (*)")});
  if (!sciezka->text().isEmpty()) dialog.selectFile(sciezka->text());
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    sciezka->setText(dialog.selectedFiles().constFirst());
}
