#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "PorcjeKombinacji.h"
#include "TSesjaKombinacji.h"
#include "Walidacja.h"

class TSesjaPorcji;
class TWykonaniePorcji;

// Other processes that take chunks of a divided search (the ranks of a cluster). Main thread only.
class TPomocnicyPorcji {
 public:
  virtual ~TPomocnicyPorcji() = default;
  // The search they are to help with, on liczbaTestowych test objects (what their results must fit);
  // from then on they ask for chunks. The cut lives until Zakoncz.
  virtual void Rozpocznij(const TPodzialKombinacji& podzial, int32_t liczbaTestowych) = 0;
  // Serves what has come since the last call: asks the session for the chunks asked for and hands it
  // the results that arrived. Returns at once when nothing has come.
  virtual void Obsluz(TSesjaPorcji& sesja) = 0;
  virtual void Zatrzymaj() = 0;
  // Chunks given out whose results have not come yet, and the combinations they have completed.
  virtual int32_t Pracujace() const = 0;
  virtual int64_t Postep() const = 0;
  // The helpers that hold a chunk now, and how many there are.
  virtual int32_t PracujacyPomocnicy() const = 0;
  virtual int32_t LiczbaPomocnikow() const = 0;
  // The search is over and no chunk is out: they may go.
  virtual void Zakoncz() = 0;
};

// The record of a search's decided chunks that lets a killed run resume (a checkpoint file).
class TZapisPorcji {
 public:
  virtual ~TZapisPorcji() = default;
  // Hands over, one at a time, the chunks an earlier run of the same search (its cut, on liczbaTestowych
  // test objects) decided, each fitting the cut; dla answers false for a chunk handed over already. Raises
  // an error that says what differs when the record is of another search, and where, when a record in it
  // does not fit. The cut lives as long as the record.
  virtual void Wczytaj(const TPodzialKombinacji& podzial, int32_t liczbaTestowych,
                       const std::function<bool(TWynikPorcji wynik)>& dla) = 0;
  // A decided chunk, handed over to be written: on disk for good once Utrwal has returned. Raises the
  // error of an earlier write that failed.
  virtual void Dopisz(const TWynikPorcji& wynik) = 0;
  // Waits until every chunk handed over is on disk for good; raises the error if a write failed.
  virtual void Utrwal() = 0;
  // The chunk size an earlier run of the search recorded, which a resume keeps; nothing for a new record.
  virtual std::optional<int64_t> ZapisanaWielkosc() const = 0;
};

struct TUstawieniaPorcji {
  // Combinations per chunk; when not set, the record's, or else DomyslnaWielkoscPorcji for the helpers and
  // this process.
  std::optional<int64_t> Wielkosc;
  TPomocnicyPorcji* Pomocnicy = nullptr;
  TZapisPorcji* Zapis = nullptr;
  // Once the record is read, when it gave back any chunks: how many, their combinations (the session's
  // slots hold their best by then) and the progress bar's position there.
  std::function<void(int64_t porcje, int64_t kombinacje, int pozycjaPaska)> PoWczytaniu{};
  // The cut's 2^bits workers, which decide the result (ties go to the lowest); the search's thread
  // setting when not set. The thread setting is then only how many chunks this process runs at once.
  std::optional<int32_t> BityPodzialu{};
  // With it, the search is cross-validated (TOpisWatku), here and on the helpers, which have their own
  // of the same folds: its accuracies are shares of the training objects, its every-K search ends at
  // the folds' largest K, the window's lines are not logged (PoOcenieKombinacji gives the evaluations)
  // and the progress bar counts fold evaluations, folds x combinations (x Ks), as the one-process
  // search does (PozycjaPaskaWalidacji); the caller sets its maximum.
  const TWalidacja* Walidacja = nullptr;
};

// The subset search cut into chunks: this process's threads and the helpers take them in order as they
// ask for work (a thread without helpers takes its worker's free chunks in one run), and the results
// are merged in each worker's order into the session's slots, so the result lines are the search's in
// one piece. Chunks a record holds are not run again; their lines are written from the record.
class TSesjaPorcji final : public TSesjaKombinacji {
 public:
  TSesjaPorcji(TLogikaOkna& logika, TUstawieniaPorcji ustawienia);
  ~TSesjaPorcji() override;

  void Uruchom(bool wszystkieK, int32_t bity, int32_t K) override;
  void Zatrzymaj() override;
  void Czekaj() override;

  // The next chunk to run; nothing when every chunk is given out or the search has stopped.
  std::optional<int64_t> Przydziel();
  // The next chunk and, without helpers and with no more threads here than workers, the same worker's
  // free chunks that follow it, which a thread runs in one piece, so that its fast path's blocks never
  // end at a chunk's edge and a search cut into chunks costs what it costs uncut. Empty when Przydziel
  // gives nothing.
  std::vector<int64_t> PrzydzielGrupe();
  // A chunk's results, from this process or a helper.
  void Przyjmij(TWynikPorcji wynik);
  bool Zatrzymana() const { return zatrzymana_; }

 private:
  bool PozostajaDoPrzydzialu();
  void PokazPostepPorcji();
  // The progress bar's position once the combinations are done.
  int PozycjaPaska(int64_t zrobione) const;

  TUstawieniaPorcji ustawienia_;
  std::optional<TPodzialKombinacji> podzial_;
  std::optional<TScalaniePorcji> scalanie_;
  std::unique_ptr<TWykonaniePorcji> wykonanie_;
  std::vector<char> zajete_;  // by chunk: in the record already, or given out
  bool grupami_ = false;      // PrzydzielGrupe gives a worker's run of chunks
  int64_t nastepna_ = 0;      // chunks before it are given out or recorded
  int64_t zrobione_ = 0;      // combinations of the chunks whose results are in
  int64_t pokazane_ = -1;
  bool zatrzymana_ = false;
};
