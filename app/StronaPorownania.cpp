/*
 * Builds a page with a table over a chart that compares decision rules. The comparison is not
 * stored with a result: Pokaz works it out from the data the window's logic holds at that moment,
 * with the mask and K of the last single run. Odswiez in the base class asks NumerWyniku for a
 * number and calls Pokaz only for a new one. Pokaz then either fills the label, table and chart,
 * or gives BezPorownania the reason to show instead. The table reads through one sorting proxy
 * that lives as long as the page, so a result changes only the proxy's source model.
 */
#include "StronaPorownania.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <exception>

#include "PorownanieRegul.h"
#include "TLogikaOkna.h"
#include "TabeleWynikow.h"
#include "UtworzKontrolke.h"
#include "WykresyWynikow.h"

TStronaPorownania::TStronaPorownania(QWidget* rodzic, TLogikaOkna& logika, const QLocale& lokalizacja)
    : TStronaWynikow(rodzic, "StronaPorownania", lokalizacja), logika_(logika) {
  LabelPorownania =
      Opis(this, "LabelPorownania",
           QStringLiteral("Brak wyników: tu pojawi się porównanie reguł decyzji z K i atrybutami ostatniego "
                          "„Przetwórz bazę testową”."));
  // The table over the chart, both the page's whole width.
  auto* podzial = Utworz<QSplitter>(this, "PodzialPorownania");
  podzial->setOrientation(Qt::Vertical);
  podzial->setChildrenCollapsible(false);
  TabelaPorownania = Tabela(podzial, "TabelaPorownania", true);
  sortowanie_ = new QSortFilterProxyModel(this);
  // Rows compare by the model's RolaWartosci data and not by the proxy's default, the displayed
  // text, under which "10" would come before "9".
  sortowanie_->setSortRole(TModelTabeli::RolaWartosci);
  TabelaPorownania->setModel(sortowanie_);
  WykresPorownania = Widok(podzial, "WykresPorownania");
  podzial->addWidget(TabelaPorownania);
  podzial->addWidget(WykresPorownania);
  podzial->setStretchFactor(0, 1);
  podzial->setStretchFactor(1, 3);
  podzial->setSizes({1000, 3000});  // in that proportion, whatever the first size
  bCsvPorownania = Przycisk(this, "bCsvPorownania", QStringLiteral("Zapisz tabelę (CSV)..."));
  bPngPorownania = Przycisk(this, "bPngPorownania", QStringLiteral("Zapisz wykres (PNG)..."));
  bSvgPorownania = Przycisk(this, "bSvgPorownania", QStringLiteral("Zapisz wykres (SVG)..."));
  auto* uklad = new QVBoxLayout(this);
  uklad->addWidget(LabelPorownania);
  uklad->addWidget(podzial, 1);
  uklad->addLayout(Rzad({bCsvPorownania, bPngPorownania, bSvgPorownania}));

  // The proxy is passed, not its source, so the file follows the order in which the user has
  // sorted the rows.
  connect(bCsvPorownania, &QPushButton::clicked, this,
          [this] { ZapiszCsv(sortowanie_, QStringLiteral("porownanie-regul.csv")); });
  connect(bPngPorownania, &QPushButton::clicked, this,
          [this] { ZapiszPng(WykresPorownania, opisRysunku_, QStringLiteral("porownanie-regul.png")); });
  connect(bSvgPorownania, &QPushButton::clicked, this,
          [this] { ZapiszSvg(WykresPorownania, opisRysunku_, QStringLiteral("porownanie-regul.svg")); });
}

// A nonzero number also promises Pokaz that pojedynczy is set. With result 3 left while a command
// still runs this gives 0, so Odswiez does not mark 3 as shown and takes it at a later call, once
// the count of commands is back to 0.
int32_t TStronaPorownania::NumerWyniku(const TWynikiPrzebiegow& wyniki) const {
  return wyniki.pojedynczy && logika_.WykonywaneKomendy == 0 ? wyniki.pojedynczy->numer : 0;
}

// Odswiez has recorded the result's number by now, so the reason stays on the page until a result
// with another number comes.
void TStronaPorownania::BezPorownania(const QString& powod) {
  LabelPorownania->setText(powod);
  opisRysunku_.clear();
  // The proxy does not own its source. It lets go of the model before the model is deleted; on a
  // page that has shown nothing the pointer is null and the delete does nothing.
  QAbstractItemModel* poprzedni = sortowanie_->sourceModel();
  sortowanie_->setSourceModel(nullptr);
  delete poprzedni;
  ::Pokaz(WykresPorownania, new QChart);
  for (QPushButton* przycisk : {bCsvPorownania, bPngPorownania, bSvgPorownania}) przycisk->setEnabled(false);
}

void TStronaPorownania::Pokaz(const TWynikiPrzebiegow& wyniki) {
  const TWynikPojedynczego& pojedynczy = *wyniki.pojedynczy;
  // The mask has one character per attribute of the data its run used, while the comparison runs
  // on the data loaded now. A mask of 4 characters is turned down when the data have 5 attributes.
  if (static_cast<int32_t>(pojedynczy.maska.size()) != logika_.Dane.LiczbaAtrybutow) {
    BezPorownania(
        QStringLiteral("Wczytano dane o innej liczbie atrybutów: najpierw „Przetwórz bazę testową” na nich."));
    return;
  }
  TPorownanieRegul porownanie;
  try {
    // An exception ends here as the label's text. Let through, it would leave the previous
    // comparison on the page under a number already marked as shown.
    porownanie = PorownajReguly(logika_.Dane, logika_.Odleglosc, pojedynczy.maska, pojedynczy.K, logika_.LiczbaWatkow,
                                logika_.Okno);
  } catch (const std::exception& blad) {
    BezPorownania(QString::fromUtf8(blad.what()));
    return;
  }
  const QString przebieg =
      QStringLiteral("Atrybuty=%1, K=%2").arg(QString::fromStdString(porownanie.maska)).arg(porownanie.K);
  const QStringList ustawienia = OpisUstawien(pojedynczy.ustawienia);
  LabelPorownania->setText(
      przebieg +
      QStringLiteral(", obiektów testowych %1; McNemar p: dokładny test obiektów, które tylko jedna z dwóch reguł "
                     "klasyfikuje dobrze.")
          .arg(porownanie.obiekty) +
      QLatin1Char('\n') + ustawienia.join(QLatin1Char(' ')));
  opisRysunku_ = QStringList{Tytul() + QStringLiteral(": ") + przebieg} + ustawienia;
  QAbstractItemModel* poprzedni = sortowanie_->sourceModel();
  sortowanie_->setSourceModel(ModelPorownania(porownanie, separator_, this));
  delete poprzedni;
  // Column -1 takes the proxy back to the source model's own row order, dropping a sort the user
  // chose for the previous result.
  TabelaPorownania->sortByColumn(-1, Qt::AscendingOrder);
  DopasujKolumny(TabelaPorownania);
  ::Pokaz(WykresPorownania, WykresRegulK(porownanie, lokalizacja_));
  for (QPushButton* przycisk : {bCsvPorownania, bPngPorownania, bSvgPorownania}) przycisk->setEnabled(true);
}
