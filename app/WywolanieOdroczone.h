#pragma once

#include <QObject>
#include <functional>

// An action run once at the next event pass, however many times it was asked for before then.
class WywolanieOdroczone {
 public:
  WywolanieOdroczone(QObject* wlasciciel, std::function<void()> akcja)
      : wlasciciel_(wlasciciel), akcja_(std::move(akcja)) {}

  void Zaplanuj() {
    if (zaplanowane_) return;
    zaplanowane_ = true;
    QMetaObject::invokeMethod(
        wlasciciel_,
        [this] {
          zaplanowane_ = false;
          akcja_();
        },
        Qt::QueuedConnection);
  }

 private:
  QObject* wlasciciel_;
  std::function<void()> akcja_;
  bool zaplanowane_ = false;
};
