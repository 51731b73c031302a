#pragma once

#include <QWidget>

// A sunken line along one edge of its rectangle, to separate groups of controls.
class Bevel : public QWidget {
 public:
  enum Krawedz { Lewa, Gorna };
  Bevel(Krawedz krawedz, QWidget* rodzic);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Krawedz krawedz_;
};
