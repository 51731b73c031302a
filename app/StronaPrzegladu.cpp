/*
 * Builds a page with a chart over a table that shows accuracy for K from 1 up to the planned
 * limit. Pokaz gets its figures ready in the result and turns them into a label, a chart and a
 * table model; the only thing worked out on the way is the intervals. The label has two forms,
 * depending on whether K was chosen by cross-validation or on the test set itself. The table reads
 * through a sorting proxy kept for the page's life, and opisRysunku_ is renewed with the chart so
 * that a saved picture carries the description of the run it shows.
 */
#include "StronaPrzegladu.h"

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

TStronaPrzegladu::TStronaPrzegladu(QWidget* rodzic, const QLocale& lokalizacja)
    : TStronaWynikow(rodzic, "StronaPrzegladu", lokalizacja) {
  LabelPrzegladu = Opis(this, "LabelPrzegladu",
                        QStringLiteral("Brak wyników: tu pojawi się wynik analizy po wszystkich sąsiadach."));
  // The chart over the table, both the page's whole width.
  auto* podzial = Utworz<QSplitter>(this, "PodzialPrzegladu");
  podzial->setOrientation(Qt::Vertical);
  podzial->setChildrenCollapsible(false);
  WykresPrzegladu = Widok(podzial, "WykresPrzegladu");
  TabelaPrzegladu = Tabela(podzial, "TabelaPrzegladu", true);
  sortowanie_ = new QSortFilterProxyModel(this);
  // Sorting goes by the values under RolaWartosci; the proxy would otherwise compare the displayed
  // texts, character by character.
  sortowanie_->setSortRole(TModelTabeli::RolaWartosci);
  TabelaPrzegladu->setModel(sortowanie_);
  podzial->addWidget(WykresPrzegladu);
  podzial->addWidget(TabelaPrzegladu);
  podzial->setStretchFactor(0, 3);
  podzial->setStretchFactor(1, 2);
  podzial->setSizes({3000, 2000});  // in that proportion, whatever the first size
  bCsvPrzegladu = Przycisk(this, "bCsvPrzegladu", QStringLiteral("Zapisz tabelę (CSV)..."));
  bPngPrzegladu = Przycisk(this, "bPngPrzegladu", QStringLiteral("Zapisz wykres (PNG)..."));
  bSvgPrzegladu = Przycisk(this, "bSvgPrzegladu", QStringLiteral("Zapisz wykres (SVG)..."));
  auto* uklad = new QVBoxLayout(this);
  uklad->addWidget(LabelPrzegladu);
  uklad->addWidget(podzial, 1);
  uklad->addLayout(Rzad({bCsvPrzegladu, bPngPrzegladu, bSvgPrzegladu}));

  connect(bCsvPrzegladu, &QPushButton::clicked, this,
          [this] { ZapiszCsv(sortowanie_, QStringLiteral("analiza-k.csv")); });
  // opisRysunku_ is read at the click, not when the connection is made, so the picture goes out
  // with the description of the latest result.
  connect(bPngPrzegladu, &QPushButton::clicked, this,
          [this] { ZapiszPng(WykresPrzegladu, opisRysunku_, QStringLiteral("analiza-k.png")); });
  connect(bSvgPrzegladu, &QPushButton::clicked, this,
          [this] { ZapiszSvg(WykresPrzegladu, opisRysunku_, QStringLiteral("analiza-k.svg")); });
}

// Pokaz dereferences przeglad without a check and relies on the 0 given here to keep Odswiez from
// calling it while there is no result.
int32_t TStronaPrzegladu::NumerWyniku(const TWynikiPrzebiegow& wyniki) const {
  return wyniki.przeglad ? wyniki.przeglad->numer : 0;
}

