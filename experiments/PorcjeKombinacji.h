#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "TMagazynDanych.h"

// The subset search cut into chunks, the unit of work when a search is spread over processes and
// resumed. Each of the 2^Bity workers' sequences of combinations (the one-machine search's: a worker
// takes its own masks in its own order) is cut into contiguous chunks of Wielkosc combinations, the
// last one shorter. Merged in each worker's order with the first-best rule, the chunks' results are
// the unsplit search's, however it was cut.
struct TZadanieKombinacji {
  bool WszystkieK = false;  // every K from 1 to Najmniejsza for each mask, or the one K
  int32_t K = 1;
  int32_t Bity = 0;  // 2^Bity workers
  int64_t Wielkosc = 1;

  bool operator==(const TZadanieKombinacji&) const = default;
};

// One chunk: combinations Od..Do of worker Numer.
struct TPorcja {
  int32_t Numer = 0;
  int64_t Od = 0;
  int64_t Do = 0;
};

// The cut of one search of a data set with LiczbaAtrybutow attributes and Najmniejsza objects in the
// smallest class. Chunks are numbered round the workers: chunk j of worker i is number j 2^Bity + i, so
// handing them out in number order keeps the workers abreast.
class TPodzialKombinacji {
 public:
  TPodzialKombinacji(const TZadanieKombinacji& zadanie, int32_t liczbaAtrybutow, int32_t najmniejsza);

  const TZadanieKombinacji& Zadanie() const { return zadanie_; }
  int64_t LiczbaPorcji() const { return porcjiNaWatek_ << zadanie_.Bity; }
  int64_t PorcjiNaWatek() const { return porcjiNaWatek_; }
  int32_t LiczbaWatkow() const { return int32_t{1} << zadanie_.Bity; }
  TPorcja Porcja(int64_t indeks) const;
  // Evaluations per combination and the K of the first of them.
  int32_t LiczbaK() const { return liczbaK_; }
  int32_t PierwszeK() const { return zadanie_.WszystkieK ? 1 : zadanie_.K; }
  int64_t Kombinacji(int64_t indeks) const;
  // 2^n: every mask of the search.
  int64_t Wszystkich() const { return int64_t{1} << liczbaAtrybutow_; }

 private:
  TZadanieKombinacji zadanie_;
  int32_t liczbaAtrybutow_;
  int32_t liczbaK_;
  int64_t naWatek_;  // 2^(n - Bity)
  int64_t porcjiNaWatek_;
};

// What a chunk gave: the accuracy of every evaluation done, in the worker's order (combination
// Od + e / LiczbaK with K PierwszeK + e % LiczbaK), and whether an evaluation failed right after the
// last of them, which ends its worker's run there as it would in one piece.
struct TWynikPorcji {
  int64_t Indeks = 0;
  std::vector<double> Dokladnosci;
  bool BladOceny = false;

  // Every combination evaluated, or ended by a failure: the same whenever it is run again.
  bool Rozstrzygniety(const TPodzialKombinacji& podzial) const;
};

// What makes a chunk's results from outside this process (a checkpoint, another rank) unfit for the
// cut, in words; empty when they fit: a chunk of the cut, no more accuracies than its evaluations, all
// of them when rozstrzygniety asks for decided results (unless a failure ended the chunk), and each
// accuracy a share of the liczbaTestowych test objects, as the classifier gives it.
std::string Niezgodnosc(const TWynikPorcji& wynik, const TPodzialKombinacji& podzial, int32_t liczbaTestowych,
                        bool rozstrzygniety);

// About 2^33 distances (test x training objects x masks, more for every K) make a chunk, a power of
// two: half a minute or so of one thread's work at the fast paths' pace. Fewer when that leaves some of
// the procesy processes sharing the search with less than 8 chunks each, down to 2^31 distances (some
// seconds), below which a chunk's start costs more than it gains. With walidacja, a cross-validated
// search: every training object is classified, against all the others.
int64_t DomyslnaWielkoscPorcji(const TMagazynDanych& dane, bool wszystkieK, int32_t bity, int32_t procesy = 1,
                               bool walidacja = false);

// Merges the chunks' results as they come, in any order: each worker's chunks are applied in their
// order as soon as every chunk before them is in, each evaluation through zastosuj, so that within a
// worker the first best stays; a failed evaluation ends its worker, whose later chunks then count no
// more. Which worker wins between workers is the session's merge of their slots.
class TScalaniePorcji {
 public:
  using TZastosuj = std::function<void(int32_t numer, int64_t kombinacja, int32_t K, double dokladnosc)>;
  TScalaniePorcji(const TPodzialKombinacji& podzial, TZastosuj zastosuj);

  void Dodaj(TWynikPorcji wynik);
  // The search stopped: what is held back goes too, each worker's chunks in their order, gaps and all.
  void Domknij();
  // Whether the chunk's results may still count: not once an earlier chunk of its worker has failed.
  bool Potrzebna(int64_t indeks) const;
  // Workers that a failed evaluation ended.
  int32_t PrzerwaneBledemOceny() const;

 private:
  struct TWatek {
    int64_t nastepna = 0;  // the worker's next chunk to apply, counted within the worker
    bool blad = false;
    std::map<int64_t, TWynikPorcji> czekajace;  // by their count within the worker
  };
  void ZastosujPorcje(TWatek& watek, const TWynikPorcji& wynik);

  const TPodzialKombinacji& podzial_;
  TZastosuj zastosuj_;
  std::vector<TWatek> watki_;
};
