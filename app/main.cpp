#include <QApplication>
#include <QTranslator>

#include "ArgumentyOkna.h"
#include "TForm1.h"
#include "TlumaczeniaQt.h"

// The program is its window, with the files its command line names.
int main(int argc, char** argv) {
  TArgumentyOkna argumenty;
  if (const std::optional<int> koniec = CzytajArgumentyOkna(argc, argv, argumenty)) return *koniec;
  QApplication aplikacja(argc, argv);
  // Lets a desktop match the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(QString::fromLatin1(NazwaProgramuOkna));
  QTranslator tlumaczeniaQt;
  WczytajTlumaczeniaQt(tlumaczeniaQt);
  TForm1 okno;
  NazwijPliki(okno, argumenty);
  okno.show();
  return aplikacja.exec();
}
