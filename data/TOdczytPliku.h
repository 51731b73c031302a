#pragma once

#include <cstddef>
#include <string>

// Why a file could not be read, for the reader above to put in its own words: the system's error code,
// and whether opening the name failed; or, with the code 0, the kind (st_mode) of a node that is no
// regular file.
struct BladOdczytu {
  bool przyOtwarciu = false;
  int kod = 0;
  unsigned int rodzaj = 0;

  bool NieZwyklyPlik() const { return kod == 0; }
};

// A regular file open for reading, under every reader of the user's files. Failures are BladOdczytu.
class TOdczytPliku {
 public:
  // Refuses what is not a regular file rather than wait on it: a FIFO or a device may never end, and
  // the import reads its files twice.
  explicit TOdczytPliku(const std::string& nazwa);
  ~TOdczytPliku();
  TOdczytPliku(const TOdczytPliku&) = delete;
  TOdczytPliku& operator=(const TOdczytPliku&) = delete;

  // Up to `najwiecej` next bytes into `dokad`; how many, 0 at the end. A signal does not interrupt it.
  std::size_t Czytaj(void* dokad, std::size_t najwiecej);
  // Reading starts again from the beginning.
  void NaPoczatek();

 private:
  int deskryptor_ = -1;
};
