/*
 * Runs a cross-validation with the settings of the main window and shows its progress. Changes to
 * the split or the kind of run go to PokazUstawienia, which reads the main window's logic again
 * and decides what may be started. Uruchom builds the split, locks the controls of both windows
 * and hands the run stop_ and a callback to PokazPostep; the Stop button only sets stop_. The flag
 * pracuje_ marks a run in progress: it blocks a second start, a stop without a run and the closing
 * of the dialog.
 */
#include "TOknoWalidacji.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <stdexcept>

#include "DataCzas.h"
#include "PrzebiegWalidacji.h"
#include "PrzyWyjsciu.h"
#include "Raportowanie.h"
#include "TForm1.h"
#include "TLogikaOkna.h"
#include "TabeleWynikow.h"
#include "UtworzKontrolke.h"

namespace {

QRadioButton* Wybor(QWidget* rodzic, const char* nazwa, const QString& podpis) {
  auto* wybor = Utworz<QRadioButton>(rodzic, nazwa);
  wybor->setText(podpis);
  return wybor;
}

// A label for values: selectable so that a path can be copied, plain so that a file name is never
// read as markup, and wrapped so that a long one does not widen the dialog.
QLabel* Pole(QWidget* rodzic, const char* nazwa) {
  auto* pole = Utworz<QLabel>(rodzic, nazwa);
  pole->setTextFormat(Qt::PlainText);
  pole->setTextInteractionFlags(Qt::TextSelectableByMouse);
  pole->setWordWrap(true);
  return pole;
}

}  // namespace

TOknoWalidacji::TOknoWalidacji(TForm1& okno) : QDialog(&okno), okno_(okno) {
  setObjectName(QStringLiteral("OknoWalidacji"));
  setWindowTitle(QStringLiteral("Walidacja krzyżowa"));
  UtworzKontrolki();
  // Must come before the value is set, since it gives spCzesci its range and the box cuts the
  // value to it: with a smallest class of 6 the range is 2 to 6 and the ten below becomes 6.
  PokazUstawienia();
  // Ten folds, the usual choice, where the classes are large enough.
  spCzesci->setValue(10);
}

