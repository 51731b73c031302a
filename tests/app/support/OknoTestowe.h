#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "OdpowiedziOkien.h"
#include "TForm1.h"
#include "TLogikaOkna.h"

// A fresh window, shown without a screen, in a folder of its own that is the working folder for
// its life (the window names its default files relative to it).
class OknoTestowe {
 public:
  OknoTestowe() : poprzedni_(QDir::currentPath()) { QDir::setCurrent(katalog_.path()); }
  ~OknoTestowe() {
    okno_.reset();
    QDir::setCurrent(poprzedni_);
  }

  TForm1& Utworz() {
    okno_ = std::make_unique<TForm1>();
    okno_->show();
    if (!QTest::qWaitForWindowExposed(okno_.get())) qFatal("the window was never shown");
    return *okno_;
  }
  TForm1& Okno() { return *okno_; }
  // Workers of the window's subset search that have not ended yet.
  int PracujaceWatki() const {
    const auto& sesja = okno_->Logika().SesjaKombinacji;
    return sesja ? sesja->Pracujace() : 0;
  }
  void Zamknij() { okno_.reset(); }

  // The window's control of that name and type; a test without it cannot go on.
  template <typename T>
  T* Znajdz(const char* nazwa) {
    T* kontrolka = okno_->findChild<T*>(QLatin1String(nazwa));
    if (!kontrolka) qFatal("no control %s", nazwa);
    return kontrolka;
  }

  // The full path of a name in the folder; Plik also writes the file.
  QString Sciezka(const QString& nazwa) const { return katalog_.filePath(nazwa); }
  QString Plik(const QString& nazwa, const QByteArray& tresc) const;

  // The example folder's two files copied into the folder, the window made and "Analizuj pliki" clicked;
  // false when the example cannot be read.
  bool WczytajPrzyklad(const QString& przyklad);
  // A right click on the window, and a click on the menu item of that name when one is given.
  void WybierzZMenu(const char* pozycja);

  OdpowiedziOkien Odpowiedzi;

 private:
  QTemporaryDir katalog_;
  QString poprzedni_;
  std::unique_ptr<TForm1> okno_;
};
