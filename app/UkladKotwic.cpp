/*
 * Keeps the controls of a container in place by watching its resize events. Dodaj stores a
 * control's scaled rectangle and places it at once; later resizes place all the stored ones again
 * from those same rectangles. The controls are held by plain pointers, so they must outlive the
 * resizing.
 */
#include "UkladKotwic.h"

#include <QEvent>
#include <QWidget>
#include <cmath>

UkladKotwic::UkladKotwic(QWidget* kontener, QSize projekt, double skala)
    : QObject(kontener), kontener_(kontener), projekt_(projekt), skala_(skala) {
  kontener_->installEventFilter(this);
}

QRect UkladKotwic::Skaluj(QRect r) const {
  // Edges are scaled, not sizes, so neighbours that touch at 96 dpi still touch.
  const auto s = [this](int v) { return static_cast<int>(std::lround(v * skala_)); };
  // At scale 1.5, left 10 and width 10 give pixels 15 to 29, and a neighbour designed at 20 starts
  // at 30. The -1 is there because QRect's corner is its last pixel.
  return QRect(QPoint(s(r.left()), s(r.top())), QPoint(s(r.left() + r.width()) - 1, s(r.top() + r.height()) - 1));
}

void UkladKotwic::Dodaj(QWidget* kontrolka, QRect projekt, unsigned kotwice) {
  pozycje_.push_back({kontrolka, Skaluj(projekt), kotwice});
  Rozmiesc(pozycje_.back());
}

void UkladKotwic::Rozmiesc(const Pozycja& p) const {
  const QSize projekt = RozmiarProjektu();
  // Measured from the design, not from the previous size, so repeated resizes add up no error.
  const int dx = kontener_->width() - projekt.width();
  const int dy = kontener_->height() - projekt.height();
  QRect r = p.projekt;
  if (p.kotwice & KotwicaPrawa) {
    if (p.kotwice & KotwicaLewa)
      r.setWidth(r.width() + dx);
    else
      r.translate(dx, 0);
  }
  if (p.kotwice & KotwicaDolna) {
    if (p.kotwice & KotwicaGorna)
      r.setHeight(r.height() + dy);
    else
      r.translate(0, dy);
  }
  p.kontrolka->setGeometry(r);
}

bool UkladKotwic::eventFilter(QObject* obiekt, QEvent* zdarzenie) {
  if (obiekt == kontener_ && zdarzenie->type() == QEvent::Resize)
    for (const Pozycja& p : pozycje_) Rozmiesc(p);
  // False passes the event on, so the container still handles its own resize.
  return false;
}