void TOknoWalidacji::UtworzKontrolki() {
  auto* ramkaCzesci = Utworz<QGroupBox>(this, "RamkaCzesci");
  ramkaCzesci->setTitle(QStringLiteral("Części zbioru treningowego"));
  // Radio buttons with the same parent exclude each other, so rbCzesci and rbPoJednym must both
  // stay children of ramkaCzesci.
  rbCzesci = Wybor(ramkaCzesci, "rbCzesci", QStringLiteral("Części warstwowe:"));
  rbCzesci->setChecked(true);
  spCzesci = Utworz<QSpinBox>(ramkaCzesci, "spCzesci");
  rbPoJednym = Wybor(ramkaCzesci, "rbPoJednym", QStringLiteral("Po jednym obiekcie (leave-one-out)"));
  spZiarno = Utworz<QSpinBox>(ramkaCzesci, "spZiarno");
  // A spin box holds an int, so seeds go up to 2147483647; the conversion to uint32_t in Czesci
  // then loses nothing.
  spZiarno->setRange(0, std::numeric_limits<int>::max());
  spZiarno->setValue(1);
  auto* czesci = new QFormLayout(ramkaCzesci);
  czesci->addRow(rbCzesci, spCzesci);
  czesci->addRow(rbPoJednym);
  czesci->addRow(QStringLiteral("Ziarno podziału:"), spZiarno);
  // The form layout makes this label itself. It is named here because PokazUstawienia looks it up
  // by exactly this name to grey it out together with the seed.
  czesci->labelForField(spZiarno)->setObjectName(QStringLiteral("lZiarno"));

  auto* ramkaPrzebiegu = Utworz<QGroupBox>(this, "RamkaPrzebiegu");
  ramkaPrzebiegu->setTitle(QStringLiteral("Przebieg"));
  rbPojedynczy = Wybor(ramkaPrzebiegu, "rbPojedynczy", QStringLiteral("Jedna klasyfikacja (K z pola)"));
  rbPojedynczy->setChecked(true);
  rbPrzeglad = Wybor(ramkaPrzebiegu, "rbPrzeglad", QStringLiteral("Każde K: wybór K"));
  rbKombinacje = Wybor(ramkaPrzebiegu, "rbKombinacje", QStringLiteral("Kombinacje atrybutów z K z pola"));
  rbKombinacjeWszystkieK =
      Wybor(ramkaPrzebiegu, "rbKombinacjeWszystkieK", QStringLiteral("Kombinacje atrybutów z każdym K"));
  // The group keeps the four kinds of run exclusive and gives one signal for all of them.
  przebiegi_ = new QButtonGroup(this);
  auto* przebieg = new QVBoxLayout(ramkaPrzebiegu);
  for (QRadioButton* wybor : {rbPojedynczy, rbPrzeglad, rbKombinacje, rbKombinacjeWszystkieK}) {
    przebiegi_->addButton(wybor);
    przebieg->addWidget(wybor);
  }

  auto* ramkaUstawien = Utworz<QGroupBox>(this, "RamkaUstawien");
  ramkaUstawien->setTitle(QStringLiteral("Z okna głównego"));
  lPlikTreningowy = Pole(ramkaUstawien, "lPlikTreningowy");
  lPlikTestowy = Pole(ramkaUstawien, "lPlikTestowy");
  lAtrybutyWalidacji = Pole(ramkaUstawien, "lAtrybutyWalidacji");
  lKWalidacji = Pole(ramkaUstawien, "lKWalidacji");
  lOdleglosc = Pole(ramkaUstawien, "lOdleglosc");
  lWatki = Pole(ramkaUstawien, "lWatki");
  auto* ustawienia = new QFormLayout(ramkaUstawien);
  ustawienia->addRow(QStringLiteral("Dane treningowe:"), lPlikTreningowy);
  ustawienia->addRow(QStringLiteral("Dane testowe:"), lPlikTestowy);
  ustawienia->addRow(QStringLiteral("Atrybuty:"), lAtrybutyWalidacji);
  ustawienia->addRow(QStringLiteral("K:"), lKWalidacji);
  ustawienia->addRow(QStringLiteral("Odległość:"), lOdleglosc);
  ustawienia->addRow(QStringLiteral("Wątków:"), lWatki);

  PasekWalidacji = Utworz<QProgressBar>(this, "PasekWalidacji");
  PasekWalidacji->setRange(0, 1);
  PasekWalidacji->setValue(0);
  lPostep = Pole(this, "lPostep");
  bUruchom = Utworz<QPushButton>(this, "bUruchom");
  bUruchom->setText(QStringLiteral("Uruchom"));
  bUruchom->setDefault(true);
  bStop = Utworz<QPushButton>(this, "bStop");
  bStop->setText(QStringLiteral("Stop"));
  bStop->setEnabled(false);
  bZamknij = Utworz<QPushButton>(this, "bZamknij");
  bZamknij->setText(QStringLiteral("Zamknij"));
  auto* przyciski = new QHBoxLayout;
  przyciski->addStretch();
  for (QPushButton* p : {bUruchom, bStop, bZamknij}) przyciski->addWidget(p);

  auto* gora = new QHBoxLayout;
  gora->addWidget(ramkaCzesci);
  gora->addWidget(ramkaPrzebiegu);
  auto* uklad = new QVBoxLayout(this);
  uklad->addLayout(gora);
  uklad->addWidget(ramkaUstawien);
  uklad->addWidget(PasekWalidacji);
  uklad->addWidget(lPostep);
  uklad->addLayout(przyciski);

  // Connected only now that every control exists, because PokazUstawienia uses nearly all of them
  // and the start values above would already have called it. A switch between two kinds of run
  // calls it twice, once for the button going off and once for the one going on.
  const auto zmiana = [this] { PokazUstawienia(); };
  connect(rbCzesci, &QRadioButton::toggled, this, zmiana);
  connect(spCzesci, &QSpinBox::valueChanged, this, zmiana);
  connect(spZiarno, &QSpinBox::valueChanged, this, zmiana);
  connect(przebiegi_, &QButtonGroup::buttonToggled, this, zmiana);
  // An error that leaves Uruchom ends in Obsluz, which shows it; it must not reach the event loop.
  connect(bUruchom, &QPushButton::clicked, this, [this] { okno_.Obsluz([this] { Uruchom(); }); });
  connect(bStop, &QPushButton::clicked, this, [this] { Zatrzymaj(); });
  connect(bZamknij, &QPushButton::clicked, this, [this] { reject(); });
}

