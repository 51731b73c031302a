#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

// Progress as a line at a steady pace, where no bar can be drawn (standard error piped to mpirun or
// into a job's log): done of all, the pace and the time left since the run began, and what the run
// adds (the best so far, the ranks at work).
class TLiniePostepu {
 public:
  TLiniePostepu(std::chrono::seconds okres, std::function<void(const std::string&)> pisz);

  // A run begins at the position, or resumes what a checkpoint held there: the period and the pace
  // count from here.
  void Rozpocznij(int pozycja);
  // A line when a period has passed since the last one (or the start); otherwise nothing.
  void Pokaz(int maksimum, int pozycja, std::string_view separator, const std::function<std::string()>& dodatek);

 private:
  using Zegar = std::chrono::steady_clock;
  std::chrono::seconds okres_;
  std::function<void(const std::string&)> pisz_;
  Zegar::time_point start_{}, ostatnia_{};
  int pozycjaStartu_ = 0;
};

// The line's text: "1234 of 8191 done (15 %), 20.5 a second, 5 min left", without the pace and the
// time left before anything is done; sekundy is the time since the run began at pozycjaStartu.
std::string TekstPostepu(int maksimum, int pozycja, int pozycjaStartu, double sekundy, std::string_view separator);
// A pass over the test objects within one step, udzial of it done in sekundy: "test objects 45 % done,
// 6 s left", without the time left before anything is done.
std::string TekstPrzejscia(double udzial, double sekundy);
