#include "TForm1.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QToolButton>
#include <optional>

#include "ArgumentyOkna.h"
#include "PoleLogu.h"
#include "PriorytetWatku.h"
#include "StronaPorownania.h"
#include "TLogikaOkna.h"
#include "TOknoImportu.h"
#include "TOknoWalidacji.h"
#include "TOknoWynikow.h"
#include "Wersja.h"
#include "ZapisPliku.h"

TForm1* Form1 = nullptr;

TForm1::TForm1() : lokalizacja_(QLocale::system()), separator_(lokalizacja_.decimalPoint().toStdString()) {
  Form1 = this;
  logika_ = std::make_unique<TLogikaOkna>(*this);
  UtworzKontrolki();
  for (std::size_t i = 0; i < kontrolki_.size(); ++i) {
    const auto k = static_cast<Kontrolka>(i);
    kontrolki_[i] = k == Kontrolka::Okno ? this : findChild<QWidget*>(QString::fromLatin1(NazwaKontrolki(k).data()));
    kontrolki_[i]->setEnabled(OpisKontrolki(k).wlaczonaNaStart);
  }
  // A worker's hand-off wakes the event loop, which runs it between events; one wake-up at a time.
  przekazania_.SetNotifier([this] {
    if (powiadomiono_.exchange(true)) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
          powiadomiono_ = false;
          przekazania_.RunPending();
        },
        Qt::QueuedConnection);
  });
  PodlaczObslugi();

  setMinimumSize(size());
  if (const QScreen* ekran = screen()) move(ekran->availableGeometry().center() - rect().center());
  Obsluz([this] { logika_->FormCreate(); });
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

template <typename Nadawca, typename Sygnal>
void TForm1::Podlacz(Nadawca* nadawca, Sygnal sygnal, void (TLogikaOkna::*obsluga)()) {
  connect(nadawca, sygnal, this, [this, obsluga] { Obsluz([this, obsluga] { (logika_.get()->*obsluga)(); }); });
}

void TForm1::PodlaczObslugi() {
  Podlacz(eBazaWiedzy, &QLineEdit::textChanged, &TLogikaOkna::eBazaWiedzyChange);
  Podlacz(eBazaTestowa, &QLineEdit::textChanged, &TLogikaOkna::eBazaWiedzyChange);
  Podlacz(SpeedButton1, &QToolButton::clicked, &TLogikaOkna::SpeedButton1Click);
  Podlacz(SpeedButton2, &QToolButton::clicked, &TLogikaOkna::SpeedButton2Click);
  Podlacz(Button1, &QPushButton::clicked, &TLogikaOkna::Button1Click);
  Podlacz(Button2, &QPushButton::clicked, &TLogikaOkna::Button2Click);
  Podlacz(Button3, &QPushButton::clicked, &TLogikaOkna::Button3Click);
  Podlacz(Button4, &QPushButton::clicked, &TLogikaOkna::Button4Click);
  Podlacz(Button5, &QPushButton::clicked, &TLogikaOkna::Button5Click);
  Podlacz(cbOdleglosci, &QComboBox::currentIndexChanged, &TLogikaOkna::cbOdleglosciChange);
  Podlacz(tbWatki, &QSlider::valueChanged, &TLogikaOkna::tbWatkiChange);
  // Each priority item on its own: the menu's other items set no priority.
  for (QAction* pozycja : {Normalny1, Wysoki1, Rzeczywisty1})
    connect(pozycja, &QAction::triggered, this, [this, pozycja] { Obsluz([&] { UstawPriorytet(pozycja); }); });
  connect(Importuj1, &QAction::triggered, this, [this] { Obsluz([this] { ImportujDane(); }); });
  connect(Wyniki1, &QAction::triggered, this, [this] { Obsluz([this] { PokazWyniki(); }); });
  connect(Walidacja1, &QAction::triggered, this, [this] { Obsluz([this] { WalidacjaKrzyzowa(); }); });
  connect(ZapiszLog1, &QAction::triggered, this, [this] { Obsluz([this] { ZapiszLog(); }); });
  connect(OProgramie1, &QAction::triggered, this, [this] { Obsluz([this] { OProgramie(); }); });
  connect(cbLoguj, &QCheckBox::toggled, this, [this](bool zaznaczony) { loguj_ = zaznaczony; });
}

void TForm1::Obsluz(const std::function<void()>& obsluga) {
  std::optional<std::string> blad;
  try {
    obsluga();
  } catch (const std::exception& e) {
    blad = e.what();
  } catch (...) {
    blad = "Nieznany błąd.";
  }
  if (blad) PokazKomunikat(*blad);
  // A run that has ended may have left a result: an open results window shows it. A hidden one waits
  // until it is opened again.
  if (oknoWynikow_ && oknoWynikow_->isVisible()) oknoWynikow_->Odswiez();
  if (zamknijPoKomendzie_ && logika_->WykonywaneKomendy == 0) {
    zamknijPoKomendzie_ = false;
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
  }
}

void TForm1::closeEvent(QCloseEvent* zdarzenie) {
  if (logika_->WykonywaneKomendy == 0) {
    zdarzenie->accept();
    return;
  }
  // A command is still inside its handler, on this very stack: nothing may go away under it. Ask it
  // to stop as the user would, and close once it has returned.
  zdarzenie->ignore();
  zamknijPoKomendzie_ = true;
  if (oknoWalidacji_) oknoWalidacji_->Zatrzymaj();
  for (const TOpisKontrolki& opis : OpisyKontrolek) {
    if (opis.przyciskStop && Tag(opis.kontrolka) == 1) {
      qobject_cast<QPushButton*>(Widzet(opis.kontrolka))->click();
      break;
    }
  }
}

