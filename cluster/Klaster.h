#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "FrontEnd.h"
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

 private:
  int ranga_ = 0;
  int rozmiar_ = 1;
};

// Rank 0's view of the other ranks: they ask for chunks when they have a free thread, send the results
// and their progress; a Ctrl+C on one of them stops the search as one on rank 0 does. What they send is
// checked before use: a message of the wrong size, a result that does not fit the search or of a chunk
// the rank was not given is an error naming the rank. The destructor
// lets every rank go, whether a search ran or not; a search left by a failure ends the whole job, since
// the ranks may be waiting to hand in results.
class TPomocnicyMpi final : public TPomocnicyPorcji {
 public:
  TPomocnicyMpi(const TKlaster& klaster, std::function<void()> przyPrzerwaniu);
  ~TPomocnicyMpi() override;

  void Rozpocznij(const TPodzialKombinacji& podzial, int32_t liczbaTestowych) override;
  void Obsluz(TSesjaPorcji& sesja) override;
  void Zatrzymaj() override;
  int32_t Pracujace() const override;
  int64_t Postep() const override;
  void Zakoncz() override;

 private:
  void Daj(int ranga, TSesjaPorcji& sesja);

  const TKlaster& klaster_;
  std::function<void()> przyPrzerwaniu_;
  const TPodzialKombinacji* podzial_ = nullptr;
  int32_t liczbaTestowych_ = 0;
  std::vector<std::set<int64_t>> wydane_;  // by rank: chunks given out whose results have not come
  std::vector<int64_t> postep_;
  bool rozpoczete_ = false;
  bool zakonczone_ = false;
};

// The other ranks' part: take chunks of the search rank 0 starts, on their threads, until rank 0 lets
// them go. przerwanie is set by their own Ctrl+C (or mpirun's SIGTERM), which is passed on to rank 0.
void PracujDlaRangiZero(const TKlaster& klaster, const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc,
                        FrontEnd& okno, const std::atomic<bool>& przerwanie);
