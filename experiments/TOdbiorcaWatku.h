#pragma once

#include <cstdint>

// What the main thread does with a worker's records, in the worker's order: the window's session keeps
// them in the worker's slot and shows them, a chunk of a divided search collects them for merging.
// Every operation runs on the main thread, inside one of the worker's hand-offs.
class TOdbiorcaWatku {
 public:
  // Before the worker's first combination.
  virtual void Zeruj() = 0;
  // The combination about to be evaluated and the last one of the worker's range.
  virtual void UstawPostep(int64_t kombinacja, int64_t ostatnia) = 0;
  // An evaluation's result: combination c of the worker with K.
  virtual void Zglos(int64_t kombinacja, int32_t K, double dokladnosc) = 0;

 protected:
  ~TOdbiorcaWatku() = default;
};
