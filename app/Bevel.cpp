/*
 * Paints a two-pixel groove, a dark line with a light one beside it, down the left edge or along
 * the top.
 */
#include "Bevel.h"

#include <QPainter>

Bevel::Bevel(Krawedz krawedz, QWidget* rodzic) : QWidget(rodzic), krawedz_(krawedz) {}

void Bevel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& paleta = palette();
  if (krawedz_ == Lewa) {
    p.setPen(paleta.color(QPalette::Dark));
    // drawLine includes its end point, hence the -1: a height of 20 covers pixels 0 to 19.
    p.drawLine(0, 0, 0, height() - 1);
    p.setPen(paleta.color(QPalette::Light));
    p.drawLine(1, 0, 1, height() - 1);
  } else {
    p.setPen(paleta.color(QPalette::Dark));
    p.drawLine(0, 0, width() - 1, 0);
    p.setPen(paleta.color(QPalette::Light));
    p.drawLine(0, 1, width() - 1, 1);
  }
}
