// How often the subset search's workers hand over while they run: the window must move all the time,
// and a stop must be seen soon, however large the blocks of masks the fast path evaluates at once.
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FrontEndNagrywajacy.h"
#include "MaskiKombinacji.h"
#include "Odleglosci.h"
#include "PorcjeKombinacji.h"
#include "PrzekazanieWatku.h"
#include "SzybkiKlasyfikator.h"
#include "TLogikaOkna.h"
#include "TOdbiorcaWatku.h"
#include "TSesjaPorcji.h"
#include "TWatekKombinacji.h"
#include "ZbioryLosowe.h"

namespace {

using Milisekundy = std::chrono::duration<double, std::milli>;

// Notes, at every hand-off, how long the handing worker had run by then (its own processor time, which
// a busy machine does not stretch) and how many log lines were in the window before it.
class FrontEndMierzacy : public FrontEndNagrywajacy {
 public:
  struct TPrzekazanie {
    Milisekundy czasWatku;
    std::size_t linieLogu;
  };

  void Synchronizuj(const std::function<void()>& procedura) override {
    timespec czas{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &czas);
    {
      std::lock_guard blokada(mutex_);
      przekazania_.push_back(
          {Milisekundy(static_cast<double>(czas.tv_sec) * 1e3 + static_cast<double>(czas.tv_nsec) / 1e6), 0});
    }
    FrontEndNagrywajacy::Synchronizuj([&] {
      {
        std::lock_guard blokada(mutex_);
        przekazania_.back().linieLogu = LinieLogu().size();
      }
      procedura();
    });
  }
  std::vector<TPrzekazanie> Przekazania() {
    std::lock_guard blokada(mutex_);
    return przekazania_;
  }

 private:
  std::mutex mutex_;
  std::vector<TPrzekazanie> przekazania_;
};

// One worker on 13 attributes (8192 masks) of 250 training and 150 test objects: the fast path would
// take all of them in one block, which runs well over the hand-off period.
struct PrzekazaniaWatkow : testing::Test {
  FrontEndMierzacy okno;
  std::unique_ptr<TLogikaOkna> logika = std::make_unique<TLogikaOkna>(okno);

  PrzekazaniaWatkow() {
    logika->Dane = *ZbiorLosowy(77, Rodzaj::Calkowite, 13, 3, 250, 150);
    logika->Odleglosc = OdlegloscKartezjanska;
    logika->UstawWatki(0);
    okno.UstawTekst(Kontrolka::eK, "3");
  }
  std::vector<std::string> LinieWatku() const {
    std::vector<std::string> linie;
    for (const std::string& linia : okno.LinieLogu())
      if (linia.find("    K=") != std::string::npos) linie.push_back(linia);
    return linie;
  }
};

TEST_F(PrzekazaniaWatkow, AWorkerHandsOverOftenFromItsFirstBlockOn) {
  logika->Button4Click();

  const auto przekazania = okno.Przekazania();
  ASSERT_GE(przekazania.size(), 3u);
  const Milisekundy razem = przekazania.back().czasWatku;
  // The first results reach the log after a small share of the worker's work.
  const auto pierwszeLinie =
      std::find_if(przekazania.begin(), przekazania.end(), [](const auto& p) { return p.linieLogu > 0; });
  ASSERT_NE(pierwszeLinie, przekazania.end());
  EXPECT_LT(std::prev(pierwszeLinie)->czasWatku.count(), razem.count() / 8) << razem.count() << " ms in all";
  // No stretch of the worker's running time goes without a hand-off for much longer than its period.
  Milisekundy najdluzsza{0};
  for (std::size_t i = 1; i < przekazania.size(); ++i)
    najdluzsza = std::max(najdluzsza, przekazania[i].czasWatku - przekazania[i - 1].czasWatku);
  EXPECT_LT(najdluzsza.count(), 300) << razem.count() << " ms in all, " << przekazania.size() << " hand-offs";
  EXPECT_EQ(std::count(okno.LinieLogu().begin(), okno.LinieLogu().end(), "Optymalne:"), 1);
}

// Hand-offs run at once on the worker's thread; counts them and the results.
class PrzekazaniaNaMiejscu final : public PrzekazanieWatku, public TOdbiorcaWatku {
 public:
  void Synchronizuj(const std::function<void()>& procedura) override {
    ++przekazania;
    procedura();
  }
  void Obudz() override {}
  void Zeruj() override {}
  void UstawPostep(int64_t, int64_t) override {}
  void Zglos(int64_t kombinacja, int32_t, double) override { zgloszone.push_back(kombinacja); }

