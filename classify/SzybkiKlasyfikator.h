#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "FrontEnd.h"
#include "Klasyfikator.h"
#include "TFunkcjaOdleglosci.h"
#include "TMagazynDanych.h"
#include "UdzialTestowych.h"
#include "UlozenieDanych.h"
#include "WyborSasiadow.h"

// Klasyfikuj with the same result, the same log lines and the same overflow, only faster: the test
// objects are shared among `watki` threads, and the lines are written afterwards in object order, up
// to the object where the plain evaluator would raise its overflow. A measure other than the window's
// two goes to the plain evaluator. With udzial, this process classifies its share of the test objects
// and, where udzial gets the others' shares, tells the whole; elsewhere it returns 0 quietly. takt is
// told how far the classification has come.
double KlasyfikujSzybko(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc, int32_t K,
                        const MaskaAtrybutow& maska, bool verbose, FrontEnd& okno, int32_t watki,
                        std::vector<TKlasyfikacjaObiektu>* obiekty = nullptr, TUdzialTestowych* udzial = nullptr,
                        const TTaktTestowych& takt = {});
// The same, quiet and on the calling thread alone.
double KlasyfikujSzybko(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc, int32_t K,
                        const MaskaAtrybutow& maska);

// One test object classified with the per-class lists of K = k nearest; buffers of its own, so one
// per thread.
class TPrzewidywanie {
 public:
  TPrzewidywanie(const TUlozenieDanych& u, TMiara miara, int32_t K);
  // The predicted class of test object s (from 0), or 0 where the plain evaluator raises its overflow.
  // A caller that goes on to s + 1, ... up to koniec says so: the next few objects' estimates are then
  // formed with this one's.
  int32_t Klasa(int32_t s, int32_t koniec);
  // The same for distances already computed (the grouped training order).
  int32_t KlasaZOdleglosci(const double* odleglosci);
  // The sum of the class given last.
  double SumaPrzewidzianej() const { return sumaPrzewidzianej_; }

 private:
  // Klasa from estimates: the measure's own distance only where a list can take it.
  int32_t KlasaZPrzyblizen(int32_t s, const double* przyblizenia);
  // The objects of class c the estimates cannot pass over, onto wybrane_.
  void WybierzZKlasy(int32_t c, const double* przyblizenia);
  // The class of the sums of the lists chosen, 0 where one is not finite.
  int32_t Zwycieska();

  const TUlozenieDanych& u_;
  TMiara miara_;
  int32_t k_;
  std::vector<double> odleglosci_;
  std::vector<double> kopce_;  // k per class
  // Two per training object, written only as far as replacements come: left uninitialised, the pages
  // never reached cost no memory (a large training set's lists see few replacements).
  std::unique_ptr<double[]> zamiany_;
  std::vector<TListaSasiadow> listy_;  // per class, from 1
  std::vector<double> sumy_;
  double sumaPrzewidzianej_ = 0;
  // The estimated path: every training object's estimate for the test objects from pierwszyOceniony_
  // on (as many as ocenionych_), the objects whose distances are formed (class after class, in the
  // grouped order; the distances go to odleglosci_), where each class's begin among them, and the upper
  // ends that bound a class's largest kept value.
  std::vector<double> przyblizenia_;
  std::vector<int32_t> wybrane_;
  std::vector<int32_t> poczatekWybranych_;
  std::vector<double> gorne_;
  int32_t pierwszyOceniony_ = 0, ocenionych_ = 0;
};

// Whether a predicted class counts as a hit: classes past the class count tally nowhere.
inline bool Trafiona(int32_t przewidziana, int32_t poprawna, int32_t liczbaKlas) {
  return przewidziana == poprawna && przewidziana <= liczbaKlas;
}
