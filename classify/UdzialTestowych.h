#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "RegulyDecyzji.h"
#include "Rownolegle.h"
#include "TFunkcjaOdleglosci.h"

struct TTrafieniaCzesci;

// Test objects od..doKonca - 1 (from 0).
struct TZakres {
  int32_t od = 0;
  int32_t doKonca = 0;
  int32_t Liczba() const { return doKonca - od; }
};

// The evaluation whose test objects are shared: the single run's with this K, or the sweep's pass over
// every K up to this one.
struct TOcenaUdzialu {
  bool wszystkieK = false;
  TRegula regula = TRegula::Suma;
  int32_t K = 0;
  MaskaAtrybutow maska;
};

// Test objects shared with other processes (the ranks of a cluster): each classifies a contiguous share
// of them on its threads, and the first one (rank 0) gets the others' shares and tells the outcome, as
// one process classifying them all would. Called on the thread that runs the evaluation.
class TUdzialTestowych {
 public:
  virtual ~TUdzialTestowych() = default;
  // An evaluation begins: the first process tells the others what to evaluate; on the others, which
  // were told, nothing.
  virtual void Rozpocznij(const TOcenaUdzialu& ocena) = 0;
  // This process's share of liczba test objects.
  virtual TZakres Zakres(int32_t liczba) const = 0;
  // A single run's classes (0 where the measure raises) and figures of every test object, this
  // process's share filled in: the first process gets the others' shares there (classes within
  // 0..najwiekszaKlasa), the others hand theirs over and get false, having nothing to tell.
  virtual bool Zbierz(std::span<int32_t> klasy, std::span<double> wartosci, int32_t najwiekszaKlasa) = 0;
  // The every-K pass over liczba test objects: this process's threads' parts, to which the first
  // process adds the others'.
  virtual void Zbierz(std::vector<TTrafieniaCzesci>& czesci, int32_t liczba) = 0;
};

// Process r's share of liczba test objects among `procesy`: contiguous, in process order.
inline TZakres UdzialProcesu(int32_t liczba, int r, int procesy) {
  const auto granica = [&](int i) { return static_cast<int32_t>(int64_t{liczba} * i / procesy); };
  return {granica(r), granica(r + 1)};
}

// This process's share of liczba test objects: all of them without udzial.
inline TZakres ZakresUdzialu(const TUdzialTestowych* udzial, int32_t liczba) {
  return udzial ? udzial->Zakres(liczba) : TZakres{0, liczba};
}

// Told on the calling thread how far a pass over the test objects has come: the share of the calling
// thread's part done (0 to 1) between its objects, and 1 once the whole pass has ended. What a console
// shows while a pass over large data takes long.
using TTaktTestowych = std::function<void(double udzial)>;

// What part `czesc` of a pass tells as it comes to each of its objects: the calling thread's part (the
// first) tells takt, the others nothing.
class TPostepCzesci {
 public:
  TPostepCzesci(const TTaktTestowych& takt, int32_t czesc, int32_t od, int32_t doKonca)
      : takt_(czesc == 0 && takt ? &takt : nullptr), od_(od), liczba_(std::max(doKonca - od, 1)) {}
  void Przed(int32_t s) const {
    if (takt_) (*takt_)(static_cast<double>(s - od_) / liczba_);
  }

 private:
  const TTaktTestowych* takt_;
  int32_t od_, liczba_;
};

// PodzielNaWatki over a share: praca(i, od, do) with the objects' own numbers.
template <class TPraca>
void PodzielZakres(TZakres zakres, int32_t watki, const TPraca& praca) {
  PodzielNaWatki(zakres.Liczba(), watki,
                 [&](int32_t i, int32_t od, int32_t doKonca) { praca(i, zakres.od + od, zakres.od + doKonca); });
}
