// Ctrl+C on a console: one interrupt that reaches the process more than once (a terminal signals the whole
// process group, a launcher forwards it as well) is one stop; a second Ctrl+C later ends the program.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "StrazPrzerwania.h"

namespace {

using std::chrono::milliseconds;

// Two SIGINTs this far apart, then the number of times the first reaction ran as the exit status.
[[noreturn]] void DwaSygnaly(milliseconds odstep) {
  std::atomic<int> reakcje{0};
  TStrazPrzerwania straz([&] { ++reakcje; });
  kill(getpid(), SIGINT);
  std::this_thread::sleep_for(odstep);
  kill(getpid(), SIGINT);
  std::this_thread::sleep_for(milliseconds(100));
  std::_Exit(reakcje);
}

TEST(StrazPrzerwania, SigintsCloseToTheFirstAreOneStopAndALaterOneEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(DwaSygnaly(milliseconds(20)), testing::ExitedWithCode(1), "");
  EXPECT_EXIT(DwaSygnaly(TStrazPrzerwania::RazemZPierwszym + milliseconds(100)), testing::KilledBySignal(SIGINT), "");
}

}  // namespace
