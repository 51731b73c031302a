/*
 * Colours the class cells of a confusion matrix by their share of the row, and draws the legend of
 * that scale. The proxy answers the background, text colour and alignment roles itself for columns
 * from 1 up and passes other requests to its source model. Cells and legend both take their
 * colours from KolorUdzialu, so the band matches the table.
 */
#include "KoloryMacierzy.h"

#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <algorithm>

#include "ModelTabeli.h"

namespace {

const QColor Pelny(0x1F, 0x4E, 0x96);

// Above this share the cell is dark enough for white text.
constexpr double ProgBieli = 0.5;

}  // namespace

QColor KolorUdzialu(double udzial) {
  const double u = std::clamp(udzial, 0.0, 1.0);
  // Blends each channel from 255 at share 0 to that of Pelny at share 1, with 0.5 added to round.
  // Red at share 0.5: 255 - 224 * 0.5 + 0.5 = 143.5, cut to 143.
  const auto skladowa = [u](int pelna) { return static_cast<int>(255 + (pelna - 255) * u + 0.5); };
  return {skladowa(Pelny.red()), skladowa(Pelny.green()), skladowa(Pelny.blue())};
}

QColor KolorTekstuNaUdziale(double udzial) { return udzial > ProgBieli ? Qt::white : Qt::black; }

// Sums the row from column 1, past the label, through the base class's data. A row of 3, 1, 0
// gives its first class 3 / 4 = 0.75.
double TKoloryMacierzy::Udzial(const QModelIndex& indeks) const {
  double razem = 0;
  for (int k = 1; k < columnCount(); ++k)
    razem += QIdentityProxyModel::data(index(indeks.row(), k), TModelTabeli::RolaWartosci).toDouble();
  return razem != 0 ? QIdentityProxyModel::data(indeks, TModelTabeli::RolaWartosci).toDouble() / razem : 0;
}

QVariant TKoloryMacierzy::data(const QModelIndex& indeks, int rola) const {
  if (indeks.isValid() && indeks.column() > 0) {
    if (rola == Qt::BackgroundRole) return KolorUdzialu(Udzial(indeks));
    if (rola == Qt::ForegroundRole) return KolorTekstuNaUdziale(Udzial(indeks));
    if (rola == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
  }
  return QIdentityProxyModel::data(indeks, rola);
}

TSkalaKolorow::TSkalaKolorow(QWidget* rodzic) : QWidget(rodzic) {
  setObjectName(QStringLiteral("SkalaKolorow"));
  setToolTip(QStringLiteral("Kolor komórki: jej udział w wierszu, od 0 (biały) do 1"));
}

QSize TSkalaKolorow::sizeHint() const { return {240, 2 * fontMetrics().height() + 10}; }

void TSkalaKolorow::paintEvent(QPaintEvent*) {
  QPainter malarz(this);
  const QFontMetrics miary = fontMetrics();
  const QString podpis = QStringLiteral("udział w wierszu:");
  const int lewa = miary.horizontalAdvance(podpis) + 8;
  const QRect pasek(lewa, 2, std::max(width() - lewa - 4, 20), miary.height());
  malarz.drawText(QRect(0, pasek.top(), lewa, pasek.height()), Qt::AlignLeft | Qt::AlignVCenter, podpis);
  QLinearGradient gradient(pasek.topLeft(), pasek.topRight());
  for (const double u : {0.0, 0.25, 0.5, 0.75, 1.0}) gradient.setColorAt(u, KolorUdzialu(u));
  malarz.fillRect(pasek, gradient);
  malarz.setPen(palette().color(QPalette::Mid));
  // A one-pixel outline reaches one pixel past the rectangle's right and bottom, hence the smaller
  // rectangle.
  malarz.drawRect(pasek.adjusted(0, 0, -1, -1));
  malarz.setPen(palette().color(QPalette::WindowText));
  const QLocale lokalizacja = locale();
  const int y = pasek.bottom() + 2;
  const struct {
    double u;
    Qt::Alignment wyrownanie;
  } znaczniki[] = {{0.0, Qt::AlignLeft}, {0.5, Qt::AlignHCenter}, {1.0, Qt::AlignRight}};
  for (const auto& z : znaczniki) {
    const QString tekst = lokalizacja.toString(z.u, 'g', 2);
    const int x = pasek.left() + static_cast<int>(z.u * (pasek.width() - 1));
    const int szer = miary.horizontalAdvance(tekst);
    // The end labels grow inwards from the ends of the band and the middle one is centred on its
    // point.
    const int od = z.wyrownanie == Qt::AlignLeft ? x : z.wyrownanie == Qt::AlignRight ? x - szer : x - szer / 2;
    malarz.drawText(QRect(od, y, szer, miary.height()), Qt::AlignCenter, tekst);
  }
}
