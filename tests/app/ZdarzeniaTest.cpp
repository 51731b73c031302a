/*
 * Tests how worker threads and the main thread share one window. Workers pass procedures through
 * Synchronizuj, which runs them on the main thread and gives any exception back to the caller,
 * while Obudz ends a CzekajNaZdarzenia wait. The cases cover a main thread that waits in that
 * call, one inside a plain Qt event loop, a call made on the main thread itself, and a click that
 * re-enters a running handler. Waits that could hang are bounded by a guard thread or a timer.
 */
#include <QApplication>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BladWykonania.h"
#include "OknoTestowe.h"
#include "TLogikaOkna.h"
#include "ZasobyProcesu.h"

namespace {
// Ends a wait that would otherwise never end (a minute, however busy the machine), and says so.
class Straznik {
 public:
  explicit Straznik(TForm1& okno)
      : watek_([this, &okno] {
          const auto termin = std::chrono::steady_clock::now() + std::chrono::minutes(1);
          while (!koniec_ && std::chrono::steady_clock::now() < termin)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
          // A test that finished in time ends here, so no stray wake-up reaches the window.
          if (koniec_) return;
          // Set before the wake-up, so that a loop woken by it already sees the flag and does not
          // go back to waiting.
          Przeterminowany = true;
          okno.Obudz();
        }) {}
  // Joining keeps the thread from using the window after the guard is gone, so the window must
  // outlive the guard. The thread notices the flag after its current 10 ms sleep.
  ~Straznik() {
    koniec_ = true;
    watek_.join();
  }
  std::atomic<bool> Przeterminowany{false};

 private:
  std::atomic<bool> koniec_{false};
  // Declared after both flags, because members are built in order and the thread reads the flags
  // as soon as it starts.
  std::thread watek_;
};

}  // namespace

class ZdarzeniaTest : public QObject {
  Q_OBJECT

  std::optional<OknoTestowe> t;

 private slots:
  // Qt Test calls init and cleanup around each test slot, so no window, log or working folder
  // carries over to the next case.
  void init() { t.emplace(); }
  void cleanup() { t.reset(); }

  void workersHandTheirProceduresToTheMainThreadAndGetTheirFailuresBack() {
    TForm1& okno = t->Utworz();
    constexpr int Watki = 8, Razy = 100;
    const auto glowny = std::this_thread::get_id();
    std::atomic<int> skonczone{0}, obcyWatek{0};
    // Sized before the workers start, and each worker appends only to its own element, so no lock
    // is needed; the main thread reads it after the joins.
    std::vector<std::vector<std::string>> bledy(Watki);
    std::vector<std::thread> watki;
    for (int w = 0; w < Watki; ++w) {
      watki.emplace_back([&, w] {
        for (int i = 0; i < Razy; ++i) {
          try {
            okno.Synchronizuj([&, w, i] {
              if (std::this_thread::get_id() != glowny) ++obcyWatek;
              if (i % 10 == 9) throw BladWykonania("Floating point overflow " + std::to_string(w));
              okno.DodajDoLogu(std::to_string(w) + " " + std::to_string(i));
            });
          } catch (const std::exception& e) {
            bledy[w].push_back(e.what());
          }
        }
        // Counted before the wake-up; the other way round, the main thread could wake, read the
        // old count and wait again with nobody left to wake it but the guard.
        ++skonczone;
        okno.Obudz();
      });
    }
    Straznik straznik(okno);
    while (skonczone < Watki && !straznik.Przeterminowany) okno.CzekajNaZdarzenia();
    // Joined before the first check, since a failing QVERIFY returns at once and destroying a
    // joinable std::thread ends the process.
    for (std::thread& w : watki) w.join();
    QVERIFY(!straznik.Przeterminowany);
    QCOMPARE(obcyWatek.load(), 0);

    // Every tenth procedure throws before it logs, so each worker leaves 100 - 10 = 90 lines, 720
    // in all.
    QCOMPARE(okno.LiczbaLiniiLogu(), Watki * (Razy - Razy / 10));
    const QStringList linie = t->Znajdz<QPlainTextEdit>("Log")->toPlainText().split('\n');
    // The next index expected from each worker. Indexes ending in 9 threw and have no line, so
    // after 8 the expected value steps over 9 to 10.
    std::vector<int> nastepny(Watki, 0);
    for (const QString& linia : linie) {  // each worker's lines in the order it handed them
      const int w = linia.section(' ', 0, 0).toInt(), i = linia.section(' ', 1, 1).toInt();
      while (nastepny[w] % 10 == 9) ++nastepny[w];
      QCOMPARE(i, nastepny[w]);
      ++nastepny[w];
    }
    for (int w = 0; w < Watki; ++w)
      QCOMPARE(bledy[w], std::vector<std::string>(Razy / 10, "Floating point overflow " + std::to_string(w)));
  }

