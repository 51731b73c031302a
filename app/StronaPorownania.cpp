#include "StronaPorownania.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <exception>

#include "ModelTabeli.h"
#include "PorownanieRegul.h"
#include "TLogikaOkna.h"
#include "UtworzKontrolke.h"
#include "WykresyWynikow.h"

namespace {

TModelTabeli* ModelPorownania(const TPorownanieRegul& porownanie, const std::string& separator, QObject* rodzic) {
  std::vector<TModelTabeli::Wiersz> wiersze;
  for (const TWynikReguly& wynik : porownanie.reguly)
    wiersze.push_back(
        {QString::fromUtf8(NazwaReguly(wynik.regula).data(), static_cast<qsizetype>(NazwaReguly(wynik.regula).size())),
         wynik.miary.dokladnosc, wynik.miary.przedzial.dolna, wynik.miary.przedzial.gorna, wynik.miary.zrownowazona,
         qint64{wynik.tylkoSuma}, qint64{wynik.tylkoRegula}, wynik.p});
  return new TModelTabeli({QStringLiteral("Reguła"), QStringLiteral("Dokładność"), QStringLiteral("Przedział 95% od"),
                           QStringLiteral("do"), QStringLiteral("Zrównoważona"), QStringLiteral("Tylko suma"),
                           QStringLiteral("Tylko reguła"), QStringLiteral("McNemar p")},
                          std::move(wiersze), separator, rodzic);
}

}  // namespace

TStronaPorownania::TStronaPorownania(QWidget* rodzic, TLogikaOkna& logika, const QLocale& lokalizacja)
    : QWidget(rodzic),
      logika_(logika),
      lokalizacja_(lokalizacja),
      separator_(lokalizacja.decimalPoint().toStdString()) {
  setObjectName(QStringLiteral("StronaPorownania"));
  LabelPorownania = Utworz<QLabel>(this, "LabelPorownania");
  LabelPorownania->setWordWrap(true);
  LabelPorownania->setTextFormat(Qt::PlainText);
  LabelPorownania->setText(QStringLiteral(
      "Reguły decyzji na tych samych obiektach testowych, z K i atrybutami ostatniego „Przetwórz bazę testową”."));
  bPorownaj = Utworz<QPushButton>(this, "bPorownaj");
  bPorownaj->setText(QStringLiteral("Porównaj reguły"));
  TabelaPorownania = Utworz<QTableView>(this, "TabelaPorownania");
  TabelaPorownania->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TabelaPorownania->verticalHeader()->hide();
  WykresPorownania = Utworz<QChartView>(this, "WykresPorownania");
  WykresPorownania->setRenderHint(QPainter::Antialiasing);
  WykresPorownania->setMinimumSize(360, 240);
  auto* rzad = new QHBoxLayout;
  rzad->addWidget(LabelPorownania, 1);
  rzad->addWidget(bPorownaj);
  auto* uklad = new QVBoxLayout(this);
  uklad->addLayout(rzad);
  uklad->addWidget(TabelaPorownania);
  uklad->addWidget(WykresPorownania, 1);
  connect(bPorownaj, &QPushButton::clicked, this, [this] { Porownaj(); });
}

void TStronaPorownania::Porownaj() {
  const std::optional<TWynikPojedynczego>& pojedynczy = logika_.Wyniki.pojedynczy;
  QString powod;
  if (logika_.WykonywaneKomendy > 0)
    powod = QStringLiteral("Polecenie jeszcze trwa: porównanie po jego końcu.");
  else if (!pojedynczy)
    powod = QStringLiteral("Najpierw „Przetwórz bazę testową”: porównanie bierze jego K i atrybuty.");
  else if (static_cast<int32_t>(pojedynczy->maska.size()) != logika_.Dane.LiczbaAtrybutow)
    powod = QStringLiteral("Wczytano dane o innej liczbie atrybutów: najpierw „Przetwórz bazę testową”.");
  if (!powod.isEmpty()) {
    LabelPorownania->setText(powod);
    return;
  }
  TPorownanieRegul porownanie;
  try {
    porownanie = PorownajReguly(logika_.Dane, logika_.Odleglosc, pojedynczy->maska, pojedynczy->K, logika_.LiczbaWatkow,
                                logika_.Okno);
  } catch (const std::exception& blad) {
    LabelPorownania->setText(QString::fromUtf8(blad.what()));
    return;
  }
  LabelPorownania->setText(
      QStringLiteral("Atrybuty=%1, K=%2, obiektów testowych %3; McNemar p: dokładny test obiektów, "
                     "które tylko jedna z dwóch reguł klasyfikuje dobrze.")
          .arg(QString::fromStdString(porownanie.maska))
          .arg(porownanie.K)
          .arg(porownanie.obiekty));
  QAbstractItemModel* poprzedni = TabelaPorownania->model();
  TabelaPorownania->setModel(ModelPorownania(porownanie, separator_, this));
  delete poprzedni;
  TabelaPorownania->resizeColumnsToContents();
  QChart* poprzedniWykres = WykresPorownania->chart();
  WykresPorownania->setChart(WykresRegulK(porownanie, lokalizacja_));
  delete poprzedniWykres;
}

void DodajStronePorownania(QWidget& oknoWynikow, TLogikaOkna& logika, const QLocale& lokalizacja) {
  auto* zakladki = oknoWynikow.findChild<QTabWidget*>(QStringLiteral("Zakladki"));
  if (!zakladki) return;
  zakladki->addTab(new TStronaPorownania(zakladki, logika, lokalizacja), QStringLiteral("Porównanie reguł"));
}
