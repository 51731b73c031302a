#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

// Which edges of its container a control keeps its distance to when the container is resized.
enum Kotwica : unsigned {
  KotwicaLewa = 1,
  KotwicaGorna = 2,
  KotwicaPrawa = 4,
  KotwicaDolna = 8,
};
inline constexpr unsigned KotwiceDomyslne = KotwicaLewa | KotwicaGorna;

// Places the controls of one container by their designed rectangles (pixels at 96 dpi) and their
// anchors: anchored to both opposite edges a control grows with the container, anchored to the far
// edge only it moves with it, otherwise it stays. Everything is scaled for the screen once.
class UkladKotwic : public QObject {
 public:
  UkladKotwic(QWidget* kontener, QSize projekt, double skala);

  void Dodaj(QWidget* kontrolka, QRect projekt, unsigned kotwice = KotwiceDomyslne);

  // The container's size as designed, scaled.
  QSize RozmiarProjektu() const { return Skaluj(QRect(QPoint(), projekt_)).size(); }

 protected:
  bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

 private:
  struct Pozycja {
    QWidget* kontrolka;
    QRect projekt;  // scaled
    unsigned kotwice;
  };

  QRect Skaluj(QRect r) const;
  void Rozmiesc(const Pozycja& p) const;

  QWidget* kontener_;
  QSize projekt_;
  double skala_;
  std::vector<Pozycja> pozycje_;
};
