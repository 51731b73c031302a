#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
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

// "Walidacja krzyżowa..." with ten folds: the dialog after the sweep, then the results window's pages of
// the sweep and of the every-K search: PREFIX-walidacja.png, PREFIX-walidacja-przeglad.png and
// PREFIX-walidacja-kombinacje.png.
int Walidacja(TForm1& okno, QWidget& wyniki, const QString& przedrostek) {
  okno.findChild<QAction*>(QStringLiteral("Walidacja1"))->trigger();
  auto* dialog = okno.findChild<QDialog*>(QStringLiteral("OknoWalidacji"));
  if (!dialog) return 1;
  const struct {
    const char* przebieg;
    QWidget* okno;
    const char* plik;
  } przebiegi[] = {{"rbPrzeglad", dialog, "-walidacja.png"},
                   {nullptr, &wyniki, "-walidacja-przeglad.png"},
                   {"rbKombinacjeWszystkieK", &wyniki, "-walidacja-kombinacje.png"}};
  for (const auto& p : przebiegi) {
    if (p.przebieg) {
      dialog->findChild<QRadioButton*>(QLatin1String(p.przebieg))->click();
      dialog->findChild<QPushButton*>(QStringLiteral("bUruchom"))->click();
    }
    if (!Zapisz(*p.okno, przedrostek + QLatin1String(p.plik))) return 1;
  }
  return 0;
}

// The results window after each kind of run, a picture per page: PREFIX-przeglad.png,
// PREFIX-kombinacje.png, PREFIX-kombinacje-kazde-k.png and PREFIX-pojedynczy.png.
int Wyniki(TForm1& okno, const QString& przedrostek) {
  okno.findChild<QAction*>(QStringLiteral("Wyniki1"))->trigger();
  auto* wyniki = okno.findChild<QWidget*>(QStringLiteral("OknoWynikow"));
  if (!wyniki) return 1;
  const struct {
    const char* przycisk;
    const char* plik;
  } przebiegi[] = {{"Button3", "-przeglad.png"},
                   {"Button4", "-kombinacje.png"},
                   {"Button5", "-kombinacje-kazde-k.png"},
                   {"Button2", "-pojedynczy.png"}};
  for (const auto& p : przebiegi) {
    Kliknij(okno, p.przycisk);
    if (!Zapisz(*wyniki, przedrostek + QLatin1String(p.plik))) return 1;
  }
  return Walidacja(okno, *wyniki, przedrostek);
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
