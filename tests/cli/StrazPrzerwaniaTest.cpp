// Ctrl+C on a console: one interrupt that reaches the process more than once (a terminal signals the whole
// process group, a launcher forwards it as well) is one stop, however late the guard's thread runs; a second
// Ctrl+C later, SIGTERM and SIGHUP end the program, and no temporary file of an unfinished write is left.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "KatalogTestowy.h"
#include "StrazPrzerwania.h"
#include "TPlikCaly.h"

namespace {

using std::chrono::milliseconds;

// The child of a death test sees each signal as a program started from a shell does.
void Domyslne() {
  for (const int sygnal : {SIGHUP, SIGINT, SIGTERM}) signal(sygnal, SIG_DFL);
}

// Until the condition holds, looked at every millisecond; a child that never sees it ends with 99.
void Czekaj(const std::function<bool()>& warunek) {
  const auto termin = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!warunek()) {
    if (std::chrono::steady_clock::now() > termin) std::_Exit(99);
    std::this_thread::sleep_for(milliseconds(1));
  }
}

// The signal sent to the process has been taken by it.
bool Przyjety(int sygnal) {
  sigset_t oczekujace;
  sigpending(&oczekujace);
  return sigismember(&oczekujace, sygnal) == 0;
}

void Wyslij(int sygnal) {
  kill(getpid(), sygnal);
  Czekaj([sygnal] { return Przyjety(sygnal); });
}

// The first signal sent; the repeat sent by the first reaction itself, within the window, which the reaction
// outlasts when late, as a busy machine may run the guard's thread; then the number of times the first
// reaction ran as the exit status.
[[noreturn]] void Powtorzony(int pierwszy, int powtorka, bool zTerm, bool pozno) {
  Domyslne();
  std::atomic<int> reakcje{0};
  std::atomic<bool> poReakcji{false};
  {
    const TStrazPrzerwania straz(
        [&] {
          ++reakcje;
          kill(getpid(), powtorka);
          if (pozno) std::this_thread::sleep_for(TStrazPrzerwania::RazemZPierwszym + milliseconds(100));
          poReakcji = true;
        },
        zTerm);
    kill(getpid(), pierwszy);
    Czekaj([&] { return poReakcji && Przyjety(pierwszy) && Przyjety(powtorka); });
  }
  std::_Exit(reakcje);
}

TEST(StrazPrzerwania, TheFirstInterruptIsAStopAndItsRepeatWithinTheWindowTheSameStop) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const bool pozno : {false, true}) {
    EXPECT_EXIT(Powtorzony(SIGINT, SIGINT, false, pozno), testing::ExitedWithCode(1), "") << pozno;
    // Under mpirun a Ctrl+C comes as SIGTERM, or as both.
    EXPECT_EXIT(Powtorzony(SIGTERM, SIGINT, true, pozno), testing::ExitedWithCode(1), "") << pozno;
  }
}

TEST(StrazPrzerwania, ASigintAfterTheWindowEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto poOknie = [] {
    Domyslne();
    std::atomic<int> reakcje{0};
    const TStrazPrzerwania straz([&] { ++reakcje; });
    Wyslij(SIGINT);
    Czekaj([&] { return reakcje > 0; });
    // Repeats within the window are the first Ctrl+C: they go on until one after it ends the program.
    const auto termin = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < termin) Wyslij(SIGINT);
    std::_Exit(99);
  };
  EXPECT_EXIT(poOknie(), testing::KilledBySignal(SIGINT), "");
}

TEST(StrazPrzerwania, SigtermAndSighupEndTheProgramAsTheirDefaultActionWould) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto konczacy = [](int sygnal, bool zTerm, bool reakcja) {
    Domyslne();
    const TStrazPrzerwania straz(reakcja ? std::function<void()>([] {}) : nullptr, zTerm);
    kill(getpid(), sygnal);
    Czekaj([] { return false; });
  };
  EXPECT_EXIT(konczacy(SIGTERM, false, true), testing::KilledBySignal(SIGTERM), "");
  EXPECT_EXIT(konczacy(SIGHUP, false, true), testing::KilledBySignal(SIGHUP), "");
  EXPECT_EXIT(konczacy(SIGHUP, true, true), testing::KilledBySignal(SIGHUP), "");
  // Without a procedure a Ctrl+C ends the program at once.
  EXPECT_EXIT(konczacy(SIGINT, false, false), testing::KilledBySignal(SIGINT), "");
}

TEST(StrazPrzerwania, ASignalTheProcessStartedWithIgnoredStaysIgnored) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto nohup = [] {
    Domyslne();
    signal(SIGHUP, SIG_IGN);
    std::atomic<int> reakcje{0};
    {
      const TStrazPrzerwania straz([&] { ++reakcje; });
      // Taken in the order sent: had SIGHUP been taken, it would have ended the program before the stop.
      kill(getpid(), SIGHUP);
      Wyslij(SIGINT);
      Czekaj([&] { return reakcje > 0; });
    }
    std::_Exit(reakcje);
  };
  EXPECT_EXIT(nohup(), testing::ExitedWithCode(1), "");
}

TEST(StrazPrzerwania, ASignalWaitingWhenTheGuardIsMadeIsTakenBeforeTheConstructorReturns) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto czekajacy = [] {
    Domyslne();
    sigset_t zestaw;
    sigemptyset(&zestaw);
    sigaddset(&zestaw, SIGINT);
    pthread_sigmask(SIG_BLOCK, &zestaw, nullptr);
    kill(getpid(), SIGINT);
    std::atomic<int> reakcje{0};
    const TStrazPrzerwania straz([&] { ++reakcje; });
    std::_Exit(reakcje);
  };
  EXPECT_EXIT(czekajacy(), testing::ExitedWithCode(1), "");
}

TEST(StrazPrzerwania, ASignalThatEndsTheProgramLeavesNoTemporaryFile) {
  // A forked child, not the test run again: it must write into this test's folder.
  GTEST_FLAG_SET(death_test_style, "fast");
  KatalogTestowy katalog;
  const auto przerwanyZapis = [&katalog](int sygnal) {
    Domyslne();
    const TStrazPrzerwania straz(nullptr);
    TPlikCaly plik(katalog.Sciezka("wyniki.json"));
    plik.Pisz("{}");
    if (std::filesystem::is_empty(katalog.Folder())) std::_Exit(98);
    kill(getpid(), sygnal);
    Czekaj([] { return false; });
  };
  for (const int sygnal : {SIGINT, SIGTERM, SIGHUP}) {
    EXPECT_EXIT(przerwanyZapis(sygnal), testing::KilledBySignal(sygnal), "") << sygnal;
    EXPECT_TRUE(std::filesystem::is_empty(katalog.Folder())) << sygnal;
  }
}

}  // namespace