void TForm1::contextMenuEvent(QContextMenuEvent* zdarzenie) {
  // The import names the files as the pickers do, so it is there exactly when they are: not while a
  // command runs.
  Importuj1->setEnabled(SpeedButton1->isEnabled());
  // The cross-validation runs on the loaded data, as the run buttons do, and not beside another run.
  Walidacja1->setEnabled(Button2->isEnabled());
  PopupMenu1->exec(zdarzenie->globalPos());
}

namespace {
// The characters a key press types: Ctrl with a letter types a control character (Ctrl+V is 22),
// whatever text the window system attached. Delete comes with the text 0x7F (DEL), as may other
// editing keys with codes up to 159; they type nothing, so they are editing keys like Home or Left.
QString ZnakiKlawisza(const QKeyEvent& klawisz) {
  const Qt::KeyboardModifiers mod = klawisz.modifiers();
  const bool tylkoCtrl = (mod & Qt::ControlModifier) && !(mod & Qt::AltModifier);
  if (tylkoCtrl && klawisz.key() >= Qt::Key_A && klawisz.key() <= Qt::Key_Z)
    return QString(QChar(static_cast<char16_t>(klawisz.key() - Qt::Key_A + 1)));
  QString znaki = klawisz.text();
  znaki.removeIf([](QChar znak) { return znak.unicode() >= 0x7F && znak.unicode() <= 0x9F; });
  return znaki;
}

bool ZnakDozwolonyWK(QChar znak) {
  return znak.unicode() < 32 || (znak >= QLatin1Char('0') && znak <= QLatin1Char('9'));
}
}  // namespace

bool TForm1::eKKeyPress(const QString& znaki) const {
  for (const QChar znak : znaki)
    if (!ZnakDozwolonyWK(znak)) return false;
  return true;
}

bool TForm1::eventFilter(QObject* obiekt, QEvent* zdarzenie) {
  if (obiekt != eK) return QWidget::eventFilter(obiekt, zdarzenie);
  if (zdarzenie->type() == QEvent::KeyPress) return !eKKeyPress(ZnakiKlawisza(*static_cast<QKeyEvent*>(zdarzenie)));
  if (zdarzenie->type() == QEvent::InputMethod) {
    // Composed characters arrive here rather than as key presses; each is filtered on its own.
    auto* metoda = static_cast<QInputMethodEvent*>(zdarzenie);
    QString dozwolone;
    for (const QChar znak : metoda->commitString())
      if (eKKeyPress(QString(znak))) dozwolone.append(znak);
    if (dozwolone == metoda->commitString()) return false;
    QInputMethodEvent przefiltrowane(metoda->preeditString(), metoda->attributes());
    przefiltrowane.setCommitString(dozwolone, metoda->replacementStart(), metoda->replacementLength());
    QCoreApplication::sendEvent(eK, &przefiltrowane);
    return true;
  }
  return false;
}

void TForm1::UstawPriorytet(const QAction* pozycja) { UstawPriorytetWatku(pozycja->property("Tag").toInt()); }

void TForm1::ImportujDane() {
  TOknoImportu dialog(this);
  if (dialog.exec() != QDialog::Accepted) return;
  // As a picked file: into the edits, then the load button rule, which an unchanged text would not run.
  UstawTekst(Kontrolka::eBazaWiedzy, dialog.PlikTreningowyWynik());
  UstawTekst(Kontrolka::eBazaTestowa, dialog.PlikTestowyWynik());
  logika_->eBazaWiedzyChange();
}

void TForm1::PokazWyniki() {
  if (!oknoWynikow_) {
    oknoWynikow_ = new TOknoWynikow(this, logika_->Wyniki, lokalizacja_);
    oknoWynikow_->Dodaj(new TStronaPorownania(oknoWynikow_, *logika_, lokalizacja_));
  }
  oknoWynikow_->Odswiez();
  oknoWynikow_->show();
  oknoWynikow_->raise();
  oknoWynikow_->activateWindow();
}

void TForm1::WalidacjaKrzyzowa() {
  if (!oknoWalidacji_) {
    oknoWalidacji_ = new TOknoWalidacji(*this);
    oknoWalidacji_->setAttribute(Qt::WA_DeleteOnClose);
    // Modal to this window alone: the results window stays open to the user beside it.
    oknoWalidacji_->setWindowModality(Qt::WindowModal);
  }
  oknoWalidacji_->open();
}

void TForm1::ZapiszLog() {
  QByteArray tresc;
  for (const QString& linia : Log->Linie()) tresc += linia.toUtf8() + '\n';
  ZapiszPrzezDialog(this, QStringLiteral("Zapisz log"), QStringLiteral("Pliki tekstowe"), QStringLiteral("txt"),
                    QStringLiteral("log.txt"), std::move(tresc));
}

void TForm1::OProgramie() {
  const QString naglowek =
      QStringLiteral("KNN %1 (%2)").arg(QString::fromLatin1(WersjaProgramu), QString::fromLatin1(NazwaProgramuOkna));
  const QString tekst = naglowek +
                        QStringLiteral("\n\nBadanie klasyfikatora k najbliższych sąsiadów na małych zbiorach danych ") +
                        QStringLiteral("liczbowych.");
  QMessageBox okno(QMessageBox::Information, QStringLiteral("O programie"), tekst, QMessageBox::Ok, this);
  okno.exec();
}
