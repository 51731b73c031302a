/*
 * Shows the outcome of one attribute search: a description, a sortable table of the best masks and
 * a chart, with buttons that save the table and the chart. The constructor builds the controls
 * with an empty sorting proxy, and Pokaz later fills them from a result. The flag wszystkieK_,
 * fixed at construction, selects which of the two searches the page reads and how it names itself
 * and its files. The save buttons work on what Pokaz last left in the proxy, the chart and
 * opisRysunku_.
 */
#include "StronaKombinacji.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "TabeleWynikow.h"
#include "UtworzKontrolke.h"
#include "WykresyWynikow.h"

TStronaKombinacji::TStronaKombinacji(QWidget* rodzic, const QLocale& lokalizacja, bool wszystkieK)
    : TStronaWynikow(rodzic, wszystkieK ? "StronaKombinacjiWszystkieK" : "StronaKombinacji", lokalizacja),
      wszystkieK_(wszystkieK) {
  LabelKombinacji = Opis(this, "LabelKombinacji",
                         wszystkieK ? QStringLiteral("Brak wyników: tu pojawi się wynik przeszukiwania kombinacji "
                                                     "atrybutów z każdym K (dolny przycisk „Kombinacje”).")
                                    : QStringLiteral("Brak wyników: tu pojawi się wynik przeszukiwania kombinacji "
                                                     "atrybutów z K z pola (górny przycisk „Kombinacje”)."));
  auto* podzial = Utworz<QSplitter>(this, "PodzialKombinacji");
  podzial->setOrientation(Qt::Vertical);
  // Neither the table nor the chart can be dragged down to nothing.
  podzial->setChildrenCollapsible(false);
  auto* gora = new QWidget(podzial);
  TabelaNajlepszych = Tabela(gora, "TabelaNajlepszych", true);
  // The proxy stays for the page's whole life and only its source changes, so the table and the
  // CSV button keep pointing at the same object. Sorting goes by the raw values, not by the
  // displayed texts.
  sortowanie_ = new QSortFilterProxyModel(this);
  sortowanie_->setSortRole(TModelTabeli::RolaWartosci);
  TabelaNajlepszych->setModel(sortowanie_);
  bCsvNajlepszych = Przycisk(gora, "bCsvNajlepszych", QStringLiteral("Zapisz tabelę (CSV)..."));
  auto* ukladGory = new QVBoxLayout(gora);
  ukladGory->setContentsMargins(0, 0, 0, 0);
  ukladGory->addWidget(TabelaNajlepszych, 1);
  ukladGory->addLayout(Rzad({bCsvNajlepszych}));
  auto* dol = new QWidget(podzial);
  WykresKombinacji = Widok(dol, "WykresKombinacji");
  bPngKombinacji = Przycisk(dol, "bPngKombinacji", QStringLiteral("Zapisz wykres (PNG)..."));
  bSvgKombinacji = Przycisk(dol, "bSvgKombinacji", QStringLiteral("Zapisz wykres (SVG)..."));
  auto* ukladDolu = new QVBoxLayout(dol);
  ukladDolu->setContentsMargins(0, 0, 0, 0);
  ukladDolu->addWidget(WykresKombinacji, 1);
  ukladDolu->addLayout(Rzad({bPngKombinacji, bSvgKombinacji}));
  podzial->addWidget(gora);
  podzial->addWidget(dol);
  podzial->setStretchFactor(0, 1);
  podzial->setStretchFactor(1, 1);
  auto* uklad = new QVBoxLayout(this);
  uklad->addWidget(LabelKombinacji);
  uklad->addWidget(podzial, 1);

  // A base name for each search, so that the files of the two pages do not share a name.
  const QString plik = wszystkieK ? QStringLiteral("kombinacje-kazde-k") : QStringLiteral("kombinacje");
  // The local plik is captured by copy, since the click comes long after the constructor has
  // returned. Saving the proxy rather than its source keeps the row order seen in the table.
  connect(bCsvNajlepszych, &QPushButton::clicked, this, [this, plik] { ZapiszCsv(sortowanie_, plik + ".csv"); });
  connect(bPngKombinacji, &QPushButton::clicked, this, [this, plik] {
    ZapiszPng(WykresKombinacji, opisRysunku_, plik + QStringLiteral("-wedlug-liczby-atrybutow.png"));
  });
  connect(bSvgKombinacji, &QPushButton::clicked, this, [this, plik] {
    ZapiszSvg(WykresKombinacji, opisRysunku_, plik + QStringLiteral("-wedlug-liczby-atrybutow.svg"));
  });
}

QString TStronaKombinacji::Tytul() const {
  return wszystkieK_ ? QStringLiteral("Kombinacje, każde K") : QStringLiteral("Kombinacje, jedno K");
}

