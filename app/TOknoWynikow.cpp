/*
 * Shows the results of the sweep over K, of the searches through attribute combinations and of the
 * single run on a page each, and saves their tables and charts. Odswiez is the way in for new
 * results: it compares their numbers with those last shown, has the matching Pokaz method refill
 * the page and brings the newest page to the front. The Pokaz methods write into widgets made by
 * UtworzKontrolki, which the constructor runs first. Save buttons stay disabled until their page
 * has a result, and the save methods rely on that, since they dereference the model or chart.
 * Numbers in the texts and models take the decimal separator of the given locale.
 */
#include "TOknoWynikow.h"

#include <QChart>
#include <QChartView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "Format.h"
#include "ModelTabeli.h"
#include "ObrazWykresu.h"
#include "TabeleWynikow.h"
#include "UtworzKontrolke.h"
#include "WykresyWynikow.h"
#include "ZapisPliku.h"

namespace {

// Whoever enables the button must have set its model or chart before, because the click handlers
// use them without a check.
QPushButton* Przycisk(QWidget* rodzic, const char* nazwa, const QString& podpis) {
  auto* przycisk = Utworz<QPushButton>(rodzic, nazwa);
  przycisk->setText(podpis);
  przycisk->setEnabled(false);  // until there is something to save
  return przycisk;
}

// Buttons in a row at the right.
QHBoxLayout* Rzad(std::initializer_list<QPushButton*> przyciski) {
  // Made without a parent; it gets one when the caller adds it to the layout of a page. The
  // buttons remain children of the widget they were created with.
  auto* rzad = new QHBoxLayout;
  rzad->addStretch();
  for (QPushButton* przycisk : przyciski) rzad->addWidget(przycisk);
  return rzad;
}

QLabel* Opis(QWidget* rodzic, const char* nazwa, const QString& tekst) {
  auto* opis = Utworz<QLabel>(rodzic, nazwa);
  // Plain text keeps Qt from reading a "<" in the description as markup.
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
  // The row height follows the font of the table, with 6 pixels to spare, instead of the default
  // of the style.
  tabela->verticalHeader()->setDefaultSectionSize(tabela->fontMetrics().height() + 6);
  return tabela;
}

QChartView* Widok(QWidget* rodzic, const char* nazwa) {
  auto* widok = Utworz<QChartView>(rodzic, nazwa);
  widok->setRenderHint(QPainter::Antialiasing);
  widok->setMinimumSize(360, 240);
  return widok;
}

// A new chart in the view; the view does not delete the one it had.
void Pokaz(QChartView* widok, QChart* wykres) {
  // Fetched before setChart, since afterwards the view no longer knows it. The first time it is
  // the empty chart a QChartView creates for itself.
  QChart* poprzedni = widok->chart();
  widok->setChart(wykres);
  delete poprzedni;
}

// A new model in the table; the old one goes, with what the view had of it.
void Pokaz(QTableView* tabela, QAbstractItemModel* model) {
  QAbstractItemModel* poprzedni = tabela->model();
  // setModel gives the table a new selection model and leaves the old one alive, so it has to be
  // remembered here. Both old objects are deleted after the switch, when the view no longer refers
  // to them. On the first call both are null and the deletes do nothing.
  QItemSelectionModel* zaznaczenie = tabela->selectionModel();
  tabela->setModel(model);
  delete zaznaczenie;
  delete poprzedni;
  tabela->resizeColumnsToContents();
}

}  // namespace

// Qt::Window makes this a window of its own although it has a parent, which still deletes it. The
// separator is kept as a std::string, the form FormatujStalo is given: "," for a Polish locale.
TOknoWynikow::TOknoWynikow(QWidget* rodzic, const TWynikiPrzebiegow& wyniki, const QLocale& lokalizacja)
    : QWidget(rodzic, Qt::Window),
      wyniki_(wyniki),
      lokalizacja_(lokalizacja),
      separator_(lokalizacja.decimalPoint().toStdString()) {
  setObjectName(QStringLiteral("OknoWynikow"));
  setWindowTitle(QStringLiteral("Wyniki"));
  UtworzKontrolki();
  resize(900, 720);
}

