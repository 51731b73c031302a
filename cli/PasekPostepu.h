#pragma once

#include <chrono>
#include <string>
#include <vector>

// A progress bar with the run's status text at the bottom of a terminal, redrawn in place. It draws
// nothing when its descriptor is not a terminal, so piped or redirected output stays clean.
class TPasekPostepu {
 public:
  explicit TPasekPostepu(int deskryptor);

  // Draws the bar, at most about ten times a second; a call that comes sooner changes nothing.
  void Pokaz(int maksimum, int pozycja, const std::string& status);
  // Removes what is drawn and leaves the cursor where the bar began.
  void Wymaz();

 private:
  void Zapisz(const std::string& bajty) const;

  int deskryptor_;
  bool terminal_;
  int narysowaneLinie_ = 0;
  std::chrono::steady_clock::time_point ostatnieRysowanie_{};  // long ago: the first call draws
};

// The bar and the status text laid out in lines of at most szerokosc columns: the status breaks
// where it has two spaces, and a piece too long for a line is cut.
std::vector<std::string> LiniePaska(int maksimum, int pozycja, const std::string& status, int szerokosc);
