/*
 * Holds what the result pages have in common: the rule for when a page takes in a result, the text
 * form of accuracies, the saves, and free functions that make and refill the controls. A page
 * builds itself from those functions in its constructor and is then driven through Odswiez, which
 * calls the page's own NumerWyniku and Pokaz. The free Pokaz overloads replace a chart or a model
 * and delete the one before, so what they are given must be new each time.
 */
#include "StronaWynikow.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

#include "Format.h"
#include "ModelTabeli.h"
#include "ObrazWykresu.h"
#include "UtworzKontrolke.h"
#include "ZapisPliku.h"

TStronaWynikow::TStronaWynikow(QWidget* rodzic, const char* nazwa, const QLocale& lokalizacja)
    : QWidget(rodzic), lokalizacja_(lokalizacja), separator_(lokalizacja.decimalPoint().toStdString()) {
  setObjectName(QLatin1String(nazwa));
}

// The number is recorded before Pokaz runs, so a result whose Pokaz throws is not tried again at
// the next refresh. With 2 shown, another call with 2 returns 0, while 3 is shown and returned.
int32_t TStronaWynikow::Odswiez(const TWynikiPrzebiegow& wyniki) {
  const int32_t numer = NumerWyniku(wyniki);
  if (numer == 0 || numer == pokazany_) return 0;
  pokazany_ = numer;
  Pokaz(wyniki);
  return numer;
}

QString TStronaWynikow::Dokladnosc(double wartosc) const {
  return QString::fromStdString(FormatujStalo(wartosc, 4, separator_));
}

QString TStronaWynikow::Przedzial(const TPrzedzial& przedzial) const {
  return Dokladnosc(przedzial.dolna) + QStringLiteral("–") + Dokladnosc(przedzial.gorna);
}

// The content is made before the dialog function is entered, so it is the table as it stood at the
// click, even if a new result comes while the user picks a name. The two picture saves work the
// same way.
void TStronaWynikow::ZapiszCsv(const QAbstractItemModel* model, const QString& nazwa) {
  ZapiszPrzezDialog(this, QStringLiteral("Zapisz tabelę"), QStringLiteral("Pliki CSV"), QStringLiteral("csv"), nazwa,
                    Csv(*model));
}

void TStronaWynikow::ZapiszPng(QChartView* wykres, const QStringList& opis, const QString& nazwa) {
  ZapiszPrzezDialog(this, QStringLiteral("Zapisz wykres"), QStringLiteral("Obrazy PNG"), QStringLiteral("png"), nazwa,
                    ObrazPng(*wykres, opis));
}

void TStronaWynikow::ZapiszSvg(QChartView* wykres, const QStringList& opis, const QString& nazwa) {
  ZapiszPrzezDialog(this, QStringLiteral("Zapisz wykres"), QStringLiteral("Rysunki SVG"), QStringLiteral("svg"), nazwa,
                    ObrazSvg(*wykres, opis));
}

QPushButton* Przycisk(QWidget* rodzic, const char* nazwa, const QString& podpis) {
  auto* przycisk = Utworz<QPushButton>(rodzic, nazwa);
  przycisk->setText(podpis);
  przycisk->setEnabled(false);
  return przycisk;
}

// The row has no parent yet: the caller must add it to a layout, which then owns it.
QHBoxLayout* Rzad(std::initializer_list<QWidget*> kontrolki) {
  auto* rzad = new QHBoxLayout;
  rzad->addStretch();
  for (QWidget* kontrolka : kontrolki) rzad->addWidget(kontrolka);
  return rzad;
}

QLabel* Opis(QWidget* rodzic, const char* nazwa, const QString& tekst) {
  auto* opis = Utworz<QLabel>(rodzic, nazwa);
  // The text can hold file names, which as plain text are shown literally, even with characters
  // that rich text would take for markup. A newline still breaks the line.
  opis->setTextFormat(Qt::PlainText);
  opis->setWordWrap(true);
  opis->setTextInteractionFlags(Qt::TextSelectableByMouse);
  opis->setText(tekst);
  return opis;
}

QTableView* Tabela(QWidget* rodzic, const char* nazwa, bool sortowana) {
  auto* tabela = Utworz<QTableView>(rodzic, nazwa);
  tabela->setSortingEnabled(sortowana);
  tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
  tabela->setAlternatingRowColors(true);
  tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tabela->verticalHeader()->hide();
  // Row height follows the view's font: a font 16 pixels high gives rows of 22.
  tabela->verticalHeader()->setDefaultSectionSize(tabela->fontMetrics().height() + 6);
  return tabela;
}

// The table must already have a model. The scroll bar's width is counted whether or not it is
// showing: a frame of 1, a bar of 15 and columns of 80 and 60 give 2 + 15 + 140 = 157. The height
// adds up every row, not just those in view.
QSize DopasujKolumny(QTableView* tabela) {
  tabela->resizeColumnsToContents();
  const int ramka = 2 * tabela->frameWidth();
  int szerokosc = ramka + tabela->verticalScrollBar()->sizeHint().width();
  for (int k = 0; k < tabela->model()->columnCount(); ++k) szerokosc += tabela->columnWidth(k);
  int wysokosc = ramka + tabela->horizontalHeader()->sizeHint().height();
  for (int w = 0; w < tabela->model()->rowCount(); ++w) wysokosc += tabela->rowHeight(w);
  return {szerokosc, wysokosc};
}

QChartView* Widok(QWidget* rodzic, const char* nazwa) {
  auto* widok = Utworz<QChartView>(rodzic, nazwa);
  widok->setRenderHint(QPainter::Antialiasing);
  widok->setMinimumSize(360, 240);
  return widok;
}

// The view takes ownership of the new chart and releases the old one, which would leak if not
// deleted here. Passing the chart already in the view would delete it while in use.
void Pokaz(QChartView* widok, QChart* wykres) {
  QChart* poprzedni = widok->chart();
  widok->setChart(wykres);
  delete poprzedni;
}

void Pokaz(QTableView* tabela, QAbstractItemModel* model) {
  QAbstractItemModel* poprzedni = tabela->model();
  // setModel gives the view a fresh selection model and leaves the old one alive, so both old
  // pointers are fetched first and deleted after the switch. The table's model is destroyed here,
  // so this does not suit a table whose sorting proxy the page keeps.
  QItemSelectionModel* zaznaczenie = tabela->selectionModel();
  tabela->setModel(model);
  delete zaznaczenie;
  delete poprzedni;
  DopasujKolumny(tabela);
}

QStringList OpisUstawien(const TUstawieniaPrzebiegu& ustawienia) {
  // Both paths go in with a single arg call, which does not search inserted text for markers: a
  // training file named "a%2.csv" keeps its name.
  return {QStringLiteral("Dane treningowe: %1; dane testowe: %2.")
              .arg(QString::fromStdString(ustawienia.plikTreningowy), QString::fromStdString(ustawienia.plikTestowy)),
          QStringLiteral("Odległość: %1; wątków: %2; obiektów testowych: %3.")
              .arg(QString::fromStdString(ustawienia.odleglosc))
              .arg(ustawienia.watki)
              .arg(ustawienia.obiektyTestowe)};
}