  int32_t przekazania = 0;
  std::vector<int64_t> zgloszone;
};

// A range that begins off a block's boundary starts with blocks of one, two and eight combinations,
// which the hand-offs catch up with: the worker goes on in blocks (each hand-off carrying many
// combinations) and never falls back to evaluating mask after mask, with a hand-off before each.
TEST(PrzekazaniaWatkowPorcji, AWorkerKeepsToBlocksWhenTheHandOffsCatchUpWithThem) {
  const auto dane = ZbiorLosowy(78, Rodzaj::Calkowite, 8, 3, 400, 400);
  PrzekazaniaNaMiejscu przekazanie;
  std::atomic<int32_t> pracujace{0};
  const TZadanieKombinacji zadanie{false, 3, 0, 1};
  auto watek = NowyWatekKombinacji(*dane, OdlegloscKartezjanska, zadanie, TPorcja{0, 5, 255},
                                   TPolaczenieWatku{przekazanie, pracujace, przekazanie},
                                   std::make_shared<TUlozenieWyszukiwania>(*dane));
  UruchomWatekKombinacji(*watek);
  watek->WaitFor();
  ASSERT_EQ(watek->Blad(), nullptr);
  std::vector<int64_t> oczekiwane(251);
  std::iota(oczekiwane.begin(), oczekiwane.end(), 5);
  EXPECT_EQ(przekazanie.zgloszone, oczekiwane);
  EXPECT_LT(przekazanie.przekazania, 251 / 4);
}

// A search cut into chunks far smaller than a block, on one thread: the thread runs its worker's chunks
// in one piece, in blocks across their edges, rather than a worker per chunk, each with blocks no larger
// than its chunk and hand-offs of its own; the lines are those of the search uncut.
TEST(PrzekazaniaWatkowPorcji, ChunksSmallerThanABlockGoInBlocksAcrossTheirEdges) {
  const auto dane = ZbiorLosowy(78, Rodzaj::Calkowite, 8, 3, 400, 400);
  const auto przebieg = [&](std::optional<int64_t> wielkosc, FrontEndMierzacy& okno) {
    TLogikaOkna logika(okno);
    logika.Dane = *dane;
    logika.Odleglosc = OdlegloscKartezjanska;
    logika.UstawWatki(0);
    okno.UstawTekst(Kontrolka::eK, "3");
    if (wielkosc)
      logika.NowaSesjaKombinacji = [wielkosc](TLogikaOkna& l) {
        return std::make_unique<TSesjaPorcji>(l, TUstawieniaPorcji{wielkosc});
      };
    logika.Button4Click();
    std::vector<std::string> linie = okno.LinieLogu();
    std::erase_if(linie, [](const std::string& linia) { return linia.starts_with("Czas pracy"); });
    return linie;
  };
  FrontEndMierzacy cale, porcjami;
  const std::vector<std::string> oczekiwane = przebieg(std::nullopt, cale);
  ASSERT_EQ(oczekiwane.size(), 256u + 4);  // the lines, a blank one, "Optymalne:", the best and a blank one
  EXPECT_EQ(przebieg(4, porcjami), oczekiwane);
  EXPECT_LT(porcjami.Przekazania().size(), 256u / 4) << cale.Przekazania().size() << " uncut";
}

// the window whole, once each and in the worker's order. The main thread reads them while the worker
// waits in its hand-off: under ThreadSanitizer this run reports a race should the hand-off stop blocking.
TEST_F(PrzekazaniaWatkow, EveryRecordGatheredDuringABlockReachesTheLogOnceAndInOrder) {
  logika->Button4Click();
  ASSERT_GE(okno.Przekazania().size(), 3u);
  const std::vector<std::string> linie = LinieWatku();
  ASSERT_EQ(linie.size(), 8192u);
  for (int64_t c = 0; c < 8192; ++c)
    ASSERT_TRUE(linie[c].starts_with("Atrybuty=" + MaskaKombinacji(0, 0, 13, c) + "    K=3   "))
        << c << " " << linie[c];
  const std::string separator = okno.SeparatorDziesietny();
  for (int64_t c : {1, 510, 4097, 8191}) {
    const MaskaAtrybutow maska = MaskaKombinacji(0, 0, 13, c);
    EXPECT_EQ(linie[c],
              LiniaKombinacji(maska, 3, KlasyfikujSzybko(logika->Dane, OdlegloscKartezjanska, 3, maska), separator));
  }
}

// A stop in the middle of a block is seen at the next hand-off: the worker runs on for about a period at
// most, and every combination shown before the stop stays, with the best of them as the result.
TEST_F(PrzekazaniaWatkow, AStopInTheMiddleOfABlockEndsTheWorkerWithinAPeriod) {
  std::size_t przekazaniaPrzedStopem = 0, liniePrzedStopem = 0;
  okno.PodczasZdarzen = [&](int) {
    if (przekazaniaPrzedStopem > 0 || LinieWatku().empty()) return;
    przekazaniaPrzedStopem = okno.Przekazania().size();
    liniePrzedStopem = LinieWatku().size();
    logika->Button4Click();
  };
  logika->Button4Click();
  ASSERT_GT(przekazaniaPrzedStopem, 0u);
  const auto przekazania = okno.Przekazania();
  ASSERT_GE(przekazania.size(), przekazaniaPrzedStopem);
  EXPECT_LE(przekazania.size() - przekazaniaPrzedStopem, 1u);
  EXPECT_LT((przekazania.back().czasWatku - przekazania[przekazaniaPrzedStopem - 1].czasWatku).count(), 300);
  const std::vector<std::string> linie = LinieWatku();
  EXPECT_GE(linie.size(), liniePrzedStopem);
  EXPECT_LE(linie.size(), 256u);  // the first, smaller block at most
  std::string najlepsza = "0";
  for (const std::string& linia : linie) najlepsza = std::max(najlepsza, linia.substr(linia.rfind('=') + 1));
  const std::vector<std::string>& log = okno.LinieLogu();
  ASSERT_GE(log.size(), 3u);
  EXPECT_TRUE(log[log.size() - 3].ends_with("   K=3   Total accuracy=" + najlepsza)) << log[log.size() - 3];
}

}  // namespace
