#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <cstdio>
#include <cstring>

#include "TForm1.h"

namespace {

bool Zapisz(QWidget& okno, const QString& plik) {
  QApplication::processEvents();
  if (okno.grab().save(plik)) return true;
  std::fprintf(stderr, "knn-zrzut: cannot write %s\n", qPrintable(plik));
  return false;
}

void Kliknij(TForm1& okno, const char* przycisk) {
  if (auto* p = okno.findChild<QPushButton*>(QLatin1String(przycisk)); p && p->isEnabled()) p->click();
  QApplication::processEvents();
}

// The results window after the sweep, after the every-K search and after the single run, each written
// to PREFIX-przeglad.png, PREFIX-kombinacje.png and PREFIX-pojedynczy.png.
int Wyniki(TForm1& okno, const QString& przedrostek) {
  Kliknij(okno, "Button3");
  okno.findChild<QAction*>(QStringLiteral("Wyniki1"))->trigger();
  auto* wyniki = okno.findChild<QWidget*>(QStringLiteral("OknoWynikow"));
  if (!wyniki || !Zapisz(*wyniki, przedrostek + "-przeglad.png")) return 1;
  Kliknij(okno, "Button5");
  if (!Zapisz(*wyniki, przedrostek + "-kombinacje.png")) return 1;
  Kliknij(okno, "Button2");
  return Zapisz(*wyniki, przedrostek + "-pojedynczy.png") ? 0 : 1;
}

}  // namespace

// Pictures the window as the user would see it in the current folder after a click on
// "Analizuj pliki", written to the file named on the command line; with --wyniki, the results window
// after each kind of run on the files of the current folder.
int main(int argc, char** argv) {
  QApplication aplikacja(argc, argv);
  const bool wyniki = argc == 3 && std::strcmp(argv[1], "--wyniki") == 0;
  if (argc != 2 && !wyniki) {
    std::fputs("usage: knn-zrzut OUT.png | knn-zrzut --wyniki OUT-PREFIX\n", stderr);
    return 2;
  }
  TForm1 okno;
  okno.show();
  QApplication::processEvents();
  Kliknij(okno, "Button1");
  if (wyniki) return Wyniki(okno, QString::fromLocal8Bit(argv[2]));
  return Zapisz(okno, QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
