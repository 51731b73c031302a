#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "FrontEnd.h"
#include "TFunkcjaOdleglosci.h"
#include "TMagazynDanych.h"
#include "TSesjaPorcji.h"

// How rank 0 watches the other ranks of a search.
struct TNadzorRang {
  std::function<void()> przyPrzerwaniu;                            // a Ctrl+C on another rank, or a rank given up
  std::function<void(const std::string&)> uwaga;                   // what the user is told, without the program's name
  std::chrono::milliseconds limitCiszy{std::chrono::seconds(60)};  // a rank silent this long is lost
};

// This process's place in a job started by mpirun, or rank 0 of 1 without it. Open MPI lives in a module
// of its own, loaded only in a job, so that a process started without mpirun neither loads nor
// initialises it.
class TRangi {
 public:
  virtual ~TRangi() = default;

  virtual int Ranga() const = 0;
  virtual int Rozmiar() const = 0;
  // Every rank, together: each gives what must be the same everywhere (its data files' fingerprints, its
  // options), and each gets the same answer: empty when all agree, else the message naming the first rank
  // that differs from rank 0 and how.
  virtual std::string Porownaj(const std::string& opis) const = 0;
  // Ends every rank of the job at once, this one with the status: for a failure that leaves the ranks
  // waiting for each other.
  [[noreturn]] virtual void PorzucWszystkie(int kod) const = 0;
  // Rank 0's view of the other ranks, for the search in chunks; none in a job of one.
  virtual std::unique_ptr<TPomocnicyPorcji> Pomocnicy(TNadzorRang nadzor) const = 0;
  // The other ranks' part: take chunks of the search rank 0 starts, on watki threads, until rank 0 lets
  // them go; with walidacja (the folds rank 0 has too), of its cross-validated search.
  virtual void PracujDlaRangiZero(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc, int32_t watki,
                                  FrontEnd& okno, const std::atomic<bool>& przerwanie,
                                  const TWalidacja* walidacja) const = 0;
};

// Whether this process is a rank of an MPI job: mpirun started it and the program was built with Open
// MPI. Otherwise nothing of MPI is touched.
bool WZadaniuMpi();

// This process's rank as its launcher's environment gives it, before MPI is set up; 0 outside a job.
int RangaZSrodowiska();

// Why this process cannot run, when a launcher started it as one of several ranks whose number it
// cannot know (a launcher other than Open MPI's or PMIx, or a build without Open MPI): each would run
// the whole search on its own. Empty otherwise.
std::string ZadanieBezRang();

// In an MPI job, loads the Open MPI module and sets MPI up for the life of the object (a failure to load
// it is a BladWykonania naming the module); otherwise this process alone, rank 0 of 1.
std::unique_ptr<TRangi> OtworzRangi(int& argc, char**& argv);

// The module's one entry point, looked up by name.
extern "C" using TOtworzRangiMpi = TRangi * (int* argc, char*** argv);
inline constexpr const char* NazwaWejsciaModulu = "KnnOtworzRangiMpi";
