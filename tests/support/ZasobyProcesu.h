#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

// What the process holds, as the system counts it, for tests that bound memory and threads.

// The growth of the process's peak resident memory from the moment of construction: the peak is reset
// then (Linux's clear_refs), so one measurement sees only what happened after it started.
class PomiarPamieci {
 public:
  PomiarPamieci();
  long WzrostKB() const;  // peak resident memory now, less the resident memory at the start

 private:
  long poczatekKB_;
};

// Threads of this process now (/proc/self/task), but those of the given name (a library's own pool).
int LiczbaWatkowProcesu(std::string_view oproczNazwy = {});
// Their names, to say which one was left behind.
std::string NazwyWatkowProcesu();
// The same count, once it has come to the expected one or half a minute has passed: an ended thread
// may linger there a moment after it was joined, longer on a busy machine.
int LiczbaWatkowPoChwili(int oczekiwana, std::string_view oproczNazwy = {});

// The thread of this process (its id from gettid) sleeps, waiting for something.
bool WatekSpi(pid_t watek);

// Runs the procedure in a forked child that has given up root first (root may read any file), and
// returns the text it returned. The child must not need threads of the parent.
std::string WDzieckuBezRoota(const std::function<std::string()>& procedura);
