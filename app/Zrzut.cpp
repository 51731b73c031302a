#include <QApplication>
#include <QPushButton>
#include <cstdio>

#include "TForm1.h"

// Pictures the window as the user would see it in the current folder after a click on
// "Analizuj pliki", written to the file named on the command line.
int main(int argc, char** argv) {
  QApplication aplikacja(argc, argv);
  if (argc != 2) {
    std::fputs("usage: knn-zrzut OUT.png\n", stderr);
    return 2;
  }
  TForm1 okno;
  okno.show();
  QApplication::processEvents();
  if (auto* analizuj = okno.findChild<QPushButton*>(QStringLiteral("Button1")); analizuj && analizuj->isEnabled())
    analizuj->click();
  QApplication::processEvents();
  if (!okno.grab().save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "knn-zrzut: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
