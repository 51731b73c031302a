#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "FrontEnd.h"
#include "Rangi.h"
#include "TFunkcjaOdleglosci.h"
#include "TMagazynDanych.h"
#include "TSesjaPorcji.h"

// This process's place in a job started by mpirun: MPI is set up for the life of the object (only the
// main thread calls it), and finished at its end.
class TKlaster {
 public:
  TKlaster(int& argc, char**& argv);
  ~TKlaster();
  TKlaster(const TKlaster&) = delete;
  TKlaster& operator=(const TKlaster&) = delete;

  // Ends every rank of the job at once, this one with the status: for a failure that leaves the ranks
  // waiting for each other.
  [[noreturn]] static void PorzucWszystkie(int kod);

  int Ranga() const { return ranga_; }
  int Rozmiar() const { return rozmiar_; }
  // Every rank, together: each gives what must be the same everywhere (its data files' fingerprints, its
  // options), and each gets the same answer: empty when all agree, else the message naming the first rank
  // that differs from rank 0 and how.
  std::string Porownaj(const std::string& opis) const;
  // A rank was given up: it may never reach the end, so this one leaves without waiting for it there.
  void Utracona() const { utracona_ = true; }

 private:
  int ranga_ = 0;
  int rozmiar_ = 1;
  mutable bool utracona_ = false;
};

struct TWiadomosc;

// Rank 0's view of the other ranks: they ask for chunks when they have a free thread, send the results
// and their progress (at least every quarter of a second, so silence means a rank stopped or lost); a
// Ctrl+C on one of them stops the search as one on rank 0 does. What they send is checked before use: a
// message of the wrong size, a result that does not fit the search or of a chunk the rank was not given
// is an error naming the rank. A rank silent for the limit, holding chunks without progress for as long
// (hung), or still owing chunks half a second after a stop, is given up: told, its chunks left undone (a resume runs
// them), the search stopped, and nothing more of it taken. The destructor lets every rank go, whether a search ran or
// not; a search left by a failure ends the whole job, since the ranks may be waiting to hand in results.
class TPomocnicyMpi final : public TPomocnicyPorcji {
 public:
  TPomocnicyMpi(const TKlaster& klaster, TNadzorRang nadzor);
  ~TPomocnicyMpi() override;

  void Rozpocznij(const TPodzialKombinacji& podzial, int32_t liczbaTestowych) override;
  void Obsluz(TSesjaPorcji& sesja) override;
  void Zatrzymaj() override;
  int32_t Pracujace() const override;
  int64_t Postep() const override;
  int32_t PracujacyPomocnicy() const override;
  int32_t LiczbaPomocnikow() const override { return klaster_.Rozmiar() - 1; }
  void Zakoncz() override;

 private:
  using Zegar = std::chrono::steady_clock;
  void Daj(int ranga, TSesjaPorcji& sesja);
  void Przyjmij(const TWiadomosc& wiadomosc, TSesjaPorcji& sesja);
  void Dopilnuj();
  void Porzuc(int ranga, const std::string& dlaczego);
  // The ranks not given up, other than 0.
  std::vector<int> Obecne() const;

  const TKlaster& klaster_;
  TNadzorRang nadzor_;
  const TPodzialKombinacji* podzial_ = nullptr;
  int32_t liczbaTestowych_ = 0;
  std::vector<std::set<int64_t>> wydane_;  // by rank: chunks given out whose results have not come
  std::vector<int64_t> postep_;
  std::vector<std::string> gospodarze_;      // by rank: its host, as it said
  std::vector<Zegar::time_point> ostatnio_;  // by rank: its last message
  std::vector<Zegar::time_point> ruch_;      // by rank: its last sign of work on its chunks
  std::vector<char> porzucone_;
  std::optional<Zegar::time_point> terminZatrzymania_;
  bool zatrzymane_ = false;
  bool rozpoczete_ = false;
  bool zakonczone_ = false;
};

// The other ranks' part: take chunks of the search rank 0 starts, on watki threads of their own, until
// rank 0 lets them go; with walidacja, of its cross-validated search. przerwanie is set by their own
// Ctrl+C (or mpirun's SIGTERM), which is passed on to rank 0.
void PracujDlaRangiZero(const TKlaster& klaster, const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc,
                        int32_t watki, FrontEnd& okno, const std::atomic<bool>& przerwanie,
                        const TWalidacja* walidacja);
