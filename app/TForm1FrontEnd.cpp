// How the window carries out what the logic asks of it.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QSlider>
#include <algorithm>

#include "BladWykonania.h"
#include "PoleLogu.h"
#include "TForm1.h"
#include "TekstDaty.h"

void TForm1::DodajDoLogu(const std::string& linia) { Log->Dodaj(QString::fromStdString(linia)); }

void TForm1::WyczyscLog() { Log->Wyczysc(); }

void TForm1::UstawWidocznoscLogu(bool widoczny) {
  Log->setVisible(widoczny);
  // Lines collected while the log was hidden are put in at once rather than at the next event
  // pass.
  if (widoczny) Log->Wypchnij();
}

// Although const, this moves waiting lines into the document before it counts.
int TForm1::LiczbaLiniiLogu() const { return Log->LiczbaLinii(); }

void TForm1::PrzewinLogOLinie() { Log->PrzewinOLinie(); }

// Paints before returning, so the panel changes even if the caller does not go back to the event
// loop.
void TForm1::OdmalujPanel() { Panel1->repaint(); }

void TForm1::UstawTekstStatusu(const std::string& tekst) { tekstStatusu_->setText(QString::fromStdString(tekst)); }

// The position always lies in 0..maximum, a position beyond it shows a full bar; an empty range
// shows an empty bar (Qt would show a busy one).
void TForm1::UstawMaksimumPaska(int maksimum) {
  // The maximum is kept as given, since the bar's own range is never shorter than 0..1. With 0
  // here, UstawPozycjePaska(5) is clamped to 0 and the bar stays empty.
  maksimumPaska_ = maksimum;
  // Read before setRange, which resets a value that no longer fits: going from 80 to a maximum of
  // 50 must leave 50.
  const int pozycja = std::clamp(Pasek->value(), 0, std::max(maksimum, 0));
  Pasek->setRange(0, std::max(maksimum, 1));
  Pasek->setValue(pozycja);
}

void TForm1::UstawPozycjePaska(int pozycja) { Pasek->setValue(std::clamp(pozycja, 0, std::max(maksimumPaska_, 0))); }

void TForm1::PrzetworzZdarzenia() {
  // Hand-offs run first, so that log lines they add are in the document before events are
  // processed. This call does not wait for new events.
  przekazania_.RunPending();
  Log->Wypchnij();
  QApplication::processEvents();
}

void TForm1::CzekajNaZdarzenia() {
  // A wake-up since the last wait, or hand-offs run now, end this wait at once.
  const bool obudzony = obudzony_.exchange(false);
  // A statement of its own, so that the hand-offs run even when a wake-up was already noted.
  const bool przekazane = przekazania_.RunPending();
  Log->Wypchnij();
  // WaitForMoreEvents sleeps until something arrives; AllEvents handles what is there and returns.
  QApplication::processEvents(obudzony || przekazane ? QEventLoop::AllEvents : QEventLoop::WaitForMoreEvents);
}

void TForm1::Obudz() {
  // Set before the wake-up is sent: should its event be consumed before the next wait begins, the
  // flag still keeps that wait from sleeping.
  obudzony_ = true;
  przekazania_.Wake();  // its notifier posts an event, which ends a wait in progress
}

void TForm1::PokazKomunikat(const std::string& tekst) {
  QMessageBox okno(QMessageBox::NoIcon, QString::fromUtf8(TytulOkna), QString::fromStdString(tekst), QMessageBox::Ok,
                   this);
  // Blocks the caller in a nested event loop until the box is closed; other events are still
  // handled meanwhile.
  okno.exec();
}

void TForm1::UstawWlaczenie(Kontrolka k, bool wlaczona) { Widzet(k)->setEnabled(wlaczona); }

// Controls without a caption (the log, the lists, the bar, the track bar) ignore texts.
void TForm1::UstawTekst(Kontrolka k, const std::string& tekst) {
  const QString t = QString::fromStdString(tekst);
  QWidget* w = Widzet(k);
  // The window and the status bar are told apart by name: the first is this widget itself, and the
  // second keeps its text in a label of its own. The rest go by widget type, with push buttons,
  // tool buttons and check boxes all being QAbstractButton. A changed text in a path edit emits
  // textChanged, so the load button's rule runs before this returns.
  if (k == Kontrolka::Okno)
    setWindowTitle(t);
  else if (k == Kontrolka::StatusBar)
    tekstStatusu_->setText(t);
  else if (auto* etykieta = qobject_cast<QLabel*>(w))
    etykieta->setText(t);
  else if (auto* przycisk = qobject_cast<QAbstractButton*>(w))
    przycisk->setText(t);
  else if (auto* edycja = qobject_cast<QLineEdit*>(w))
    edycja->setText(t);
  else if (auto* lista = qobject_cast<QComboBox*>(w))
    lista->setCurrentText(t);
}

