/*
 * Batches log lines and scroll steps and applies them to the document later, in the order they
 * were asked for. Dodaj first applies waiting steps, and PrzewinOLinie first applies waiting
 * lines, so lines and steps are never both waiting. Reading the log applies waiting lines first,
 * so callers see every line added so far.
 */
#include "PoleLogu.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

PoleLogu::PoleLogu(QWidget* rodzic) : QPlainTextEdit(rodzic) {
  setReadOnly(true);
  setUndoRedoEnabled(false);
  setTabChangesFocus(true);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void PoleLogu::Dodaj(const QString& linia) {
  // Earlier steps must act on the log as it was before this line; otherwise the new line could
  // change where they end.
  WypchnijPrzewijanie();
  oczekujace_.append(linia);
  wypchniecie_.Zaplanuj();
}

void PoleLogu::Wyczysc() {
  oczekujace_.clear();
  krokiPrzewijania_ = 0;
  clear();
  pusty_ = true;
}

int PoleLogu::LiczbaLinii() {
  WypchnijLinie();
  return pusty_ ? 0 : document()->blockCount();
}

QStringList PoleLogu::Linie() {
  WypchnijLinie();
  QStringList linie;
  if (pusty_) return linie;
  for (QTextBlock blok = document()->firstBlock(); blok.isValid(); blok = blok.next()) linie.append(blok.text());
  return linie;
}

void PoleLogu::PrzewinOLinie() {
  WypchnijLinie();
  ++krokiPrzewijania_;
  wypchniecie_.Zaplanuj();
}

void PoleLogu::Wypchnij() {
  WypchnijLinie();
  WypchnijPrzewijanie();
}

void PoleLogu::WypchnijLinie() {
  if (oczekujace_.isEmpty()) return;
  QString tekst = oczekujace_.join(QLatin1Char('\n'));
  oczekujace_.clear();
  // The break goes before new text, not after it, so no empty block trails the log: "a" and "b" go
  // in as "a\nb", a later "c" as "\nc", giving three blocks.
  if (!pusty_) tekst.prepend(QLatin1Char('\n'));
  QTextCursor kursor(document());
  kursor.movePosition(QTextCursor::End);
  kursor.insertText(tekst);
  pusty_ = false;
}

void PoleLogu::WypchnijPrzewijanie() {
  if (krokiPrzewijania_ == 0) return;
  // Steps count blocks, not wrapped lines: with block 5 at the top and 3 steps waiting, block 8 is
  // the target.
  const int cel = firstVisibleBlock().blockNumber() + krokiPrzewijania_;
  krokiPrzewijania_ = 0;
  QScrollBar* pasek = verticalScrollBar();
  if (cel < document()->blockCount() - 1) {
    // The scroll bar counts wrapped lines, so the block number is translated to the block's first
    // line.
    const int linia = document()->findBlockByNumber(cel).firstLineNumber();
    if (linia < pasek->maximum()) {
      pasek->setValue(linia);
      return;
    }
  }
  // At the end: let the edit lay out the last lines so that the last one ends in view.
  QTextCursor koniec(document());
  koniec.movePosition(QTextCursor::End);
  setTextCursor(koniec);
  ensureCursorVisible();
}
