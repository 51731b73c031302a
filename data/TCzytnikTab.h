#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "TPlikBajtow.h"

// The first line's attribute count: the spaces (code 32) of the first line, once the characters
// with codes 0 to 32 are trimmed from both its ends. The count stops as soon as it is above granica
// (it then returns more than granica), so a first line of any length is read in constant memory.
// slowami: as TPlikBajtow's.
int32_t PoliczAtrybuty(const std::string& nazwa, int32_t granica, bool slowami = false);

// The values and labels of a tab file, read as the run-time text file does. Tokens are runs of
// bytes above 32; every other byte except 26 separates them. A token is read from at most 64 (real)
// or 32 (label) bytes; the rest of a longer run is the next token. Failures are BladWykonania: the
// run-time library's texts, or with slowami the file, the line and the cause in words.
class TCzytnikTab {
 public:
  explicit TCzytnikTab(const std::string& nazwa, bool slowami = false)
      : nazwa_(slowami ? nazwa : std::string()), plik_(nazwa, slowami) {}

  // True only when no byte at all is left: separators before the end count as bytes left.
  bool Koniec() { return plik_.Podglad() < 0; }
  // 0.0 when only separators are left.
  double CzytajRzeczywista();
  // 0 when only separators are left.
  int32_t CzytajCalkowita();
  // The line (from 1) of the last token read.
  int64_t Linia() const { return linia_; }

 private:
  static constexpr std::size_t DlugoscRzeczywistej = 64;
  static constexpr std::size_t DlugoscCalkowitej = 32;

  // Skips the separators and takes at most `najwiecej` bytes of the next token; empty at the end. The
  // token is read in place when the buffer holds it whole, else copied into `bufor`; valid until the
  // next read. The byte after the token stays unread.
  std::string_view Token(char* bufor, std::size_t najwiecej);
  void PominSeparatory();
  [[noreturn]] void ToNieLiczba(std::string_view token, const char* czym) const;

  std::string nazwa_;  // with slowami; empty otherwise
  TPlikBajtow plik_;
  int64_t linia_ = 1;
};