// Can call itself: when the new range cuts the value of spCzesci, valueChanged fires and a nested
// call runs first, which finds the range already fitting and ends there. The upper end is at least
// 2, so a store whose smallest class is 0 or 1 still gives the valid range 2 to 2.
void TOknoWalidacji::PokazUstawienia() {
  const TLogikaOkna& logika = okno_.Logika();
  // Stratified folds need as many objects of every class; leave-one-out two of each.
  spCzesci->setRange(2, std::max(logika.Dane.Najmniejsza, 2));
  spCzesci->setEnabled(rbCzesci->isChecked() && !pracuje_);
  // The seed matters for stratified folds only; the leave-one-out split does not take one.
  spZiarno->setEnabled(rbCzesci->isChecked() && !pracuje_);
  findChild<QWidget*>(QStringLiteral("lZiarno"))->setEnabled(spZiarno->isEnabled());
  lPlikTreningowy->setText(QString::fromStdString(logika.PlikTreningowy));
  lPlikTestowy->setText(QString::fromStdString(logika.PlikTestowy));
  const MaskaAtrybutow maska = logika.MaskaZListy();
  lAtrybutyWalidacji->setText(QStringLiteral("%1 (%2)").arg(QString::fromStdString(maska), NumeryAtrybutow(maska)));
  const TUstawieniaPrzebiegu ustawienia = logika.UstawieniaPrzebiegu();
  lOdleglosc->setText(QString::fromStdString(ustawienia.odleglosc));
  lWatki->setText(QString::number(ustawienia.watki));
  QString k;
  std::optional<TCzesci> czesci;
  // Czesci throws when the data do not allow the chosen split. The reason is then shown in the
  // place of K, czesci stays empty, and the start button below is switched off.
  try {
    czesci = Czesci();
  } catch (const std::invalid_argument& blad) {
    k = QString::fromUtf8(blad.what());
  }
  if (czesci) {
    const TUstawieniaWalidacji walidacja = UstawieniaWalidacji(logika, *czesci);
    // Runs over every K show the upper limit worked out for this very split, so the text changes
    // with the folds; the other two show the single K.
    k = Tryb() == TTrybPrzebiegu::PoWszystkichK || Tryb() == TTrybPrzebiegu::KombinacjeWszystkieK
            ? QStringLiteral("każde od 1 do %1 (najmniejsza klasa poza którąkolwiek częścią)")
                  .arg(walidacja.najwiekszeK)
            : QString::number(walidacja.K);
  }
  lKWalidacji->setText(k);
  bUruchom->setEnabled(czesci.has_value() && !pracuje_);
}

// Builds the split afresh from the store and the controls at each call. Uruchom calls it again
// instead of keeping what PokazUstawienia saw, so a run uses the data as they are when it starts.
TCzesci TOknoWalidacji::Czesci() const {
  const TMagazynDanych& dane = okno_.Logika().Dane;
  if (rbPoJednym->isChecked()) return CzesciPoJednym(dane);
  return CzesciWarstwowe(dane, spCzesci->value(), static_cast<uint32_t>(spZiarno->value()));
}

// The buttons exclude each other, so the order of the tests does not matter; with none of these
// three checked it is the single classification.
TTrybPrzebiegu TOknoWalidacji::Tryb() const {
  if (rbPrzeglad->isChecked()) return TTrybPrzebiegu::PoWszystkichK;
  if (rbKombinacje->isChecked()) return TTrybPrzebiegu::Kombinacje;
  if (rbKombinacjeWszystkieK->isChecked()) return TTrybPrzebiegu::KombinacjeWszystkieK;
  return TTrybPrzebiegu::Pojedynczy;
}

// Sets pracuje_ before anything else because PokazUstawienia, called last, reads it. The fold
// count, the seed and the start button are left out of the list: their state depends on more than
// the run, and PokazUstawienia decides it.
void TOknoWalidacji::UstawPrace(bool pracuje) {
  pracuje_ = pracuje;
  for (QWidget* kontrolka : std::initializer_list<QWidget*>{rbCzesci, rbPoJednym, rbPojedynczy, rbPrzeglad,
                                                            rbKombinacje, rbKombinacjeWszystkieK, bZamknij})
    kontrolka->setEnabled(!pracuje);
  bStop->setEnabled(pracuje);
  PokazUstawienia();
}

