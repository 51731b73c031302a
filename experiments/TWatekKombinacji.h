#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "BlokiMasek.h"
#include "OsThread.h"
#include "PorcjeKombinacji.h"
#include "PrzekazanieWatku.h"
#include "TFunkcjaOdleglosci.h"
#include "TMagazynDanych.h"
#include "TOdbiorcaWatku.h"
#include "Walidacja.h"
#include "WszystkieK.h"

// Every evaluation keeps its tables (about 84 KB) on its worker's stack: give each worker at least the
// usual 8 MiB, whatever the process's stack limit says.
inline constexpr std::size_t StosWatku = std::size_t{8} << 20;

// The layout of the store that the fixed-K workers of one search read (UlozenieBlokow), made by the
// first of them to need it and shared by all: a layout per worker would hold the training rows once
// more for each.
class TUlozenieWyszukiwania {
 public:
  explicit TUlozenieWyszukiwania(const TMagazynDanych& dane) : dane_(dane) {}
  std::shared_ptr<const TUlozenieDanych> Ulozenie();

 private:
  const TMagazynDanych& dane_;
  std::once_flag raz_;
  std::shared_ptr<const TUlozenieDanych> ulozenie_;
};

// What a worker evaluates, fixed when it is made: combinations Od..Do of worker Numer of 2^BityPrefiksu
// (with 0 <= LiczbaAtrybutow - BityPrefiksu <= 31), each with K in TWatekA, with every K from 1 to the
// smallest class's size in TWatekB. Nothing writes the store or changes the measure while a search runs.
// With Walidacja, a cross-validated search: each mask's accuracy is the pooled one over the folds of
// the training objects (the test file plays no part), and TWatekB's Ks end at the folds' largest K.
struct TOpisWatku {
  const TMagazynDanych& Dane;
  TFunkcjaOdleglosci Odleglosc;
  int32_t Numer;
  int32_t BityPrefiksu;
  int32_t K;
  int64_t Od;
  int64_t Do;
  std::shared_ptr<TUlozenieWyszukiwania> Ulozenie;  // of the search the worker belongs to
  const TWalidacja* Walidacja = nullptr;            // made on Dane, with one of the window's measures
};

// A worker's only ways to the main thread; the receiver is used inside the worker's hand-offs only.
struct TPolaczenieWatku {
  TOdbiorcaWatku& Odbiorca;
  std::atomic<int32_t>& PracujaceWatki;
  PrzekazanieWatku& Przekazanie;
};

// A worker of the subset search. It evaluates the masks of its description in the order of their
// combination numbers and hands every progress report and result to the main thread, where its
// receiver applies them.
// Hand-offs that no evaluation separates go together: a result already at hand (a block computed
// ahead) takes no time, so its report, its line and the stop look before the next one can follow one
// another on the main thread in a single hand-off, in their order, as they would with nothing
// happening in between; a hand-off carries at most a few combinations, and an evaluation that takes
// time waits until everything before it has been applied. Results known ahead are handed over while
// the next evaluation runs, at least every OkresPrzekazan of the worker's own running time, so the
// window moves all the time and a stop is seen within that time. It is created idle; Resume starts its
// thread. It counts in PracujaceWatki from Resume until its run has ended; leaving that count is its
// last act on anything shared.
class TWatekKombinacji {
 public:
  virtual ~TWatekKombinacji();
  TWatekKombinacji(const TWatekKombinacji&) = delete;
  TWatekKombinacji& operator=(const TWatekKombinacji&) = delete;

  const TOpisWatku& Opis() const { return opis_; }

  // Starts the thread; std::system_error when it cannot be created.
  void Resume();
  // The stop request: no further combination (nor, in TWatekB, K) starts. Any thread.
  void Terminate() { terminated_.store(true, std::memory_order_relaxed); }
  // Joins the thread, which must have ended (it has left PracujaceWatki).
  void WaitFor();

  // Once joined: whether an evaluation's failure ended the run early, and any other failure that did,
  // which the coordinator raises.
  bool PrzerwanyBledemOceny() const { return przerwanyBledemOceny_; }
  std::exception_ptr Blad() const { return blad_; }

 protected:
  // stopPrzedK: whether the stop is also looked at before each K of a mask.
  TWatekKombinacji(const TOpisWatku& opis, const TPolaczenieWatku& polaczenie, bool stopPrzedK);
  bool Terminated() const { return terminated_.load(std::memory_order_relaxed); }

  // The Ks every mask is evaluated with, in increasing order.
  virtual int32_t PierwszeK() const = 0;
  virtual int32_t OstatnieK() const = 0;
  // Whether the evaluation of combination c with K is already at hand, so that it takes no time.
  virtual bool Znana(int64_t c, int32_t K) const = 0;
  // Evaluates combination c with K (and, where that comes cheap, some of what follows it).
  virtual void Ocen(int64_t c, const MaskaAtrybutow& maska, int32_t K) = 0;
  // An evaluation at hand: its accuracy, or nothing where Klasyfikuj raises.
  virtual std::optional<double> Wynik(int64_t c, int32_t K) const = 0;

  // Evaluates ahead of the hand-offs, calling Takt while it works; true when it did (or gave up at a
  // stop), false when there is nothing to do ahead now.
  virtual bool LiczNaprzod() { return false; }
  // From within a long evaluation: hands over what is known up to combination granica, once
  // OkresPrzekazan has passed since the last hand-off (or at once); false when the evaluation should
  // be left (a stop, or a failed evaluation that ends the run).
  bool Takt(int64_t granica, bool odRazu);

  // The mask of combination c.
  MaskaAtrybutow MaskaKombinacji(int64_t c) const;
  int64_t OstatniaKombinacja() const { return opis_.Do; }
  // The combination whose records are gathered next.
  int64_t Biezaca() const { return c_; }

