#pragma once

#include <cstdint>
#include <vector>

#include "TMagazynDanych.h"

// The folds of a cross-validation, made from the training set alone: each training object belongs to
// one fold, and fold f is classified against the training objects of the other folds.
struct TCzesci {
  int32_t liczba = 0;          // folds
  bool poJednym = false;       // leave-one-out: a fold per object
  uint32_t ziarno = 0;         // of the stratified folds (0 for leave-one-out)
  std::vector<int32_t> czesc;  // of training object j (from 1) at j - 1, 0..liczba - 1

  // Objects per fold.
  std::vector<int32_t> Rozmiary() const;
  bool operator==(const TCzesci&) const = default;
};

// Stratified folds: the objects of each distinct label (labels in the order of their first object) in
// the order knn-import's split shuffles them, one generator seeded with ziarno for all labels, dealt out
// to the folds in turn, the turn going on from label to label, so every fold has every label and the
// folds' sizes differ by at most one. std::invalid_argument, naming the cause, when liczba is below 2
// or above the smallest label's count.
TCzesci CzesciWarstwowe(const TMagazynDanych& dane, int32_t liczba, uint32_t ziarno);

// Leave-one-out: object j alone in fold j - 1. std::invalid_argument when a label has a single object,
// which its own fold would take from the training part altogether.
TCzesci CzesciPoJednym(const TMagazynDanych& dane);

// The smallest count of a label in the training part of any fold: the largest K every fold allows, as
// the window keeps K within the smallest class of the file it loaded.
int32_t NajwiekszeKCzesci(const TMagazynDanych& dane, const TCzesci& czesci);
