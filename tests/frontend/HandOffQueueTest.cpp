/*
 * Checks the queue through which worker threads have procedures run on the main thread. A worker
 * blocks in Hand until its procedure has run, while the main thread loops over WaitForWork and
 * RunPending; Wake ends a wait without handing over work.
 */
#include "HandOffQueue.h"

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(HandOffQueue, RunsAtOnceOnTheMainThread) {
  HandOffQueue kolejka;
  int wykonano = 0;
  kolejka.Hand([&] { ++wykonano; });
  // Nothing was queued, so RunPending has nothing to run and returns false.
  EXPECT_EQ(wykonano, 1);
  EXPECT_FALSE(kolejka.RunPending());
}

TEST(HandOffQueue, WorkersWaitUntilTheMainThreadHasRunTheirProceduresInOrder) {
  HandOffQueue kolejka;
  constexpr int Watki = 16, Kroki = 200;
  // Plain ints are enough: a worker reads its own entry only after Hand has returned, thus after
  // the main thread's write.
  std::vector<int> ostatniKrok(Watki, -1);  // written on the main thread only
  std::atomic<int> zakonczone{0};
  std::vector<std::thread> watki;
  for (int w = 0; w < Watki; ++w) {
    watki.emplace_back([&, w] {
      for (int krok = 0; krok < Kroki; ++krok) {
        kolejka.Hand([&, w, krok] {
          EXPECT_EQ(ostatniKrok[w], krok - 1);  // one worker's procedures keep their order
          ostatniKrok[w] = krok;
        });
        EXPECT_EQ(ostatniKrok[w], krok);  // the hand-off returned only after its procedure ran
      }
      zakonczone.fetch_add(1);
      // The count is raised before the wake. Without this wake, or with the two swapped, the main
      // thread could miss the last worker's end and wait forever.
      kolejka.Wake();
    });
  }
  while (zakonczone.load() < Watki) {
    kolejka.WaitForWork();
    kolejka.RunPending();
  }
  for (auto& w : watki) w.join();
  for (int w = 0; w < Watki; ++w) EXPECT_EQ(ostatniKrok[w], Kroki - 1);
}

TEST(HandOffQueue, AFailureOfTheProcedureReachesTheWorker) {
  HandOffQueue kolejka;
  std::string zlapany;
  std::atomic<bool> koniec{false};
  std::thread watek([&] {
    try {
      // The exception is thrown on the main thread, inside RunPending, but must come out of Hand
      // in the worker and leave the main loop running.
      kolejka.Hand([] { throw std::runtime_error("Floating point overflow"); });
    } catch (const std::runtime_error& e) {
      zlapany = e.what();
    }
    koniec = true;
    kolejka.Wake();
  });
  while (!koniec) {
    kolejka.WaitForWork();
    kolejka.RunPending();
  }
  watek.join();
  EXPECT_EQ(zlapany, "Floating point overflow");
}

TEST(HandOffQueue, AWakeBeforeTheWaitIsNotLost) {
  HandOffQueue kolejka;
  // The join makes sure that the wake comes before the wait.
  std::thread([&] { kolejka.Wake(); }).join();
  kolejka.WaitForWork();  // returns at once: the wake is pending
  SUCCEED();
}

TEST(HandOffQueue, TellsTheNotifierAboutEveryHandAndWake) {
  HandOffQueue kolejka;
  std::atomic<int> powiadomienia{0};
  kolejka.SetNotifier([&] { powiadomienia.fetch_add(1); });
  std::thread watek([&] { kolejka.Hand([] {}); });
  while (!kolejka.RunPending()) kolejka.WaitForWork();
  watek.join();
  kolejka.Wake();
  // One Hand and one Wake make two; running the procedure notifies nobody.
  EXPECT_EQ(powiadomienia.load(), 2);
}

}  // namespace