  const TOpisWatku opis_;

 private:
  // What the worker hands to the main thread, in its order: the reset of its slot, a look at the stop
  // request, a progress report, or an evaluation's result.
  struct TPrzekazanie {
    enum { Zerowanie, Stop, Postep, Wynik } rodzaj;
    int64_t c = 0;
    int32_t K = 0;
    double dokladnosc = 0;
  };

  // Where gathering ended: combination granica reached, an evaluation needed, a failed evaluation, or
  // every combination gathered.
  enum class TKrok { Zebrano, PotrzebnaOcena, BladOceny, Koniec };
  // Where the gathering of a combination's records stands.
  enum class TEtap { Przed, PrzedK, Ocena };

  void Watek();
  void Execute();
  // Gathers the records of the combinations in order, from where it stood, as far as their results
  // are known and up to combination granica.
  TKrok Zbieraj(int64_t granica);
  // Hands everything gathered so far over at once; false once a look at the stop request found one.
  bool Przekaz();
  // Main thread, inside a hand-off: applies what was gathered, in order, up to a stop request it
  // finds; false when it found one.
  bool Dostarcz() const;

  const TPolaczenieWatku polaczenie_;
  const bool stopPrzedK_;
  std::atomic<bool> terminated_{false};
  std::optional<OsThread> watek_;
  int64_t c_ = 0;
  int32_t k_ = 0;
  TEtap etap_ = TEtap::Przed;
  std::vector<TPrzekazanie> doPrzekazania_;
  std::chrono::nanoseconds ostatniePrzekazanie_{};
  bool zatrzymany_ = false;
  bool przerwanyBledemOceny_ = false;
  std::exception_ptr blad_;
};

// Evaluates each of its masks with the one K.
class TWatekA final : public TWatekKombinacji {
 public:
  TWatekA(const TOpisWatku& opis, const TPolaczenieWatku& polaczenie);
  ~TWatekA() override;

 private:
  int32_t PierwszeK() const override { return opis_.K; }
  int32_t OstatnieK() const override { return opis_.K; }
  bool Znana(int64_t c, int32_t K) const override;
  void Ocen(int64_t c, const MaskaAtrybutow& maska, int32_t K) override;
  std::optional<double> Wynik(int64_t c, int32_t K) const override;
  bool LiczNaprzod() override;
  // The block from combination od of 2^bity; false when it was left.
  bool PoliczBlok(int64_t od, int32_t bity);
  // At most bity: the largest block holding od that lies within the range; for a whole worker's range,
  // bity itself.
  int32_t BityBlokuOd(int64_t od, int32_t bity) const;
  // The bits of the block after the last one, beginning at od: the full block, or twice the last one
  // where a full block would take longer than DlugiBlok at the search's start.
  int32_t BityNastepnego(int64_t od) const;

  // The window's measures go a block of combinations at a time: the next block is computed while the
  // one before it is handed over. Made at the first combination: the test file's one TBlokiMasek, or
  // the folds' blocks of a cross-validation.
  std::unique_ptr<TBlokiWalidacji> liczacy_;
  std::vector<TWynikiBloku> bloki_;  // the one being handed over and the one after it
  // The last block computed: 2^bity combinations, and the worker's running time it took.
  int32_t bityOstatniego_ = 0;
  std::chrono::nanoseconds czasOstatniego_{0};
  // A combination evaluated on its own: another measure, or a block left for a stop.
  int64_t pojedyncza_ = -1;
  std::optional<double> wynikPojedynczej_;
};

// Evaluates each of its masks with every K from 1 to Najmniejsza, in increasing order.
class TWatekB final : public TWatekKombinacji {
 public:
  TWatekB(const TOpisWatku& opis, const TPolaczenieWatku& polaczenie);
  ~TWatekB() override;

 private:
  int32_t PierwszeK() const override { return 1; }
  int32_t OstatnieK() const override {
    return opis_.Walidacja ? opis_.Walidacja->NajwiekszeK() : opis_.Dane.Najmniejsza;
  }
  bool Znana(int64_t c, int32_t K) const override;
  void Ocen(int64_t c, const MaskaAtrybutow& maska, int32_t K) override;
  std::optional<double> Wynik(int64_t c, int32_t K) const override;

  bool WBloku(int64_t c) const;

  // The window's measures: every K of several masks, computed at the first K of the first of them.
  int64_t pierwszaBloku_ = -1;
  std::vector<TDokladnosciWszystkichK> blok_;
  // Another measure: each K on its own.
  std::unique_ptr<TKlasyfikatorWszystkichK> wszystkieK_;
  int64_t pojedynczaC_ = -1;
  int32_t pojedynczeK_ = 0;
  std::optional<double> wynikK_;
};

// The one way both search sessions make a worker: worker porcja.Numer of the search zadanie (whose
// Wielkosc plays no part), combinations porcja.Od..porcja.Do of it, Do kept within the worker's own;
// TWatekB for every K, TWatekA with zadanie.K otherwise; ulozenie is the search's, made on dane;
// walidacja, when given, makes it a cross-validated search's (TOpisWatku).
std::unique_ptr<TWatekKombinacji> NowyWatekKombinacji(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc,
                                                      const TZadanieKombinacji& zadanie, const TPorcja& porcja,
                                                      const TPolaczenieWatku& polaczenie,
                                                      std::shared_ptr<TUlozenieWyszukiwania> ulozenie,
                                                      const TWalidacja* walidacja = nullptr);

// How the coordinator starts a created worker: Resume.
void UruchomWatekKombinacji(TWatekKombinacji& watek);
