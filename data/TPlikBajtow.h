#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "TOdczytPliku.h"

// A data file read from its beginning through a fixed buffer, so any file is read in constant memory.
// Its end is the last byte or the first byte 26, whichever comes first: nothing after a 26 is read.
// Failures are BladWykonania with the texts the user sees.
class TPlikBajtow {
 public:
  // Refuses what is not a regular file ("File access denied") rather than wait on it. slowami: the
  // failures name the file and say why in the system's words, not in the load command's texts.
  explicit TPlikBajtow(const std::string& nazwa, bool slowami = false);

  // The next byte, 0..255, left in place; -1 at the end.
  int Podglad() {
    if (pozycja_ == koniec_ && !Doczytaj()) return -1;
    const unsigned char bajt = bufor_[pozycja_];
    if (bajt == KoniecTekstu) {
      koniec_ = pozycja_;
      zakonczony_ = true;
      return -1;
    }
    return bajt;
  }
  // Takes the byte that Podglad has just shown.
  void Pomin() { ++pozycja_; }
  // Once Podglad has shown a byte: the bytes the buffer holds from it on, which may run past a 26 (a
  // reader stops at it and leaves it to Podglad); valid until the next read. Pomin(n) takes n of them.
  std::string_view Wczytane() const {
    return {reinterpret_cast<const char*>(bufor_.get()) + pozycja_, koniec_ - pozycja_};
  }
  void Pomin(std::size_t n) { pozycja_ += n; }
  // Takes every byte the test accepts, up to the first it refuses or the end. A hostile file may hold
  // gigabytes of such bytes (a sparse file reads as zeros): one tight loop over the buffer, not a call
  // of Podglad per byte.
  template <typename Test>
  void PominGdy(Test test) {
    for (;;) {
      if (pozycja_ == koniec_ && !Doczytaj()) return;
      const unsigned char* const poczatek = bufor_.get();
      const unsigned char* bajt = poczatek + pozycja_;
      const unsigned char* const koniec = poczatek + koniec_;
      while (bajt != koniec && *bajt != KoniecTekstu && test(*bajt)) ++bajt;
      pozycja_ = static_cast<std::size_t>(bajt - poczatek);
      if (bajt != koniec) return;  // a byte 26 is left for Podglad, which ends the file there
    }
  }

 private:
  static constexpr unsigned char KoniecTekstu = 26;
  static constexpr std::size_t RozmiarBufora = 64 * 1024;

  bool Doczytaj();

  std::unique_ptr<unsigned char[]> bufor_ = std::make_unique_for_overwrite<unsigned char[]>(RozmiarBufora);
  std::string nazwa_;  // with slowami, for the failures; empty otherwise
  TOdczytPliku plik_;
  std::size_t pozycja_ = 0;
  std::size_t koniec_ = 0;
  bool zakonczony_ = false;
};
