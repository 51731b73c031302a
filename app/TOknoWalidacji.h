#pragma once

#include <QDialog>
#include <atomic>
#include <optional>

#include "CzesciWalidacji.h"
#include "TrybyPrzebiegu.h"

class QButtonGroup;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TForm1;

// "Walidacja krzyżowa...": one of the window's runs chosen by cross-validation on the training set and
// scored on the test set (PrzebiegWalidacji.h). The folds (a number of them, stratified and seeded, or
// leave-one-out) and the run are chosen here; the files, attributes, K, distance and threads are the
// window's, shown as they will run. The run shows its progress and an estimate of the time left, keeps
// the window alive, and its Stop keeps the work done; the window's run controls are taken meanwhile and
// given back however it ends. The results go to the results window.
class TOknoWalidacji : public QDialog {
 public:
  explicit TOknoWalidacji(TForm1& okno);

  bool Pracuje() const { return pracuje_; }
  // As the Stop button: no further K or mask starts.
  void Zatrzymaj();

 protected:
  void reject() override;  // not while a run is under way: Stop first

 private:
  void UtworzKontrolki();
  // The window's settings as the run would take them, the number of folds allowed.
  void PokazUstawienia();
  // The folds chosen; std::invalid_argument, naming the cause, where the data cannot have them.
  TCzesci Czesci() const;
  TTrybPrzebiegu Tryb() const;
  void Uruchom();
  void PokazPostep(int64_t zrobione, int64_t razem, double start);
  void UstawPrace(bool pracuje);

  TForm1& okno_;
  std::atomic<bool> stop_{false};
  bool pracuje_ = false;

  QRadioButton* rbCzesci;
  QSpinBox* spCzesci;
  QRadioButton* rbPoJednym;
  QSpinBox* spZiarno;
  QButtonGroup* przebiegi_;
  QRadioButton* rbPojedynczy;
  QRadioButton* rbPrzeglad;
  QRadioButton* rbKombinacje;
  QRadioButton* rbKombinacjeWszystkieK;
  QLabel* lPlikTreningowy;
  QLabel* lPlikTestowy;
  QLabel* lAtrybutyWalidacji;
  QLabel* lKWalidacji;
  QLabel* lOdleglosc;
  QLabel* lWatki;
  QProgressBar* PasekWalidacji;
  QLabel* lPostep;
  QPushButton* bUruchom;
  QPushButton* bStop;
  QPushButton* bZamknij;
};
