/*
 * Renders a chart view with a wrapped description above it into PNG or SVG bytes. Rozmiesc does
 * the layout for both formats: it runs once without a list, to size the picture, and again inside
 * Rysuj, to place the lines. Both runs must use the same fonts, flags and width, or the text would
 * not fit the room measured for it.
 */
#include "ObrazWykresu.h"

#include <QBuffer>
#include <QChartView>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

namespace {

constexpr int Margines = 8;
constexpr int Odstep = 2;  // between the lines of the description
constexpr int Uklad = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

QFont Czcionka(const QChartView& widok, bool tytul) {
  QFont czcionka = widok.font();
  czcionka.setBold(tytul);
  return czcionka;
}

// Each line's place above the chart, wrapped to the chart's width; the height of them all.
int Rozmiesc(const QChartView& widok, const QStringList& opis, std::vector<QRect>* miejsca) {
  int y = Margines;
  const int szerokosc = widok.width() - 2 * Margines;
  for (qsizetype i = 0; i < opis.size(); ++i) {
    const QFontMetrics miary(Czcionka(widok, i == 0));
    // The height of 100000 is only room to wrap in; the result is as high as the text needs.
    const QRect miejsce = miary.boundingRect(QRect(Margines, y, szerokosc, 100000), Uklad, opis[i]);
    if (miejsca) miejsca->push_back(miejsce);
    // QRect::bottom() is the last row inside the rectangle, hence the 1.
    y = miejsce.bottom() + 1 + Odstep;
  }
  return y + Margines - Odstep;
}

// The description at the top, the chart below it.
void Rysuj(QPainter& malarz, QChartView& widok, const QStringList& opis) {
  std::vector<QRect> miejsca;
  const int gora = Rozmiesc(widok, opis, &miejsca);
  // Covers the whole picture, because a new QImage starts with undefined pixels.
  malarz.fillRect(QRect(0, 0, widok.width(), gora + widok.height()), Qt::white);
  malarz.setPen(Qt::black);
  for (qsizetype i = 0; i < opis.size(); ++i) {
    malarz.setFont(Czcionka(widok, i == 0));
    malarz.drawText(miejsca[static_cast<std::size_t>(i)], Uklad, opis[i]);
  }
  widok.render(&malarz, QRectF(0, gora, widok.width(), widok.height()), widok.viewport()->rect());
}

QSize Rozmiar(QChartView& widok, const QStringList& opis) {
  return {widok.width(), Rozmiesc(widok, opis, nullptr) + widok.height()};
}

}  // namespace

QByteArray ObrazPng(QChartView& widok, const QStringList& opis) {
  QImage obraz(Rozmiar(widok, opis), QImage::Format_RGB32);
  QPainter malarz(&obraz);
  malarz.setRenderHint(QPainter::Antialiasing);
  malarz.setRenderHint(QPainter::TextAntialiasing);
  Rysuj(malarz, widok, opis);
  // The painter must let go of the image before it is saved.
  malarz.end();
  QByteArray bajty;
  QBuffer bufor(&bajty);
  bufor.open(QIODevice::WriteOnly);
  obraz.save(&bufor, "PNG");
  return bajty;
}

QByteArray ObrazSvg(QChartView& widok, const QStringList& opis) {
  QByteArray bajty;
  QBuffer bufor(&bajty);
  QSvgGenerator svg;
  // The buffer is left closed, as the generator opens it itself when painting begins.
  svg.setOutputDevice(&bufor);
  const QSize rozmiar = Rozmiar(widok, opis);
  svg.setSize(rozmiar);
  svg.setViewBox(QRect(QPoint(0, 0), rozmiar));
  svg.setTitle(opis.value(0));
  svg.setDescription(opis.mid(1).join(QLatin1Char('\n')));
  QPainter malarz(&svg);
  Rysuj(malarz, widok, opis);
  // The generator writes its document when painting ends, so bajty is complete only after this.
  malarz.end();
  return bajty;
}