void TOknoWalidacji::Uruchom() {
  TLogikaOkna& logika = okno_.Logika();
  if (pracuje_) return;
  // Comes before anything is locked: if the split throws, the error goes straight to Obsluz and
  // there is nothing to give back.
  const TCzesci czesci = Czesci();
  // Lives until the method ends. Being declared before oddanie, it is destroyed after it, so it
  // still stands while the controls are given back.
  TWykonywanaKomenda komenda(logika);
  // Cleared before UstawPrace enables the Stop button; a request left from the last run would end
  // this one, and clearing it later could lose a new click.
  stop_ = false;
  // The window's run controls, as during any run; given back however the run ends.
  logika.ZablokujKontrolki();
  UstawPrace(true);
  // Runs on a normal return as well as on an exception. As it fires only when the method ends, the
  // controls are still locked while the results window is brought up below.
  const TPrzyWyjsciu oddanie([&] {
    logika.OddajKontrolki();
    UstawPrace(false);
  });
  const double start = Teraz();
  // An empty bar until the first progress report brings the real total. A range of 0 to 0 would
  // show Qt's moving busy bar instead.
  PasekWalidacji->setRange(0, 1);
  PasekWalidacji->setValue(0);
  lPostep->setText(QStringLiteral("Trwa walidacja krzyżowa..."));
  try {
    PrzebiegZWalidacja(logika, Tryb(), czesci, stop_,
                       [this, start](int64_t zrobione, int64_t razem) { PokazPostep(zrobione, razem, start); });
  } catch (...) {
    lPostep->setText(QStringLiteral("Przerwano przez błąd po: %1")
                         .arg(QString::fromStdString(CzasNaTekst(Teraz() - start, okno_.SeparatorDziesietny()))));
    throw;
  }
  const QString czas = QString::fromStdString(CzasNaTekst(Teraz() - start, okno_.SeparatorDziesietny()));
  lPostep->setText(stop_ ? QStringLiteral("Zatrzymano po: %1 Wynik tego, co zrobiono, jest w oknie „Wyniki”.").arg(czas)
                         : QStringLiteral("Gotowe po: %1 Wynik jest w oknie „Wyniki”.").arg(czas));
  okno_.PokazWyniki();
  // Brings the dialog back to the front after the results window has been shown.
  activateWindow();
}

void TOknoWalidacji::PokazPostep(int64_t zrobione, int64_t razem, double start) {
  // The bar counts in 32 bits: a larger run moves it in steps.
  const int64_t krok = razem / std::numeric_limits<int>::max() + 1;
  // The step keeps both numbers within an int: for 5000000000 evaluations it is 2 + 1 = 3 and the
  // bar ends at 1666666666. For totals below the int limit the step is 1 and the bar counts
  // exactly.
  PasekWalidacji->setRange(0, static_cast<int>(razem / krok));
  PasekWalidacji->setValue(static_cast<int>(zrobione / krok));
  const double uplynelo = Teraz() - start;
  const std::string separator = okno_.SeparatorDziesietny();
  const QLocale liczby;
  QString tekst =
      QStringLiteral("Zrobiono %1 z %2 ocen części. Upłynęło: %3")
          .arg(liczby.toString(static_cast<qlonglong>(zrobione)), liczby.toString(static_cast<qlonglong>(razem)))
          .arg(QString::fromStdString(CzasNaTekst(uplynelo, separator)));
  // The estimate assumes an even pace: 100 of 400 done in 30 seconds leaves 30 * 300 / 100 = 90
  // seconds. With nothing done yet the division would be by zero, and with everything done nothing
  // remains to be told.
  if (zrobione > 0 && zrobione < razem)
    tekst += QStringLiteral(" Pozostało około: %1")
                 .arg(QString::fromStdString(CzasNaTekst(
                     uplynelo * static_cast<double>(razem - zrobione) / static_cast<double>(zrobione), separator)));
  lPostep->setText(tekst);
}

// Only asks for the stop; the run ends by itself once it has seen stop_, and Uruchom then writes
// the closing text. The button goes off after one click and UstawPrace enables it again for the
// next run.
void TOknoWalidacji::Zatrzymaj() {
  if (!pracuje_) return;
  stop_ = true;
  bStop->setEnabled(false);
  lPostep->setText(QStringLiteral("Zatrzymywanie: kończy się to, co rozpoczęte..."));
}

// Escape, the window's close button and bZamknij all end here. During a run the request is
// dropped, because Uruchom is still working with this dialog and its controls.
void TOknoWalidacji::reject() {
  if (!pracuje_) QDialog::reject();
}
