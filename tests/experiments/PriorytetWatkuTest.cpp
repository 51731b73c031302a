/*
 * Checks that a thread started while its creator runs at raised priority still gets the normal
 * nice value and the SCHED_OTHER policy. For each raised level the test raises itself, confirms
 * that the change took effect, reads the priority inside a new OsThread and returns to normal
 * before comparing.
 */
#include "PriorytetWatku.h"

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "OsThread.h"

namespace {

struct Priorytet {
  int nice;
  int polityka;
};

Priorytet BiezacyPriorytet() {
  // Linux keeps nice values per thread, so the kernel thread id selects just the calling thread.
  const auto watek = static_cast<id_t>(syscall(SYS_gettid));
  return {getpriority(PRIO_PROCESS, watek), sched_getscheduler(static_cast<pid_t>(watek))};
}

TEST(PriorytetWatku, ThreadsStartedAfterTheMainThreadWasRaisedRunAtNormalPriority) {
  const Priorytet normalny = BiezacyPriorytet();
  for (const int tag : {PriorytetWysoki, PriorytetRzeczywisty}) {
    UstawPriorytetWatku(tag);
    const Priorytet podniesiony = BiezacyPriorytet();
    if (podniesiony.nice == normalny.nice && podniesiony.polityka == normalny.polityka) {
      UstawPriorytetWatku(PriorytetNormalny);
      GTEST_SKIP() << "this system refuses a higher priority, so nothing is inherited";
    }
    Priorytet wWatku{};
    OsThread watek([&] { wWatku = BiezacyPriorytet(); }, 1 << 20);
    watek.join();
    UstawPriorytetWatku(PriorytetNormalny);
    EXPECT_EQ(wWatku.nice, normalny.nice) << tag;
    EXPECT_EQ(wWatku.polityka, SCHED_OTHER) << tag;
  }
  EXPECT_EQ(BiezacyPriorytet().nice, normalny.nice);
}

}  // namespace