// Builds the three pages with a text saying that there is no result yet, then connects the save
// buttons. The handlers look up their model or chart at the click, so a result replaced later
// needs no new connection.
void TOknoWynikow::UtworzKontrolki() {
  auto* uklad = new QVBoxLayout(this);
  Zakladki = Utworz<QTabWidget>(this, "Zakladki");
  uklad->addWidget(Zakladki);

  // The sweep.
  StronaPrzegladu = Utworz<QWidget>(Zakladki, "StronaPrzegladu");
  LabelPrzegladu = Opis(StronaPrzegladu, "LabelPrzegladu",
                        QStringLiteral("Brak wyników: tu pojawi się wynik analizy po wszystkich sąsiadach."));
  WykresPrzegladu = Widok(StronaPrzegladu, "WykresPrzegladu");
  bCsvPrzegladu = Przycisk(StronaPrzegladu, "bCsvPrzegladu", QStringLiteral("Zapisz dane (CSV)..."));
  bPngPrzegladu = Przycisk(StronaPrzegladu, "bPngPrzegladu", QStringLiteral("Zapisz wykres (PNG)..."));
  bSvgPrzegladu = Przycisk(StronaPrzegladu, "bSvgPrzegladu", QStringLiteral("Zapisz wykres (SVG)..."));
  auto* przeglad = new QVBoxLayout(StronaPrzegladu);
  przeglad->addWidget(LabelPrzegladu);
  przeglad->addWidget(WykresPrzegladu, 1);
  przeglad->addLayout(Rzad({bCsvPrzegladu, bPngPrzegladu, bSvgPrzegladu}));
  Zakladki->addTab(StronaPrzegladu, QStringLiteral("Analiza po wszystkich sąsiadach"));

  // Either search: the table of the best masks over the chart by the number of attributes.
  StronaKombinacji = Utworz<QWidget>(Zakladki, "StronaKombinacji");
  LabelKombinacji = Opis(StronaKombinacji, "LabelKombinacji",
                         QStringLiteral("Brak wyników: tu pojawi się wynik przeszukiwania kombinacji."));
  auto* podzial = Utworz<QSplitter>(StronaKombinacji, "PodzialKombinacji");
  podzial->setOrientation(Qt::Vertical);
  // Neither the table nor the chart can be dragged down to nothing.
  podzial->setChildrenCollapsible(false);
  auto* gora = new QWidget(podzial);
  TabelaNajlepszych = Tabela(gora, "TabelaNajlepszych", true);
  // This proxy stays for the life of the window; a new result replaces the source model behind it.
  // The table of classes works the other way and gets a new proxy each time.
  sortowanieNajlepszych_ = new QSortFilterProxyModel(this);
  // Sorts by the values behind the cells instead of their text, in which "10" would come before
  // "9".
  sortowanieNajlepszych_->setSortRole(TModelTabeli::RolaWartosci);
  TabelaNajlepszych->setModel(sortowanieNajlepszych_);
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
  // Stretch factors go by index, so both halves must be in the splitter by now: 0 is the table, 1
  // the chart. Equal factors share extra height evenly.
  podzial->setStretchFactor(0, 1);
  podzial->setStretchFactor(1, 1);
  auto* kombinacje = new QVBoxLayout(StronaKombinacji);
  kombinacje->addWidget(LabelKombinacji);
  kombinacje->addWidget(podzial, 1);
  Zakladki->addTab(StronaKombinacji, QStringLiteral("Kombinacje"));

  // The single run: the classes beside the confusion matrix.
  StronaPojedynczego = Utworz<QWidget>(Zakladki, "StronaPojedynczego");
  LabelPojedynczego = Opis(StronaPojedynczego, "LabelPojedynczego",
                           QStringLiteral("Brak wyników: tu pojawi się wynik przetworzenia bazy testowej."));
  auto* ramkaKlas = Utworz<QGroupBox>(StronaPojedynczego, "RamkaKlas");
  ramkaKlas->setTitle(QStringLiteral("Klasy"));
  TabelaKlas = Tabela(ramkaKlas, "TabelaKlas", true);
  bCsvKlas = Przycisk(ramkaKlas, "bCsvKlas", QStringLiteral("Zapisz tabelę (CSV)..."));
  auto* klasy = new QVBoxLayout(ramkaKlas);
  klasy->addWidget(TabelaKlas, 1);
  klasy->addLayout(Rzad({bCsvKlas}));
  auto* ramkaPomylek = Utworz<QGroupBox>(StronaPojedynczego, "RamkaPomylek");
  ramkaPomylek->setTitle(QStringLiteral("Macierz pomyłek: wiersze to klasy podane, kolumny to klasy przewidziane"));
  // Not sortable: the rows keep the order of the model, so the matrix can be read along its
  // diagonal.
  TabelaPomylek = Tabela(ramkaPomylek, "TabelaPomylek", false);
  // Replaces the style's lower limit for a column by the width of five digits, which allows the
  // narrow columns a matrix with many classes needs.
  TabelaPomylek->horizontalHeader()->setMinimumSectionSize(
      TabelaPomylek->fontMetrics().horizontalAdvance(QLatin1String("00000")));
  bCsvPomylek = Przycisk(ramkaPomylek, "bCsvPomylek", QStringLiteral("Zapisz macierz (CSV)..."));
  auto* pomylki = new QVBoxLayout(ramkaPomylek);
  pomylki->addWidget(TabelaPomylek, 1);
  pomylki->addLayout(Rzad({bCsvPomylek}));
  auto* tabele = new QHBoxLayout;
  tabele->addWidget(ramkaKlas, 1);
  tabele->addWidget(ramkaPomylek, 1);
  auto* pojedynczy = new QVBoxLayout(StronaPojedynczego);
  pojedynczy->addWidget(LabelPojedynczego);
  pojedynczy->addLayout(tabele, 1);
  Zakladki->addTab(StronaPojedynczego, QStringLiteral("Przetwórz bazę testową"));

  connect(bCsvPrzegladu, &QPushButton::clicked, this,
          [this] { ZapiszCsv(modelPrzegladu_, QStringLiteral("analiza-k.csv")); });
  connect(bPngPrzegladu, &QPushButton::clicked, this,
          [this] { ZapiszPng(WykresPrzegladu, QStringLiteral("analiza-k.png")); });
  connect(bSvgPrzegladu, &QPushButton::clicked, this,
          [this] { ZapiszSvg(WykresPrzegladu, QStringLiteral("analiza-k.svg")); });
  // The proxy is passed and not its source, so the rows reach Csv in the order the user has sorted
  // them.
  connect(bCsvNajlepszych, &QPushButton::clicked, this,
          [this] { ZapiszCsv(sortowanieNajlepszych_, QStringLiteral("kombinacje.csv")); });
  connect(bPngKombinacji, &QPushButton::clicked, this,
          [this] { ZapiszPng(WykresKombinacji, QStringLiteral("kombinacje-wedlug-liczby-atrybutow.png")); });
  connect(bSvgKombinacji, &QPushButton::clicked, this,
          [this] { ZapiszSvg(WykresKombinacji, QStringLiteral("kombinacje-wedlug-liczby-atrybutow.svg")); });
  connect(bCsvKlas, &QPushButton::clicked, this,
          [this] { ZapiszCsv(TabelaKlas->model(), QStringLiteral("klasy.csv")); });
  connect(bCsvPomylek, &QPushButton::clicked, this,
          [this] { ZapiszCsv(TabelaPomylek->model(), QStringLiteral("macierz-pomylek.csv")); });
}

