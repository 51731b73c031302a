#include "PriorytetWatku.h"

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {
constexpr int NajlepszyNice = -20;
constexpr int KrokiWysokiego = 10;

// The nice value the program started with, read before anything can change it: its normal priority.
int OdczytajNice() {
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, 0);
  return errno == 0 ? nice : 0;
}
const int NiceNormalny = OdczytajNice();

// On Linux these calls, given a thread id, change that one thread only.
void ZwyklyPlanista(pid_t watek, int nice) {
  const sched_param zwykly{};
  sched_setscheduler(watek, SCHED_OTHER, &zwykly);
  setpriority(PRIO_PROCESS, static_cast<id_t>(watek), nice);
}
}  // namespace

void UstawPriorytetWatku(int tag) {
  const int normalny = NiceNormalny;
  const auto watek = static_cast<pid_t>(syscall(SYS_gettid));
  switch (tag) {
    case PriorytetNormalny:
      ZwyklyPlanista(watek, normalny);
      break;
    case PriorytetWysoki:
      ZwyklyPlanista(watek, std::max(normalny - KrokiWysokiego, NajlepszyNice));
      break;
    case PriorytetRzeczywisty: {
      const sched_param czasRzeczywisty{sched_get_priority_min(SCHED_RR)};
      if (sched_setscheduler(watek, SCHED_RR, &czasRzeczywisty) != 0)
        setpriority(PRIO_PROCESS, static_cast<id_t>(watek), NajlepszyNice);
      break;
    }
    default:
      break;
  }
}