  void handOffsAlsoRunWhileTheMainThreadOnlyRunsItsEventLoop() {
    TForm1& okno = t->Utworz();
    constexpr int Watki = 4, Razy = 50;
    QEventLoop petla;
    std::atomic<int> skonczone{0};
    std::vector<std::thread> watki;
    for (int w = 0; w < Watki; ++w) {
      watki.emplace_back([&] {
        for (int i = 0; i < Razy; ++i) okno.Synchronizuj([&] { okno.DodajDoLogu("linia"); });
        // Only the last worker to finish sees the count reach 4. The queued call runs quit in the
        // main thread, and if posted before exec starts it waits for the loop instead of being
        // lost.
        if (++skonczone == Watki) QMetaObject::invokeMethod(&petla, &QEventLoop::quit, Qt::QueuedConnection);
      });
    }
    QTimer::singleShot(std::chrono::minutes(1), &petla, &QEventLoop::quit);  // only for a fault
    petla.exec();
    for (std::thread& w : watki) w.join();
    QCOMPARE(skonczone.load(), Watki);
    QCOMPARE(okno.LiczbaLiniiLogu(), Watki * Razy);
  }

  void onTheMainThreadAHandOffRunsAtOnce() {
    TForm1& okno = t->Utworz();
    bool wykonana = false;
    okno.Synchronizuj([&] { wykonana = true; });
    QVERIFY(wykonana);
    QVERIFY_THROWS_EXCEPTION(BladWykonania, okno.Synchronizuj([] { throw BladWykonania("File not found"); }));
  }

  void aWaitEndsOnAWakeUpFromAnyThreadOrOneGivenBefore() {
    TForm1& okno = t->Utworz();
    {
      Straznik straznik(okno);
      // The wake-up comes once the main thread sleeps, in the wait (given before it, it would end the
      // wait as well: the next case).
      const pid_t glowny = gettid();
      // The thread id is taken outside the lambda because gettid names the calling thread. The
      // guard's flag also ends the spin, so the join below cannot hang on it.
      std::thread budzik([&] {
        while (!WatekSpi(glowny) && !straznik.Przeterminowany) std::this_thread::yield();
        okno.Obudz();
      });
      okno.CzekajNaZdarzenia();
      budzik.join();
      QVERIFY(!straznik.Przeterminowany);
    }
    {
      // Given before the wait, with an event pass between: it still ends the next wait.
      okno.Obudz();
      // This pass must not use up the wake-up given above.
      okno.PrzetworzZdarzenia();
      Straznik straznik(okno);
      okno.CzekajNaZdarzenia();
      QVERIFY(!straznik.Przeterminowany);
    }
  }

  void aClickDuringAnEventPassEntersTheRunningHandlerAgain() {
    TForm1& okno = t->Utworz();
    auto* przycisk = t->Znajdz<QPushButton>("Button3");
    przycisk->setEnabled(true);
    // Drops the window's own click handlers, leaving the one connected below as the sole receiver.
    QObject::disconnect(przycisk, &QPushButton::clicked, nullptr, nullptr);
    QStringList przebieg;
    int glebokosc = 0;
    // The first click finds a tag other than 1, sets it to 1 and pumps events; the timer's click
    // then enters at depth 2, sees 1 and sets 2, which ends the outer loop. The outer call then
    // logs "koniec".
    connect(przycisk, &QPushButton::clicked, &okno, [&] {
      okno.Obsluz([&] {
        ++glebokosc;
        if (okno.Tag(Kontrolka::Button3) == 1) {
          przebieg << QStringLiteral("stop na glebokosci %1").arg(glebokosc);
          okno.UstawTag(Kontrolka::Button3, 2);
        } else {
          okno.UstawTag(Kontrolka::Button3, 1);
          przebieg << "start";
          // The user's click arrives while the command runs.
          QTimer::singleShot(0, przycisk, [przycisk] { QTest::mouseClick(przycisk, Qt::LeftButton); });
          // Bounded at 1000 passes, so a click that never arrives fails the comparison instead of
          // hanging.
          for (int i = 0; i < 1000 && okno.Tag(Kontrolka::Button3) == 1; ++i) okno.PrzetworzZdarzenia();
          przebieg << "koniec";
          okno.UstawTag(Kontrolka::Button3, 0);
        }
        --glebokosc;
      });
    });
    QTest::mouseClick(przycisk, Qt::LeftButton);
    QCOMPARE(przebieg, (QStringList{"start", "stop na glebokosci 2", "koniec"}));
  }
};

QTEST_MAIN(ZdarzeniaTest)
#include "ZdarzeniaTest.moc"
