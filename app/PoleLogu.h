#pragma once

#include <QPlainTextEdit>
#include <QStringList>

#include "WywolanieOdroczone.h"

// The log: read-only monospace lines, wrapped, with a vertical scroll bar only. Lines and scroll
// steps are collected and reach the document together, in order, at the next event pass (or when
// the log is counted or shown): a line at a time, a million lines take about a minute.
class PoleLogu : public QPlainTextEdit {
 public:
  explicit PoleLogu(QWidget* rodzic);

  void Dodaj(const QString& linia);
  void Wyczysc();
  int LiczbaLinii();
  // Every line, as added (a wrapped line is one line).
  QStringList Linie();
  // One line further down; the steps are counted in lines of the log, so as many steps as it has
  // lines always end at its last line, however the lines wrap.
  void PrzewinOLinie();
  // Everything collected so far into the document and the view.
  void Wypchnij();

 private:
  void WypchnijLinie();
  void WypchnijPrzewijanie();

  QStringList oczekujace_;
  int krokiPrzewijania_ = 0;
  bool pusty_ = true;  // an empty document still holds one empty block; this tells it from an empty line
  WywolanieOdroczone wypchniecie_{this, [this] { Wypchnij(); }};
};
