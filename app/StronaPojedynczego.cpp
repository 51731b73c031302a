/*
 * Shows the result of classifying the test set once: a description, a table of classes, a table of
 * overall measures and a confusion matrix in counts or row shares. Pokaz computes the measures
 * once from the confusion matrix and uses them for the text and the first two tables. It also
 * stores the result in wynik_, from which PokazMacierz builds the matrix, both for a new result
 * and whenever the user switches between counts and shares. Each table has its own button that
 * saves it as CSV.
 */
#include "StronaPojedynczego.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "KoloryMacierzy.h"
#include "MiaryKlasyfikacji.h"
#include "TabeleWynikow.h"
#include "UtworzKontrolke.h"
#include "WykresyWynikow.h"

namespace {

QGroupBox* Ramka(QWidget* rodzic, const char* nazwa, const QString& tytul) {
  auto* ramka = Utworz<QGroupBox>(rodzic, nazwa);
  ramka->setTitle(tytul);
  return ramka;
}

}  // namespace

TStronaPojedynczego::TStronaPojedynczego(QWidget* rodzic, const QLocale& lokalizacja)
    : TStronaWynikow(rodzic, "StronaPojedynczego", lokalizacja) {
  LabelPojedynczego =
      Opis(this, "LabelPojedynczego", QStringLiteral("Brak wyników: tu pojawi się wynik przetworzenia bazy testowej."));

  // The classes across the top, the figures of the whole set and the matrix below them.
  auto* podzial = Utworz<QSplitter>(this, "PodzialPojedynczego");
  podzial->setOrientation(Qt::Vertical);
  podzial->setChildrenCollapsible(false);

  auto* ramkaKlas = Ramka(podzial, "RamkaKlas", QStringLiteral("Klasy"));
  TabelaKlas = Tabela(ramkaKlas, "TabelaKlas", true);
  // Stays in place while its source model is replaced with each result; it sorts by raw values, so
  // class numbers and accuracies order as numbers.
  sortowanieKlas_ = new QSortFilterProxyModel(this);
  sortowanieKlas_->setSortRole(TModelTabeli::RolaWartosci);
  TabelaKlas->setModel(sortowanieKlas_);
  bCsvKlas = Przycisk(ramkaKlas, "bCsvKlas", QStringLiteral("Zapisz tabelę (CSV)..."));
  auto* klasy = new QVBoxLayout(ramkaKlas);
  klasy->setSizeConstraint(QLayout::SetMaximumSize);  // the frame no higher than its table
  klasy->addWidget(TabelaKlas, 1);
  klasy->addLayout(Rzad({bCsvKlas}));

  auto* dol = Utworz<QSplitter>(podzial, "PodzialMiar");
  dol->setChildrenCollapsible(false);
  auto* ramkaMiar = Ramka(dol, "RamkaMiar", QStringLiteral("Cały zbiór testowy"));
  TabelaMiar = Tabela(ramkaMiar, "TabelaMiar", false);
  bCsvMiar = Przycisk(ramkaMiar, "bCsvMiar", QStringLiteral("Zapisz tabelę (CSV)..."));
  auto* miary = new QVBoxLayout(ramkaMiar);
  miary->addWidget(TabelaMiar, 1);
  miary->addLayout(Rzad({bCsvMiar}));

  auto* ramkaPomylek = Ramka(dol, "RamkaPomylek",
                             QStringLiteral("Macierz pomyłek: wiersze to klasy podane, kolumny to klasy przewidziane"));
  rbLiczby = Utworz<QRadioButton>(ramkaPomylek, "rbLiczby");
  rbLiczby->setText(QStringLiteral("Liczby obiektów"));
  // Counts are the initial choice. It is made before the toggled signal is connected, so it does
  // not trigger a rebuild.
  rbLiczby->setChecked(true);
  rbUdzialy = Utworz<QRadioButton>(ramkaPomylek, "rbUdzialy");
  rbUdzialy->setText(QStringLiteral("Udziały w wierszu"));
  auto* grupa = new QButtonGroup(ramkaPomylek);
  grupa->addButton(rbLiczby);
  grupa->addButton(rbUdzialy);
  TabelaPomylek = Tabela(ramkaPomylek, "TabelaPomylek", false);
  // A selection highlight would hide the colours that show the shares.
  TabelaPomylek->setSelectionMode(QAbstractItemView::NoSelection);
  TabelaPomylek->setAlternatingRowColors(false);
  // Colours whichever matrix model is its source, so the table's model never changes and only the
  // source is replaced in PokazMacierz.
  kolory_ = new TKoloryMacierzy(this);
  TabelaPomylek->setModel(kolory_);
  auto* skala = new TSkalaKolorow(ramkaPomylek);
  // The legend formats its numbers with its own locale, so it is given the page's.
  skala->setLocale(lokalizacja);
  // Keeps the band and the numbers below it from being squeezed when the frame is low.
  skala->setMinimumHeight(skala->sizeHint().height());
  bCsvPomylek = Przycisk(ramkaPomylek, "bCsvPomylek", QStringLiteral("Zapisz macierz (CSV)..."));
  auto* przelacznik = new QHBoxLayout;
  przelacznik->addWidget(rbLiczby);
  przelacznik->addWidget(rbUdzialy);
  przelacznik->addStretch();
  auto* pomylki = new QVBoxLayout(ramkaPomylek);
  pomylki->addLayout(przelacznik);
  pomylki->addWidget(TabelaPomylek, 1);
  auto* stopka = new QHBoxLayout;
  stopka->addWidget(skala, 1);
  stopka->addWidget(bCsvPomylek);
  pomylki->addLayout(stopka);

  dol->addWidget(ramkaMiar);
  dol->addWidget(ramkaPomylek);
  // Stretch factors go by position in the splitter, so they rely on the order of the addWidget
  // calls: two parts for the measures, three for the matrix.
  dol->setStretchFactor(0, 2);
  dol->setStretchFactor(1, 3);
  podzial->addWidget(ramkaKlas);
  podzial->addWidget(dol);
  podzial->setStretchFactor(0, 2);
  podzial->setStretchFactor(1, 3);

  auto* uklad = new QVBoxLayout(this);
  uklad->addWidget(LabelPojedynczego);
  uklad->addWidget(podzial, 1);

  // One connection is enough: the two buttons exclude each other, so this one toggles on a change
  // in either direction. Before the first result PokazMacierz returns at once.
  connect(rbUdzialy, &QRadioButton::toggled, this, [this] { PokazMacierz(); });
  connect(bCsvKlas, &QPushButton::clicked, this, [this] { ZapiszCsv(sortowanieKlas_, QStringLiteral("klasy.csv")); });
  connect(bCsvMiar, &QPushButton::clicked, this,
          [this] { ZapiszCsv(TabelaMiar->model(), QStringLiteral("miary.csv")); });
  // The choice is read at the click, so the file name matches the matrix shown at that moment.
  connect(bCsvPomylek, &QPushButton::clicked, this, [this] {
    ZapiszCsv(kolory_, rbUdzialy->isChecked() ? QStringLiteral("macierz-pomylek-udzialy.csv")
                                              : QStringLiteral("macierz-pomylek.csv"));
  });
}

