#pragma once

#include <QGroupBox>

// A group box whose caption sits in its etched frame line, at the top left, so that controls may
// start just under the line as designed (the styles here draw the caption above the frame).
class RamkaGrupy : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;

 protected:
  void paintEvent(QPaintEvent*) override;
};
