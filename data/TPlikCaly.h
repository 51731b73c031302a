#pragma once

#include <string>
#include <string_view>

// A file that is there whole or not at all: everything goes to a temporary file in the same folder,
// made for this writer alone, and only a complete, flushed file is renamed over the name. Failures are
// BladWykonania whose text begins with the file's name ("wyniki.json: File access denied"); a writer
// that is not moved into place removes its temporary file.
class TPlikCaly {
 public:
  explicit TPlikCaly(std::string nazwa);
  ~TPlikCaly();
  TPlikCaly(const TPlikCaly&) = delete;
  TPlikCaly& operator=(const TPlikCaly&) = delete;

  void Pisz(std::string_view tekst);
  // Everything written is on the disk and the temporary file closed.
  void Domknij();
  // The closed file takes the name.
  void Przenies();
  void Zakoncz() {
    Domknij();
    Przenies();
  }
  const std::string& Nazwa() const { return nazwa_; }

 private:
  void Oproznij();
  [[noreturn]] void Blad(int kod) const;

  std::string nazwa_;
  std::string tymczasowa_;
  int deskryptor_ = -1;
  std::string bufor_;
  bool przeniesiony_ = false;
};

// Removes the temporary file of every TPlikCaly alive, for a process about to end by a signal.
void UsunPlikiTymczasowe() noexcept;