// Gives 0 as long as there is no single result.
int32_t TStronaPojedynczego::NumerWyniku(const TWynikiPrzebiegow& wyniki) const {
  return wyniki.pojedynczy ? wyniki.pojedynczy->numer : 0;
}

// The single result must exist, as it is dereferenced unchecked; NumerWyniku gives 0 when it does
// not.
void TStronaPojedynczego::Pokaz(const TWynikiPrzebiegow& wyniki) {
  // Kept because the radio buttons rebuild the matrix later, when wyniki is no longer at hand.
  wynik_ = *wyniki.pojedynczy;
  const TWynikPojedynczego& wynik = *wynik_;
  const TMiaryKlasyfikacji miary = MiaryZMacierzy(MacierzPomylek(wynik), wynik.liczbaKlas);
  QString opis = QStringLiteral(
                     "Atrybuty=%1, K=%2: dokładność %3 (przedział 95 %: %4), poprawnie %5 z %6 obiektów "
                     "testowych.")
                     .arg(QString::fromStdString(wynik.maska))
                     .arg(wynik.K)
                     .arg(Dokladnosc(wynik.dokladnosc), Przedzial(miary.przedzial))
                     .arg(miary.poprawne)
                     .arg(wynik.obiekty.size());
  // With 3 classes, a fourth entry in miary.klasy means the matrix has an extra row, which this
  // sentence explains.
  if (miary.klasy.size() > static_cast<std::size_t>(wynik.liczbaKlas))
    opis += QStringLiteral(" Ostatni wiersz macierzy liczy obiekty testowe z etykietą spoza klas 1..%1.")
                .arg(wynik.liczbaKlas);
  // With validation there are two sets of figures, so the test sentence gets a prefix and the
  // validation sentence follows on its own line. The validation interval is computed from the hits
  // and the objects directly.
  if (const auto& walidacja = wynik.walidacja) {
    const TWynikWalidacji& w = walidacja->wybranego;
    opis = QStringLiteral("Na zbiorze testowym: ") + opis +
           QStringLiteral(
               "\nTe same K i atrybuty, %1, na %2 obiektach treningowych: dokładność walidacji %3 "
               "(przedział 95 %: %4), średnia części %5, odchylenie %6.")
               .arg(OpisCzesci(*walidacja))
               .arg(walidacja->obiekty)
               .arg(Dokladnosc(w.Dokladnosc()), Przedzial(PrzedzialWilsona(w.Trafienia(), w.Obiekty())),
                    Dokladnosc(w.Srednia()), Dokladnosc(w.Odchylenie()));
  }
  LabelPojedynczego->setText(opis + QLatin1Char('\n') + OpisUstawien(wynik.ustawienia).join(QLatin1Char(' ')));

  // The proxy must take the new source before the old one is deleted, or it would still refer to a
  // destroyed model. At first there is no old one and the delete does nothing.
  QAbstractItemModel* poprzednie = sortowanieKlas_->sourceModel();
  sortowanieKlas_->setSourceModel(ModelKlas(miary, wynik.liczbaKlas, separator_, this));
  delete poprzednie;
  // Returns the table to the order of its first column for each new result.
  TabelaKlas->sortByColumn(0, Qt::AscendingOrder);
  // As high as its classes need, the rest to the matrix; the figures never cut off.
  TabelaKlas->setMaximumHeight(DopasujKolumny(TabelaKlas).height() +
                               TabelaKlas->horizontalScrollBar()->sizeHint().height());
  ::Pokaz(TabelaMiar, ModelMiar(miary, separator_, this));
  // The fitted width becomes the minimum, so the splitter cannot narrow the measures below their
  // contents.
  TabelaMiar->setMinimumWidth(DopasujKolumny(TabelaMiar).width());
  // Needs wynik_, set at the start of this method.
  PokazMacierz();
  for (QPushButton* przycisk : {bCsvKlas, bCsvMiar, bCsvPomylek}) przycisk->setEnabled(true);
}

// Rebuilds the matrix from the stored result in the form chosen by the radio buttons, and replaces
// the source of the colouring proxy. The colours are the same in both forms, since the proxy works
// out each share from the row's own sum.
void TStronaPojedynczego::PokazMacierz() {
  if (!wynik_) return;
  QAbstractItemModel* poprzednia = kolory_->sourceModel();
  kolory_->setSourceModel(ModelPomylek(*wynik_, rbUdzialy->isChecked(), separator_, this));
  delete poprzednia;
  // The class columns share the room left by the labels: the matrix fills its frame.
  QHeaderView* kolumny = TabelaPomylek->horizontalHeader();
  // The narrowest column still holds a share with four decimals, with 12 pixels to spare.
  kolumny->setMinimumSectionSize(TabelaPomylek->fontMetrics().horizontalAdvance(QLatin1String("0,0000")) + 12);
  kolumny->setSectionResizeMode(QHeaderView::Stretch);
  // Must come after the call for all columns, which would set the label column to stretch too, and
  // after the new source is set, since column 0 has to exist.
  kolumny->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  // The rows share the height in the same way, so the matrix fills its frame downwards as well.
  TabelaPomylek->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}
