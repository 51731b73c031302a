// The window's log with a million lines, as a long logged run fills it (an event pass every thousand
// lines, then the scroll to the end), against Qt's plain one-line-at-a-time append.
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <cstdio>
#include <string>

#include "Raportowanie.h"
#include "TForm1.h"

namespace {
constexpr int Linie = 1'000'000;
constexpr int LiniePorownania = 100'000;
constexpr int LinieNaPrzebieg = 1000;

std::string Linia(int i) { return "Obiekt " + std::to_string(i) + " klasa=2 przydzial=2 suma=0.1234"; }
}  // namespace

int main(int argc, char** argv) {
  // A platform already set in the environment is kept; otherwise offscreen lets the benchmark run
  // without a display. QApplication reads the variable while it is constructed, so this has to
  // come first.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication aplikacja(argc, argv);

  TForm1 okno;
  okno.show();
  QApplication::processEvents();
  QElapsedTimer zegar;
  zegar.start();
  for (int i = 0; i < Linie; ++i) {
    okno.DodajDoLogu(Linia(i));
    // True for i = 999, 1999 and so on up to 999,999, so event passes fall after whole batches of
    // 1000 lines.
    if (i % LinieNaPrzebieg == LinieNaPrzebieg - 1) okno.PrzetworzZdarzenia();
  }
  // Another pass before the clock is read, so that events still waiting count as adding and not as
  // scrolling.
  okno.PrzetworzZdarzenia();
  const double dodawanie = static_cast<double>(zegar.nsecsElapsed()) / 1e9;
  zegar.restart();
  PrzewinLog(okno);
  okno.PrzetworzZdarzenia();
  const double przewijanie = static_cast<double>(zegar.nsecsElapsed()) / 1e9;

  QPlainTextEdit zwykly;
  // The plain widget gets the size of the window's log, so both lay out the same area. This needs
  // a QPlainTextEdit with the object name Log in the window, as findChild returns null without
  // one.
  zwykly.resize(okno.findChild<QPlainTextEdit*>(QStringLiteral("Log"))->size());
  zwykly.show();
  zegar.restart();
  for (int i = 0; i < LiniePorownania; ++i) {
    zwykly.appendPlainText(QString::fromStdString(Linia(i)));
    if (i % LinieNaPrzebieg == LinieNaPrzebieg - 1) QApplication::processEvents();
  }
  const double zwykle = static_cast<double>(zegar.nsecsElapsed()) / 1e9;

  // The runs differ in length, so only the time per line compares: 2 s for 1,000,000 lines is 2
  // us.
  const double naLinie = dodawanie / Linie * 1e6, zwykleNaLinie = zwykle / LiniePorownania * 1e6;
  std::printf("log of the window: %d lines in %.2f s (%.2f us a line), scroll to the end %.3f s, %d lines counted\n",
              Linie, dodawanie, naLinie, przewijanie, okno.LiczbaLiniiLogu());
  std::printf("appendPlainText:   %d lines in %.2f s (%.2f us a line)\n", LiniePorownania, zwykle, zwykleNaLinie);
  std::printf("ratio per line:    %.1f\n", zwykleNaLinie / naLinie);
  return 0;
}