// Can be called at any time after construction; with nothing new it changes neither a page nor the
// tab the user is on.
void TOknoWynikow::Odswiez() {
  int32_t najnowszy = 0;
  QWidget* strona = nullptr;
  // A result not shown yet takes its page, and the newest of them the front.
  const auto nowy = [&](const auto& wynik, int32_t& pokazany, QWidget* jego) {
    // An absent result or one already shown is passed over. Results are told apart by number
    // alone, so a new one has to carry a new number.
    if (!wynik || wynik->numer == pokazany) return false;
    pokazany = wynik->numer;
    // With 3 and 5 already shown and 3, 6 and 7 now present, the search and the single run are
    // both redrawn, and 7 > 6 puts the single run in front. The comparison starts from 0, so a
    // page comes forward only for a number above 0.
    if (pokazany > najnowszy) {
      najnowszy = pokazany;
      strona = jego;
    }
    return true;
  };
  if (nowy(wyniki_.przeglad, numerPrzegladu_, StronaPrzegladu)) PokazPrzeglad(*wyniki_.przeglad);
  if (nowy(wyniki_.przeszukanie, numerPrzeszukania_, StronaKombinacji)) PokazPrzeszukanie(*wyniki_.przeszukanie);
  if (nowy(wyniki_.pojedynczy, numerPojedynczego_, StronaPojedynczego)) PokazPojedynczy(*wyniki_.pojedynczy);
  if (strona) Zakladki->setCurrentWidget(strona);
}

