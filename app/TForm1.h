#pragma once

#include <QLocale>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <atomic>
#include <functional>
#include <memory>

#include "FrontEnd.h"
#include "HandOffQueue.h"

class Bevel;
class PoleLogu;
class QAction;
class QCheckBox;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QSlider;
class QStatusBar;
class QToolButton;
class TLogikaOkna;
class TOknoWalidacji;
class TOknoWynikow;

// The one window of the program. It shows the controls and realises the front end for the logic,
// which it owns and whose handlers its controls run.
class TForm1 : public QWidget, public FrontEnd {
 public:
  TForm1();
  ~TForm1() override;

  TLogikaOkna& Logika() { return *logika_; }

  // Runs one handler. An error that leaves it is shown with its text and goes no further: no
  // exception may cross the event loop, and the window stays usable.
  void Obsluz(const std::function<void()>& obsluga);

  // Handlers of the window itself.
  bool eKKeyPress(const QString& znaki) const;  // false drops the typed characters
  void UstawPriorytet(const QAction* pozycja);
  // "Importuj dane...": the import dialog; the files it wrote become the training and test files.
  void ImportujDane();
  // "Wyniki...": the results window, made on first use, showing the last run of each kind.
  void PokazWyniki();
  // "Walidacja krzyżowa...": its dialog, over the window; one at a time.
  void WalidacjaKrzyzowa();
  // "Zapisz log...": the log's lines, as they are now, to a file the user names.
  void ZapiszLog();
  // "O programie": the program's name, version and purpose.
  void OProgramie();

  void DodajDoLogu(const std::string& linia) override;
  void WyczyscLog() override;
  void UstawWidocznoscLogu(bool widoczny) override;
  int LiczbaLiniiLogu() const override;
  void PrzewinLogOLinie() override;
  void OdmalujPanel() override;

  void UstawTekstStatusu(const std::string& tekst) override;
  void UstawMaksimumPaska(int maksimum) override;
  void UstawPozycjePaska(int pozycja) override;

  void PrzetworzZdarzenia() override;
  void CzekajNaZdarzenia() override;
  void Obudz() override;

  void PokazKomunikat(const std::string& tekst) override;

  void UstawWlaczenie(Kontrolka k, bool wlaczona) override;
  void UstawTekst(Kontrolka k, const std::string& tekst) override;
  std::string Tekst(Kontrolka k) const override;
  int Tag(Kontrolka k) const override;
  void UstawTag(Kontrolka k, int tag) override;

  void WyczyscAtrybuty() override;
  void DodajAtrybut(const std::string& podpis) override;
  void UstawZaznaczenieAtrybutu(int i, bool zaznaczony) override;
  int LiczbaPozycjiAtrybutow() const override;
  bool AtrybutZaznaczony(int i) const override;

  bool LogujZaznaczone() const override { return loguj_; }
  int IndeksOdleglosci() const override;
  int PozycjaWatkow() const override;
  void UstawPozycjeWatkow(int pozycja) override;

  std::optional<std::string> WybierzPlik() override;

  void Synchronizuj(const std::function<void()>& procedura) override { przekazania_.Hand(procedura); }

  std::string SeparatorDziesietny() const override { return separator_; }
  std::string TekstDatyICzasu(double dataCzas) const override;

 protected:
  void closeEvent(QCloseEvent* zdarzenie) override;
  void contextMenuEvent(QContextMenuEvent* zdarzenie) override;
  bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

 private:
  void UtworzKontrolki();
  void PodlaczObslugi();
  template <typename Nadawca, typename Sygnal>
  void Podlacz(Nadawca* nadawca, Sygnal sygnal, void (TLogikaOkna::*obsluga)());
  QWidget* Widzet(Kontrolka k) const { return kontrolki_[static_cast<std::size_t>(k)]; }

  // The controls, under their object names.
  QGroupBox* GroupBox1;
  QLabel* Label1;
  QLineEdit* eBazaWiedzy;
  QToolButton* SpeedButton1;
  QLabel* Label2;
  QLineEdit* eBazaTestowa;
  QToolButton* SpeedButton2;
  QPushButton* Button1;
  QGroupBox* GroupBox2;
  QListWidget* lAtrybuty;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* lObiektow;
  QLabel* lAtrybutow;
  QLabel* Label7;
  QLabel* Label8;
  QLabel* lKlas;
  Bevel* Bevel1;
  Bevel* Bevel2;
  QLabel* Label5;
  QLineEdit* eK;
  QPushButton* Button2;
  QLabel* Label6;
  QComboBox* cbOdleglosci;
  QCheckBox* cbLoguj;
  Bevel* Bevel3;
  QPushButton* Button3;
  QLabel* Label10;
  QLabel* lNajliczniejsza;
  QLabel* Label11;
  QLabel* lNajmniejsza;
  QLabel* Panel1;
  PoleLogu* Log;
  QPushButton* Button4;
  QPushButton* Button5;
  QProgressBar* Pasek;
  QStatusBar* StatusBar;
  QLabel* tekstStatusu_;
  QMenu* PopupMenu1;
  QAction* Normalny1;
  QAction* Wysoki1;
  QAction* Rzeczywisty1;
  QAction* Importuj1;
  QAction* Wyniki1;
  QAction* Walidacja1;
  QAction* ZapiszLog1;
  QAction* OProgramie1;
  QSlider* tbWatki;
  Bevel* Bevel4;
  QLabel* Label9;
  QFileDialog* OpenDialog = nullptr;  // made on first use, then kept: it offers the last file again
  QString ostatniPlik_;
  TOknoWynikow* oknoWynikow_ = nullptr;     // made on first use, then kept
  QPointer<TOknoWalidacji> oknoWalidacji_;  // while it is open

  std::array<QWidget*, LiczbaKontrolek> kontrolki_{};
  int maksimumPaska_ = 100;
  int wysokoscPozycjiAtrybutow_ = 0;
  std::unique_ptr<TLogikaOkna> logika_;
  HandOffQueue przekazania_;
  std::atomic<bool> powiadomiono_{false};
  std::atomic<bool> obudzony_{false};
  std::atomic<bool> loguj_{true};  // cbLoguj, also read by worker threads
  const QLocale lokalizacja_;      // the user's regional settings, fixed at start
  const std::string separator_;
  bool zamknijPoKomendzie_ = false;
};

// The one window, while it exists.
extern TForm1* Form1;
