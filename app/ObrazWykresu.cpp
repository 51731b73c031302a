/*
 * Renders a chart view into bytes in memory, either as a PNG of its pixels or as an SVG drawing
 * that replays its painting.
 */
#include "ObrazWykresu.h"

#include <QBuffer>
#include <QChartView>
#include <QPainter>
#include <QPixmap>
#include <QSvgGenerator>

QByteArray ObrazPng(QChartView& widok) {
  QByteArray obraz;
  QBuffer bufor(&obraz);
  bufor.open(QIODevice::WriteOnly);
  widok.grab().save(&bufor, "PNG");
  return obraz;
}

QByteArray ObrazSvg(QChartView& widok, const QString& tytul) {
  QByteArray obraz;
  QBuffer bufor(&obraz);
  QSvgGenerator svg;
  svg.setOutputDevice(&bufor);
  svg.setSize(widok.size());
  svg.setViewBox(QRect(QPoint(0, 0), widok.size()));
  svg.setTitle(tytul);
  QPainter malarz(&svg);
  // Source and target have the view's own size, so the drawing is not scaled.
  widok.render(&malarz, QRectF(QPoint(0, 0), widok.size()), widok.viewport()->rect());
  // The generator writes the document out when painting ends, so this must come before the bytes
  // are returned.
  malarz.end();
  return obraz;
}
