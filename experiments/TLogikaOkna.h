#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "FrontEnd.h"
#include "RegulyDecyzji.h"
#include "TFunkcjaOdleglosci.h"
#include "TMagazynDanych.h"
#include "TSesjaKombinacji.h"
#include "UdzialTestowych.h"
#include "WynikiPrzebiegow.h"

class TWatekKombinacji;
void UruchomWatekKombinacji(TWatekKombinacji& watek);

// The window's own state and the logic of its handlers, written once against the front end, so the
// Qt window, the console runner and the tests all run the same commands. The Qt window owns one.
// Its store has the window's capacity unless another is given.
class TLogikaOkna {
 public:
  explicit TLogikaOkna(FrontEnd& okno, const TPojemnosc& pojemnosc = PojemnoscOkna);
  ~TLogikaOkna();
  TLogikaOkna(const TLogikaOkna&) = delete;
  TLogikaOkna& operator=(const TLogikaOkna&) = delete;

  FrontEnd& Okno;

  // The distance measure in force.
  TFunkcjaOdleglosci Odleglosc = nullptr;
  // The decision rule of the single run and the sweep; the window's own is the sum.
  TRegula Regula = TRegula::Suma;
  // The data set store.
  TMagazynDanych Dane;
  // The subset search that runs, or the last one: its slots keep their results until the next search.
  std::unique_ptr<TSesjaKombinacji> SesjaKombinacji;
  // What the last run of each kind found, beside its log lines.
  TWynikiPrzebiegow Wyniki;
  // The files of the last completed load, which every run works on (the edits may name others since).
  std::string PlikTreningowy;
  std::string PlikTestowy;
  // How many best masks a subset search keeps in Wyniki (with those tied with the last).
  std::size_t IleNajlepszych = 10;
  // Called on the main thread with every evaluation of a subset search as it is applied, with its mask.
  std::function<void(const TOcenionaKombinacja&, const MaskaAtrybutow&)> PoOcenieKombinacji;
  // How the search starts a created worker's thread; a test puts a failing start here.
  void (*UruchomWatek)(TWatekKombinacji& watek) = &UruchomWatekKombinacji;
  // Where set, the session of every subset search, in place of one that runs its workers here whole (the
  // console runner's search cut into chunks).
  std::function<std::unique_ptr<TSesjaKombinacji>(TLogikaOkna& logika)> NowaSesjaKombinacji;
  // Where set, the other processes that share the test objects of the single run and the sweep.
  TUdzialTestowych* UdzialTestowych = nullptr;
  // Where set (a console), told how far the pass over the test objects of the single run or of the
  // sweep's every K at once has come.
  TTaktTestowych TaktTestowych;
  // Thread settings, the start of the running experiment and the designed caption.
  int32_t BityWatkow = 0;
  int32_t LiczbaWatkow = 0;
  double CzasStartu = 0;
  std::string Tytul;

  // Commands inside their handlers: a window closed meanwhile stops them and closes when this is 0.
  int WykonywaneKomendy = 0;

  // Window start-up and settings.
  void FormCreate();
  void tbWatkiChange();
  void UstawWatki(int32_t p);
  void cbOdleglosciChange();

  // Files and loading.
  void eBazaWiedzyChange();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void Button1Click();
  void WyczyscAnalize();

  // The classifier with the data, measure and rule in force, its test objects shared among `watki` threads
  // (and with udzial among processes); obiekty, when given, gets every test object's classification.
  double Klasyfikuj(int32_t K, const MaskaAtrybutow& maska, bool verbose, int32_t watki = 1,
                    std::vector<TKlasyfikacjaObiektu>* obiekty = nullptr, TUdzialTestowych* udzial = nullptr,
                    const TTaktTestowych& takt = {});

  // Run reporting.
  void PokazCzas(int32_t okres, int32_t krok, int32_t razem, double start);
  void PokazPostepA();
  void PokazPostepB();

  // What every experiment reads from the window before it starts.
  // K from eK: 5 when the text is not a whole number, then kept within 1..Najmniejsza and written back.
  int32_t OdczytajK();
  // '1' for every checked item of lAtrybuty, '0' for the others, in item order.
  MaskaAtrybutow MaskaZListy() const;
  // The files, measure, threads and test objects a run starting now works with.
  TUstawieniaPrzebiegu UstawieniaPrzebiegu() const;
  // Takes from the user every control a command must keep still, but for the running command's own
  // button, which then reads "Stop" with Tag 1.
  void ZablokujKontrolki(std::optional<Kontrolka> przyciskStop = std::nullopt);
  // Gives them all back, the Stop button with its caption and Tag 0 as at start.
  void OddajKontrolki(std::optional<Kontrolka> przyciskStop = std::nullopt);

  // The experiments.
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();

  // The pickers: a confirmed file's path goes into the edit, which re-runs the load button rule.
  void WybierzPlikDo(Kontrolka sciezka);
};

// Keeps WykonywaneKomendy up to date for the life of one command's handler.
class TWykonywanaKomenda {
 public:
  explicit TWykonywanaKomenda(TLogikaOkna& logika) : licznik_(logika.WykonywaneKomendy) { ++licznik_; }
  ~TWykonywanaKomenda() { --licznik_; }
  TWykonywanaKomenda(const TWykonywanaKomenda&) = delete;
  TWykonywanaKomenda& operator=(const TWykonywanaKomenda&) = delete;

 private:
  int& licznik_;
};