void TStronaPrzegladu::Pokaz(const TWynikiPrzebiegow& wyniki) {
  const TWynikPrzegladu& wynik = *wyniki.przeglad;
  const QString przebieg =
      QStringLiteral("Atrybuty=%1; K od 1 do %2").arg(QString::fromStdString(wynik.maska)).arg(wynik.planowane);
  QString opis;
  if (const auto& walidacja = wynik.walidacja) {
    // Chosen by the folds, scored on the test set: the honest figure is the latter.
    const TWynikWalidacji& wybranego = walidacja->wybranego;
    // Each arg chain belongs to its own literal, so the numbering starts again at %1 in the second
    // one. There the first arg puts K in both places marked %1, and the six strings fill %2 to %7
    // in one pass. The sign in "95 %:" has no digit after it and stays as it is. The two intervals
    // rest on different counts: the folds' hits out of their objects, and the test accuracy over
    // the number of test objects.
    opis =
        QStringLiteral("Wybór K: %1, na %2 obiektach treningowych. ")
            .arg(OpisCzesci(*walidacja))
            .arg(walidacja->obiekty) +
        przebieg +
        QStringLiteral(
            "; najlepsze K=%1, dokładność walidacji %2 (przedział 95 %: %3), średnia części %4, "
            "odchylenie %5. Na zbiorze testowym, który nie brał udziału w wyborze, z K=%1: "
            "dokładność %6 (przedział 95 %: %7).")
            .arg(wynik.najlepszeK)
            .arg(Dokladnosc(wynik.najlepsza), Przedzial(PrzedzialWilsona(wybranego.Trafienia(), wybranego.Obiekty())),
                 Dokladnosc(wybranego.Srednia()), Dokladnosc(wybranego.Odchylenie()), Dokladnosc(walidacja->naTestowym),
                 Przedzial(PrzedzialDokladnosci(walidacja->naTestowym, wynik.ustawienia.obiektyTestowe)));
  } else {
    // Without validation the best accuracy was itself measured on the test set, so its interval
    // takes the number of test objects.
    opis = przebieg + QStringLiteral("; najlepsze K=%1, dokładność %2 (przedział 95 %: %3).")
                          .arg(wynik.najlepszeK)
                          .arg(Dokladnosc(wynik.najlepsza))
                          .arg(Przedzial(PrzedzialDokladnosci(wynik.najlepsza, wynik.ustawienia.obiektyTestowe)));
  }
  // The accuracies run from K=1, so their count is also the last K reached: 12 of them out of 30
  // planned reads "po K=12 z 30".
  if (wynik.zatrzymany)
    opis += QStringLiteral(" Analizę zatrzymano po K=%1 z %2.").arg(wynik.dokladnosci.size()).arg(wynik.planowane);
  const QStringList ustawienia = OpisUstawien(wynik.ustawienia);
  LabelPrzegladu->setText(opis + QLatin1Char('\n') + ustawienia.join(QLatin1Char(' ')));
  // The heading for pictures names the run and, if there was one, the validation; the best K and
  // the accuracies stay in the label only.
  opisRysunku_ = QStringList{Tytul() + QStringLiteral(": ") + przebieg +
                             (wynik.walidacja ? QStringLiteral("; ") + OpisCzesci(*wynik.walidacja) : QString())} +
                 ustawienia;
  ::Pokaz(WykresPrzegladu, WykresDokladnosciK(wynik, lokalizacja_));
  // The old source is remembered before the switch and deleted after it, so the proxy never stands
  // on a destroyed model.
  QAbstractItemModel* poprzedni = sortowanie_->sourceModel();
  sortowanie_->setSourceModel(ModelPrzegladu(wynik, separator_, this));
  delete poprzedni;
  // Each new result starts in ascending order of the first column, whatever sort the user had set
  // before.
  TabelaPrzegladu->sortByColumn(0, Qt::AscendingOrder);
  DopasujKolumny(TabelaPrzegladu);
  for (QPushButton* przycisk : {bCsvPrzegladu, bPngPrzegladu, bSvgPrzegladu}) przycisk->setEnabled(true);
}