void TOknoWynikow::PokazPrzeglad(const TWynikPrzegladu& wynik) {
  const auto dokladnosc = [this](double d) { return QString::fromStdString(FormatujStalo(d, 4, separator_)); };
  // Each arg fills the lowest marker still open, so the calls must follow the order of the
  // numbers.
  QString opis = QStringLiteral("Atrybuty=%1; K od 1 do %2; najlepsze K=%3, dokładność %4.")
                     .arg(QString::fromStdString(wynik.maska))
                     .arg(wynik.planowane)
                     .arg(wynik.najlepszeK)
                     .arg(dokladnosc(wynik.najlepsza));
  // K starts at 1, so the count of accuracies is also the last K reached: 12 of them out of 50
  // planned read "po K=12 z 50".
  if (wynik.zatrzymany)
    opis += QStringLiteral(" Analizę zatrzymano po K=%1 z %2.").arg(wynik.dokladnosci.size()).arg(wynik.planowane);
  LabelPrzegladu->setText(opis);
  Pokaz(WykresPrzegladu, WykresDokladnosciK(wynik, lokalizacja_));
  // No table here shows this model; it feeds the CSV button. It can therefore be deleted directly,
  // without the care Pokaz takes for a view.
  delete modelPrzegladu_;
  modelPrzegladu_ = ModelPrzegladu(wynik, separator_, this);
  for (QPushButton* przycisk : {bCsvPrzegladu, bPngPrzegladu, bSvgPrzegladu}) przycisk->setEnabled(true);
}

void TOknoWynikow::PokazPrzeszukanie(const TWynikPrzeszukania& wynik) {
  // K is filled in before the next piece is appended. That piece starts again at %1, and an open
  // marker here would take its number.
  QString opis = wynik.wszystkieK ? QStringLiteral("Kombinacje atrybutów, każde K: ")
                                  : QStringLiteral("Kombinacje atrybutów, K=%1: ").arg(wynik.K);
  opis += wynik.zatrzymany ? QStringLiteral("przeszukiwanie zatrzymano po %1 z %2 kombinacji.")
                           : QStringLiteral("ocenione wszystkie (%1 z %2).");
  // Fills the two markers of whichever ending was chosen, for instance "po 200 z 1000". It has to
  // come before the next sentence, which also counts from %1.
  opis = opis.arg(wynik.ocenione).arg(wynik.planowane);
  opis += QStringLiteral(" Optymalne: Atrybuty=%1, K=%2, dokładność %3.")
              .arg(QString::fromStdString(wynik.maska))
              .arg(wynik.najlepszeK)
              .arg(QString::fromStdString(FormatujStalo(wynik.najlepsza, 4, separator_)));
  // Built before the text is finished, because the text gives the number of rows, and ties for the
  // last place can make that more than the planned length.
  auto* model = ModelNajlepszych(wynik, separator_, this);
  opis += QStringLiteral(" Tabela: %1 najlepszych kombinacji%2, od najlepszej (z remisami na ostatnim miejscu).")
              .arg(model->rowCount())
              .arg(wynik.wszystkieK ? QStringLiteral(", każda maska raz ze swoim najlepszym K") : QString());
  if (!wynik.najlepsze.Pelna()) opis += QStringLiteral(" Części remisów nie pokazano: było ich za wiele.");
  LabelKombinacji->setText(opis);
  // The proxy is switched to the new model before the old one is deleted, so it does not point to
  // a deleted source. With the first result there is no old model and the delete does nothing.
  QAbstractItemModel* poprzedni = sortowanieNajlepszych_->sourceModel();
  sortowanieNajlepszych_->setSourceModel(model);
  delete poprzedni;
  // Each new result starts sorted by the first column again, whatever order the user had chosen
  // for the one before.
  TabelaNajlepszych->sortByColumn(0, Qt::AscendingOrder);
  TabelaNajlepszych->resizeColumnsToContents();
  Pokaz(WykresKombinacji, WykresWedlugLiczby(wynik, lokalizacja_));
  for (QPushButton* przycisk : {bCsvNajlepszych, bPngKombinacji, bSvgKombinacji}) przycisk->setEnabled(true);
}

