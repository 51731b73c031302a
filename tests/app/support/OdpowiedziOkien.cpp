#include "OdpowiedziOkien.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

OdpowiedziOkien::OdpowiedziOkien() {
  connect(&zegar_, &QTimer::timeout, this, &OdpowiedziOkien::Rozejrzyj);
  zegar_.start(5);
}

void OdpowiedziOkien::Odpowiedz(QObject* cel, std::function<void()> odpowiedz) {
  odpowiada_ = true;
  QMetaObject::invokeMethod(
      cel,
      [this, odpowiedz = std::move(odpowiedz)] {
        odpowiada_ = false;
        odpowiedz();
      },
      Qt::QueuedConnection);
}

void OdpowiedziOkien::Rozejrzyj() {
  if (odpowiada_) return;
  if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()); menu && !pozycjeMenu_.empty()) {
    const QString nazwa = pozycjeMenu_.front();
    pozycjeMenu_.pop_front();
    for (QAction* a : menu->actions())
      if (a->objectName() == nazwa)
        Odpowiedz(menu, [menu, a] { QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center()); });
    return;
  }
  QWidget* modalny = QApplication::activeModalWidget();
  if (auto* komunikat = qobject_cast<QMessageBox*>(modalny)) {
    Komunikaty.append(komunikat->text());
    Odpowiedz(komunikat, [komunikat] { komunikat->button(QMessageBox::Ok)->click(); });
  } else if (auto* dialog = qobject_cast<QFileDialog*>(modalny)) {
    auto* nazwa = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    PropozycjeDialogu.append(dialog->directory().filePath(nazwa->text()));
    std::optional<QString> plik;
    if (!odpowiedziDialogu_.empty()) {
      plik = odpowiedziDialogu_.front();
      odpowiedziDialogu_.pop_front();
    }
    Odpowiedz(dialog, [dialog, nazwa, plik] {
      if (!plik) {
        dialog->reject();
        return;
      }
      // Typed in and confirmed; a file that does not exist is refused and the dialog stays open.
      nazwa->setText(*plik);
      QTest::keyClick(nazwa, Qt::Key_Return);
    });
  }
}
