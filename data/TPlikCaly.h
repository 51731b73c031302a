#pragma once

#include <string>
#include <string_view>

#include "BladWykonania.h"

// A failure to write a file: the text is "NAME: what happened" ("wyniki.json: No space left on
// device"), an empty name shown as "".
class BladZapisu : public BladWykonania {
 public:
  BladZapisu(const std::string& nazwa, const std::string& opis);
  // What happened, without the name.
  const std::string& Opis() const { return opis_; }

 private:
  std::string opis_;
};

// A file that is there whole or not at all: everything goes to a temporary file in the target's folder
// (".NAME.PID.N.tmp", made for this writer alone), and only a complete, flushed file is renamed over
// the name; a symbolic link is followed and its target replaced, and a replaced file keeps its mode
// (and its owner, where the process may set it). What exists and is no regular file nor folder, a
// device or a FIFO, is written in place instead: /dev/null stays a device. A writer that is not moved
// into place removes its temporary file; a successful move also removes the temporary files of the
// same target that dead processes left. Failures are BladZapisu.
class TPlikCaly {
 public:
  explicit TPlikCaly(std::string nazwa);
  ~TPlikCaly();
  TPlikCaly(const TPlikCaly&) = delete;
  TPlikCaly& operator=(const TPlikCaly&) = delete;

  void Pisz(std::string_view tekst);
  // Everything written is on the disk and the file closed.
  void Domknij();
  // The closed file takes the name.
  void Przenies();
  void Zakoncz() {
    Domknij();
    Przenies();
  }
  // For files replaced together: the closed file takes the name, and what was there is kept under
  // the temporary name until the writer ends, so that Przywroc can put it back.
  void Wymien();
  // Undoes Wymien; best effort, for a failure that is being reported anyway.
  void Przywroc() noexcept;
  const std::string& Nazwa() const { return nazwa_; }

 private:
  // What Wymien did, for Przywroc.
  enum class Wymiana { Brak, Zachowany, Nowy, Zastapiony };

  void Oproznij();
  void UsunPozostawione() const;
  void Sprzatnij() noexcept;
  [[noreturn]] void Blad(int kod) const;

  std::string nazwa_;       // as given, for the messages
  std::string cel_;         // the file replaced: the name with symbolic links followed
  std::string tymczasowa_;  // absolute, as the signal guard removes it
  int miejsce_ = -1;        // in the table of temporary files
  int deskryptor_ = -1;
  bool naMiejscu_ = false;  // a device or FIFO, written directly
  Wymiana wymiana_ = Wymiana::Brak;
  bool tymczasowaIstnieje_ = false;
  std::string bufor_;
};

// While one lives, files are being exchanged as a set (Wymien, Przywroc), and their temporary files
// hold the old contents that a failure puts back: a program ended by a signal waits for it first.
class TWymianaZestawu {
 public:
  TWymianaZestawu();
  ~TWymianaZestawu();
  TWymianaZestawu(const TWymianaZestawu&) = delete;
  TWymianaZestawu& operator=(const TWymianaZestawu&) = delete;
};

// Removes the temporary file of every live TPlikCaly, for a program about to end by a signal, once no
// set is being exchanged. Ordinary code (the signal guard's thread) calls it, not a signal handler.
void UsunPlikiTymczasowe() noexcept;
