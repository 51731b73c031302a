/*
 * Watches the application for message boxes, file dialogs and menus being shown and answers them
 * from the queues the test filled. A show event only schedules a look; Rozejrzyj then finds the
 * active window, records what it offers and picks an answer, and Odpowiedz posts that answer to
 * the window's event loop and arranges the next look.
 */
#include "OdpowiedziOkien.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

OdpowiedziOkien::OdpowiedziOkien() { qApp->installEventFilter(this); }

// Returns false throughout, so the windows still get their events.
bool OdpowiedziOkien::eventFilter(QObject* obiekt, QEvent* zdarzenie) {
  if (zdarzenie->type() == QEvent::Show &&
      (qobject_cast<QMessageBox*>(obiekt) || qobject_cast<QFileDialog*>(obiekt) || qobject_cast<QMenu*>(obiekt)))
    rozejrzenie_.Zaplanuj();
  return false;
}

void OdpowiedziOkien::Odpowiedz(QObject* cel, std::function<void()> odpowiedz) {
  odpowiada_ = true;
  QMetaObject::invokeMethod(
      cel,
      [this, odpowiedz = std::move(odpowiedz)] {
        // Cleared and rescheduled before the answer runs, because a click may open another modal
        // window and not return until that one is answered too.
        odpowiada_ = false;
        rozejrzenie_.Zaplanuj();
        odpowiedz();
      },
      Qt::QueuedConnection);
}

void OdpowiedziOkien::Rozejrzyj() {
  if (odpowiada_) return;
  if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
    QAction* wybrana = nullptr;
    if (!pozycjeMenu_.empty()) {
      for (QAction* a : menu->actions())
        if (a->objectName() == pozycjeMenu_.front()) wybrana = a;
      // Used up even when no action has that name; the menu is then closed.
      pozycjeMenu_.pop_front();
    }
    Odpowiedz(menu, [menu, wybrana] {
      if (wybrana)
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(wybrana).center());
      else
        menu->close();
    });
    return;
  }
  QWidget* modalny = QApplication::activeModalWidget();
  if (auto* komunikat = qobject_cast<QMessageBox*>(modalny)) {
    Komunikaty.append(komunikat->text());
    // The save dialog's question whether to replace a file is answered yes.
    Odpowiedz(komunikat, [komunikat] {
      // A box without an OK button gives null here, and Yes is clicked instead.
      QAbstractButton* przycisk = komunikat->button(QMessageBox::Ok);
      (przycisk ? przycisk : komunikat->button(QMessageBox::Yes))->click();
    });
  } else if (auto* dialog = qobject_cast<QFileDialog*>(modalny)) {
    auto* nazwa = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    PropozycjeDialogu.append(dialog->directory().filePath(nazwa->text()));
    // Stays empty both for a prepared cancel and when no answer is left, so a refused file name
    // with nothing queued behind it ends in a cancelled dialog.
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
