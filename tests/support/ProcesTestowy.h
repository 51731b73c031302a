#pragma once

#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

struct TWynikProcesu {
  int kod = -1;    // the exit status, -1 when ended by a signal
  int sygnal = 0;  // the signal that ended it
  std::string wyjscie;
  std::string bledy;
  bool przerwany = false;  // the signal was sent
  bool zabity = false;     // killed at the time limit
};

// Runs a program as a separate process with its output captured, the way a script would call it.
struct TUruchomienie {
  std::vector<std::string> argumenty;  // the program first
  std::string lcAll = "C";
  // NAME=value, each in place of what the test's own environment holds under NAME.
  std::vector<std::string> zmienne;
  // Looked at whenever more output (standard output or error) has arrived, with what came so far; true
  // sends the signal to the process.
  std::function<bool(const TWynikProcesu& dotad)> przerwijGdy;
  int sygnal = SIGINT;
  // The signal sent this many times, each once the process has taken the one before (it is no longer
  // pending): one Ctrl+C that reaches the program more than once.
  int razy = 1;
  // Or the signal sent once just before the program starts, blocked, so that it waits for the program
  // to take it: a Ctrl+C that comes before the program has done anything.
  bool przedStartem = false;
  // Standard error on a terminal of this many columns (a pseudo-terminal) instead of a pipe.
  int kolumnyTerminala = 0;
  // A program still running after this is killed, so that a fault cannot hang the tests.
  std::chrono::seconds limit{60};
};

TWynikProcesu Uruchom(const TUruchomienie& uruchomienie);

// The text cut into lines at each line feed; a last line without one counts too.
std::vector<std::string> Linie(const std::string& tekst);