// Gives 0 when this page's search has no result yet.
int32_t TStronaKombinacji::NumerWyniku(const TWynikiPrzebiegow& wyniki) const {
  const auto& wynik = wyniki.Przeszukanie(wszystkieK_);
  return wynik ? wynik->numer : 0;
}

// The search result must exist, as it is dereferenced unchecked; NumerWyniku gives 0 when it does
// not.
void TStronaKombinacji::Pokaz(const TWynikiPrzebiegow& wyniki) {
  const TWynikPrzeszukania& wynik = *wyniki.Przeszukanie(wszystkieK_);
  const auto& walidacja = wynik.walidacja;
  QString przebieg = QStringLiteral("Kombinacje atrybutów, %1").arg(KSzukania(wynik));
  if (walidacja) przebieg += QStringLiteral(", ") + OpisCzesci(*walidacja);
  QString opis = przebieg + QStringLiteral(": ");
  opis += wynik.zatrzymany ? QStringLiteral("przeszukiwanie zatrzymano po %1 z %2 kombinacji.")
                           : QStringLiteral("ocenione wszystkie (%1 z %2).");
  // Both variants above take the same two numbers in the same order: 500 of 1023 planned, when
  // stopped, reads "po 500 z 1023 kombinacji". They are filled in now, before further text is
  // appended.
  opis = opis.arg(wynik.ocenione).arg(wynik.planowane);
  const QString naglowekRysunku = opis;  // a picture says how far the search went
  // With validation, the best accuracy was measured on the training objects, so its interval uses
  // their number, while the test accuracy takes the number of test objects. The arg calls bind to
  // the new literal alone, so its markers start from %1 again.
  if (walidacja) {
    opis += QStringLiteral(
                " Optymalne według walidacji na %1 obiektach treningowych: Atrybuty=%2, K=%3, dokładność "
                "walidacji %4 (przedział 95 %: %5). Na zbiorze testowym, który nie brał udziału w wyborze: "
                "dokładność %6 (przedział 95 %: %7).")
                .arg(walidacja->obiekty)
                .arg(QString::fromStdString(wynik.maska))
                .arg(wynik.najlepszeK)
                .arg(Dokladnosc(wynik.najlepsza), Przedzial(PrzedzialDokladnosci(wynik.najlepsza, walidacja->obiekty)),
                     Dokladnosc(walidacja->naTestowym),
                     Przedzial(PrzedzialDokladnosci(walidacja->naTestowym, wynik.ustawienia.obiektyTestowe)));
  } else {
    // Without validation the same field najlepsza is an accuracy on the test set, and its interval
    // uses the number of test objects.
    opis += QStringLiteral(" Optymalne: Atrybuty=%1, K=%2, dokładność %3 (przedział 95 %: %4).")
                .arg(QString::fromStdString(wynik.maska))
                .arg(wynik.najlepszeK)
                .arg(Dokladnosc(wynik.najlepsza))
                .arg(Przedzial(PrzedzialDokladnosci(wynik.najlepsza, wynik.ustawienia.obiektyTestowe)));
  }
  auto* model = ModelNajlepszych(wynik, separator_, this);
  // The count is read from the finished model, because ties for the last place can make the table
  // longer than its nominal size.
  opis += QStringLiteral(" Tabela: %1 najlepszych kombinacji%2, od najlepszej (z remisami na ostatnim miejscu).")
              .arg(model->rowCount())
              .arg(wynik.wszystkieK ? QStringLiteral(", każda maska raz ze swoim najlepszym K") : QString());
  if (!wynik.najlepsze.Pelna()) opis += QStringLiteral(" Części remisów nie pokazano: było ich za wiele.");
  const QStringList ustawienia = OpisUstawien(wynik.ustawienia);
  LabelKombinacji->setText(opis + QLatin1Char('\n') + ustawienia.join(QLatin1Char(' ')));
  // The picture gets the headline without the optimum, then the settings as separate lines; the
  // label above joins those into one.
  opisRysunku_ = QStringList{naglowekRysunku} + ustawienia;
  // The old model is deleted only after the proxy has let go of it. On the first call there is
  // none, and deleting a null pointer does nothing.
  QAbstractItemModel* poprzedni = sortowanie_->sourceModel();
  sortowanie_->setSourceModel(model);
  delete poprzedni;
  // Each new result starts from the order of the first column, whatever column the user had sorted
  // by before.
  TabelaNajlepszych->sortByColumn(0, Qt::AscendingOrder);
  // The widths depend on the contents, so they are fitted after the new model is in place.
  DopasujKolumny(TabelaNajlepszych);
  ::Pokaz(WykresKombinacji, WykresWedlugLiczby(wynik, lokalizacja_));
  // From here on there is a result to save.
  for (QPushButton* przycisk : {bCsvNajlepszych, bPngKombinacji, bSvgKombinacji}) przycisk->setEnabled(true);
}
