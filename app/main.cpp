#include <QApplication>

#include "TForm1.h"

// The program is its window: no command line, no settings.
int main(int argc, char** argv) {
  QApplication aplikacja(argc, argv);
  TForm1 okno;
  okno.show();
  return aplikacja.exec();
}
