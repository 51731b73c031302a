#pragma once

#include <QColor>
#include <QIdentityProxyModel>
#include <QWidget>

// The colour scale of a confusion matrix: a cell's share of its row, from white (none) to deep blue
// (the whole row), so that the diagonal of a good classifier stands out and a confusion shows where
// it is whatever the class sizes.
QColor KolorUdzialu(double udzial);
// Black or white, whichever reads on that colour.
QColor KolorTekstuNaUdziale(double udzial);

// Over a confusion matrix's model (a label column, then a column per class): each class cell gets
// the colour of its share of the row, in counts and in shares alike.
class TKoloryMacierzy : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& indeks, int rola = Qt::DisplayRole) const override;
  // The cell's share of its row, 0 in an empty row.
  double Udzial(const QModelIndex& indeks) const;
};

// The legend of the scale: the band of colours from 0 to 1 with its ends and middle named.
class TSkalaKolorow : public QWidget {
 public:
  explicit TSkalaKolorow(QWidget* rodzic);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* zdarzenie) override;
};
