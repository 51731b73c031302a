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

// The calling thread's nice value when first asked: the program's normal priority.
int NiceNormalny() {
  static const int nice = [] {
    errno = 0;
    const int n = getpriority(PRIO_PROCESS, 0);
    return errno == 0 ? n : 0;
  }();
  return nice;
}

// On Linux these calls, given a thread id, change that one thread only.
void ZwyklyPlanista(pid_t watek, int nice) {
  const sched_param zwykly{};
  sched_setscheduler(watek, SCHED_OTHER, &zwykly);
  setpriority(PRIO_PROCESS, static_cast<id_t>(watek), nice);
}
}  // namespace

void UstawPriorytetWatku(int tag) {
  const int normalny = NiceNormalny();
  const auto watek = static_cast<pid_t>(syscall(SYS_gettid));
  switch (tag) {
    case 0:
      ZwyklyPlanista(watek, normalny);
      break;
    case 1:
      ZwyklyPlanista(watek, std::max(normalny - KrokiWysokiego, NajlepszyNice));
      break;
    case 2: {
      const sched_param czasRzeczywisty{sched_get_priority_min(SCHED_RR)};
      if (sched_setscheduler(watek, SCHED_RR, &czasRzeczywisty) != 0) setpriority(PRIO_PROCESS, static_cast<id_t>(watek), NajlepszyNice);
      break;
    }
    default:
      break;
  }
}
