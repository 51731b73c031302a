#pragma once

#include <QDialog>
#include <QFutureWatcher>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "TTabela.h"
#include "UstawieniaImportu.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

// "Importuj dane...": a user's CSV, TSV or ARFF file to the training and test tab files, as knn-import
// does. The class column is chosen from the header read from the file, the attributes taking part are
// checked in a list; a refused import shows knn-import's message and the dialog stays open. Accepted,
// it holds the paths of the two written files. The header is read off the window's thread: the class
// column and the list wait, disabled, until it comes, and a header that cannot be read says why in
// place of the class column.
class TOknoImportu : public QDialog {
 public:
  explicit TOknoImportu(QWidget* rodzic);

  // After an accepted import: the full paths of tst.tab (training) and trn.tab (test).
  const std::string& PlikTreningowyWynik() const { return treningowy_; }
  const std::string& PlikTestowyWynik() const { return testowy_; }

 private:
  void UtworzKontrolki();
  // The header as read, or why it cannot be.
  struct TOdczytNaglowka {
    std::vector<TKolumna> kolumny;
    std::string blad;
  };

  // Starts reading the input file's header; the columns come to PokazNaglowek.
  void CzytajNaglowek();
  // The header's columns into the class list and the attribute list.
  void PokazNaglowek(const TOdczytNaglowka& odczyt);
  void PokazAtrybuty();
  void bImportujClick();
  // The settings as the controls give them; nothing, after a message, when one cannot be read.
  std::optional<TUstawieniaImportu> Ustawienia();
  void PokazKomunikat(const QString& tekst);
  void WybierzPlik(QLineEdit* sciezka, bool folder);

  QLineEdit* eWejscie;
  QToolButton* bWejscie;
  QLineEdit* eTestowy;
  QToolButton* bTestowy;
  QComboBox* cbKlasa;
  QListWidget* lKolumny;
  QLineEdit* ePodzial;
  QLineEdit* eZiarno;
  QComboBox* cbSkalowanie;
  QLineEdit* eFolder;
  QToolButton* bFolder;
  QPushButton* bImportuj;
  QPushButton* bAnuluj;

  // The reading of the file named last; one started for an earlier name is left to end unseen.
  QFutureWatcher<TOdczytNaglowka>* odczyt_ = nullptr;
  std::vector<std::string> kolumny_;  // the header's names, in column order
  std::set<int> pominiete_;           // columns the user unchecked, from 0
  std::string treningowy_;
  std::string testowy_;
};
