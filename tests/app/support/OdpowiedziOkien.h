#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>
#include <optional>

// Answers the window's modal dialogs as a user would, so that a test never blocks on one: a
// message box is read and closed with OK; an open-file dialog gets the next prepared answer (a path
// to confirm, or nothing to cancel), one answer per look; a popup menu gets the item to click.
class OdpowiedziOkien : public QObject {
 public:
  OdpowiedziOkien();

  QStringList Komunikaty;
  // The file each look at an open-file dialog found offered in it.
  QStringList PropozycjeDialogu;

  void OdpowiedzDialogu(std::optional<QString> plik) { odpowiedziDialogu_.push_back(std::move(plik)); }
  void KliknijWMenu(const QString& pozycja) { pozycjeMenu_.push_back(pozycja); }
  bool WszystkoUzyte() const { return odpowiedziDialogu_.empty() && pozycjeMenu_.empty(); }

 private:
  void Rozejrzyj();
  // The answer runs from the event loop, not from the timer: it may open a dialog of its own
  // (a refused file name does), and a timer is not run again while its handler runs.
  void Odpowiedz(QObject* cel, std::function<void()> odpowiedz);

  QTimer zegar_;
  bool odpowiada_ = false;
  std::deque<std::optional<QString>> odpowiedziDialogu_;
  std::deque<QString> pozycjeMenu_;
};