void TOknoWynikow::PokazPojedynczy(const TWynikPojedynczego& wynik) {
  // An object counts as correct when the predicted class equals the given one, so a label outside
  // the known classes can match nothing but an equal prediction.
  const auto poprawne = std::count_if(wynik.obiekty.begin(), wynik.obiekty.end(),
                                      [](const TKlasyfikacjaObiektu& o) { return o.przewidziana == o.poprawna; });
  QString opis = QStringLiteral("Atrybuty=%1, K=%2: dokładność %3, poprawnie %4 z %5 obiektów testowych.")
                     .arg(QString::fromStdString(wynik.maska))
                     .arg(wynik.K)
                     .arg(QString::fromStdString(FormatujStalo(wynik.dokladnosc, 4, separator_)))
                     .arg(poprawne)
                     .arg(wynik.obiekty.size());
  auto* macierz = ModelPomylek(wynik, separator_, this);
  // The matrix has a row for each class, and one more when there are labels outside them: with 3
  // classes, 4 rows bring in the extra sentence.
  if (macierz->rowCount() > wynik.liczbaKlas)
    opis += QStringLiteral(" Ostatni wiersz macierzy liczy obiekty testowe z etykietą spoza klas 1..%1.")
                .arg(wynik.liczbaKlas);
  LabelPojedynczego->setText(opis);
  // A fresh proxy with its own source for each result; Pokaz deletes the proxy the table had
  // before.
  auto* klasy = new QSortFilterProxyModel(this);
  klasy->setSortRole(TModelTabeli::RolaWartosci);
  klasy->setSourceModel(ModelKlas(wynik, separator_, klasy));
  Pokaz(TabelaKlas, klasy);
  // Has to follow Pokaz: sortByColumn acts on the model the table has at that moment, which before
  // was the old one.
  TabelaKlas->sortByColumn(0, Qt::AscendingOrder);
  // Goes to the table without a proxy, so Csv later gets the matrix in the order of its own rows.
  Pokaz(TabelaPomylek, macierz);
  for (QPushButton* przycisk : {bCsvKlas, bCsvPomylek}) przycisk->setEnabled(true);
}

// The model must not be null. Csv is an argument and so runs before ZapiszPrzezDialog starts: what
// gets saved is the table as it stood at the click, even if a new result arrives in the meantime.
void TOknoWynikow::ZapiszCsv(const QAbstractItemModel* model, const QString& nazwa) {
  ZapiszPrzezDialog(this, QStringLiteral("Zapisz tabelę"), QStringLiteral("Pliki CSV"), QStringLiteral("csv"), nazwa,
                    Csv(*model));
}

// The picture is likewise made from the view first, in the state it has at the click.
void TOknoWynikow::ZapiszPng(QChartView* wykres, const QString& nazwa) {
  ZapiszPrzezDialog(this, QStringLiteral("Zapisz wykres"), QStringLiteral("Obrazy PNG"), QStringLiteral("png"), nazwa,
                    ObrazPng(*wykres));
}

// Hands over the chart's title as well, taken from the chart now in the view, so it belongs to the
// same result as the drawing.
void TOknoWynikow::ZapiszSvg(QChartView* wykres, const QString& nazwa) {
  ZapiszPrzezDialog(this, QStringLiteral("Zapisz wykres"), QStringLiteral("Rysunki SVG"), QStringLiteral("svg"), nazwa,
                    ObrazSvg(*wykres, wykres->chart()->title()));
}
