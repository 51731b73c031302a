#pragma once

#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Runs a program as a separate process with its output captured, the way a script would call it.
struct TUruchomienie {
  std::vector<std::string> argumenty;  // the program first
  std::string lcAll = "C";
  // NAME=value, each in place of what the test's own environment holds under NAME.
  std::vector<std::string> zmienne;
  // Looked at whenever more standard output has arrived; true sends the signal to the process (once).
  std::function<bool(const std::string& wyjscie)> przerwijGdy;
  // Or the signal once this long after the start, for a program that writes nothing until its end.
  std::optional<std::chrono::milliseconds> przerwijPo;
  int sygnal = SIGINT;
  // Standard error on a terminal of this many columns (a pseudo-terminal) instead of a pipe.
  int kolumnyTerminala = 0;
  // A program still running after this is killed, so that a fault cannot hang the tests.
  std::chrono::seconds limit{60};
};

struct TWynikProcesu {
  int kod = -1;  // the exit status, -1 when ended by a signal
  std::string wyjscie;
  std::string bledy;
  bool przerwany = false;  // the signal was sent
  bool zabity = false;     // killed at the time limit
};

TWynikProcesu Uruchom(const TUruchomienie& uruchomienie);

// The text cut into lines at each line feed; a last line without one counts too.
std::vector<std::string> Linie(const std::string& tekst);
