#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

#include "WywolanieOdroczone.h"

// Answers the window's modal dialogs as a user would, so that a test never blocks on one: a
// message box is read and closed with OK (a question answered yes); an open-file dialog gets the next prepared answer
// (a path typed in and confirmed, or nothing to cancel); a popup menu gets the next item to click, or is closed. It
// acts only when such a window shows up, so it never wakes an idle event loop itself.
class OdpowiedziOkien : public QObject {
 public:
  OdpowiedziOkien();

  QStringList Komunikaty;
  // The file each look at an open-file dialog found offered in it.
  QStringList PropozycjeDialogu;

  void OdpowiedzDialogu(std::optional<QString> plik) { odpowiedziDialogu_.push_back(std::move(plik)); }
  void KliknijWMenu(const QString& pozycja) { pozycjeMenu_.push_back(pozycja); }
  bool WszystkoUzyte() const { return odpowiedziDialogu_.empty() && pozycjeMenu_.empty(); }

 protected:
  bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

 private:
  void Rozejrzyj();
  // Every answer runs from the event loop of the dialog it answers; then the next look follows,
  // since an answer may leave the dialog open (a refused file name) or open another one.
  void Odpowiedz(QObject* cel, std::function<void()> odpowiedz);

  WywolanieOdroczone rozejrzenie_{this, [this] { Rozejrzyj(); }};
  bool odpowiada_ = false;  // an answer is on its way: one at a time
  std::deque<std::optional<QString>> odpowiedziDialogu_;
  std::deque<QString> pozycjeMenu_;
};