std::string TForm1::Tekst(Kontrolka k) const {
  const QWidget* w = Widzet(k);
  QString t;
  if (k == Kontrolka::Okno)
    t = windowTitle();
  else if (k == Kontrolka::StatusBar)
    t = tekstStatusu_->text();
  else if (auto* etykieta = qobject_cast<const QLabel*>(w))
    t = etykieta->text();
  else if (auto* przycisk = qobject_cast<const QAbstractButton*>(w))
    t = przycisk->text();
  else if (auto* edycja = qobject_cast<const QLineEdit*>(w))
    t = edycja->text();
  else if (auto* lista = qobject_cast<const QComboBox*>(w))
    t = lista->currentText();
  // A control without a caption gives an empty string.
  return t.toStdString();
}

// A control whose Tag was never set reads as 0.
int TForm1::Tag(Kontrolka k) const { return Widzet(k)->property("Tag").toInt(); }

void TForm1::UstawTag(Kontrolka k, int tag) { Widzet(k)->setProperty("Tag", tag); }

namespace {
QListWidgetItem* Pozycja(const QListWidget& lista, int i) {
  // Every access by index passes here, so a bad one becomes an exception instead of a null
  // pointer: index 5 in a list of five throws. If it leaves a handler run by Obsluz, its text is
  // shown to the user.
  QListWidgetItem* pozycja = i >= 0 ? lista.item(i) : nullptr;
  if (!pozycja) throw BladWykonania("List index out of bounds (" + std::to_string(i) + ")");
  return pozycja;
}
}  // namespace

void TForm1::WyczyscAtrybuty() { lAtrybuty->clear(); }

void TForm1::DodajAtrybut(const std::string& podpis) {
  // Naming the list as parent appends the item to it and makes the list its owner.
  auto* pozycja = new QListWidgetItem(QString::fromStdString(podpis), lAtrybuty);
  pozycja->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  // Needed for the check box to appear at all: an item without a check state shows none.
  pozycja->setCheckState(Qt::Unchecked);
  pozycja->setSizeHint(QSize(0, wysokoscPozycjiAtrybutow_));
}

void TForm1::UstawZaznaczenieAtrybutu(int i, bool zaznaczony) {
  Pozycja(*lAtrybuty, i)->setCheckState(zaznaczony ? Qt::Checked : Qt::Unchecked);
}

int TForm1::LiczbaPozycjiAtrybutow() const { return lAtrybuty->count(); }

bool TForm1::AtrybutZaznaczony(int i) const { return Pozycja(*lAtrybuty, i)->checkState() == Qt::Checked; }

int TForm1::IndeksOdleglosci() const { return cbOdleglosci->currentIndex(); }

int TForm1::PozycjaWatkow() const { return tbWatki->value(); }

// The slider limits the value to its range; if that changes it, valueChanged runs the logic's
// tbWatkiChange before this returns.
void TForm1::UstawPozycjeWatkow(int pozycja) { tbWatki->setValue(pozycja); }

std::optional<std::string> TForm1::WybierzPlik() {
  if (!OpenDialog) {
    OpenDialog = new QFileDialog(this);
    OpenDialog->setObjectName(QStringLiteral("OpenDialog"));
    OpenDialog->setFileMode(QFileDialog::ExistingFile);
    OpenDialog->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog->setNameFilters({QStringLiteral("Pliki TAB (*.tab)"), QStringLiteral("Wszystkie pliki (*)")});
    OpenDialog->setSizeGripEnabled(true);
  }
  if (!ostatniPlik_.isEmpty()) OpenDialog->selectFile(ostatniPlik_);
  // Cancelling leaves ostatniPlik_ alone, so the next call still offers the file picked before.
  if (OpenDialog->exec() != QDialog::Accepted || OpenDialog->selectedFiles().isEmpty()) return std::nullopt;
  ostatniPlik_ = OpenDialog->selectedFiles().constFirst();
  return ostatniPlik_.toStdString();
}

std::string TForm1::TekstDatyICzasu(double dataCzas) const {
  const QLocale lokalizacja = lokalizacja_;  // a copy of its own: this may run on any thread
  // The leading :: is required, because the member of the same name hides the free function.
  return ::TekstDatyICzasu(dataCzas, lokalizacja).toStdString();
}
