/*
 * Draws the group box by hand: an etched frame of two rectangles one pixel apart, with the caption
 * set into its top line.
 */
#include "RamkaGrupy.h"

#include <QPainter>

namespace {
constexpr int OdstepTytulu = 8;
}

void RamkaGrupy::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QFontMetrics miary = fontMetrics();
  // The top line runs through the middle of the caption's height. In a box 100 wide, the dark
  // rectangle spans columns 0 to 98 and the light one 1 to 99.
  const QRect ramka = rect().adjusted(0, miary.height() / 2, -1, -1);
  p.setPen(palette().color(QPalette::Dark));
  p.drawRect(ramka.adjusted(0, 0, -1, -1));
  p.setPen(palette().color(QPalette::Light));
  p.drawRect(ramka.adjusted(1, 1, 0, 0));
  const QRect tytul(OdstepTytulu, 0, miary.horizontalAdvance(title()), miary.height());
  // Erases the frame behind the caption, so it must follow the rectangles and precede the text.
  p.fillRect(tytul, palette().color(QPalette::Window));
  p.setPen(palette().color(QPalette::WindowText));
  p.drawText(tytul, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title());
}
