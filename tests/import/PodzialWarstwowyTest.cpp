/*
 * Checks how objects are divided into a training and a test part, from the random draws up to the
 * choice within every class. Klasy turns class sizes into labels and Udzial parses the share text;
 * both feed WybierzTestowe, whose flags are counted and compared with tables or with whole-number
 * arithmetic. All seeds are fixed, so a run repeats exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "PodzialWarstwowy.h"
#include "UstawieniaImportu.h"

namespace {

std::vector<std::size_t> Kolejne(std::size_t n) {
  std::vector<std::size_t> elementy(n);
  std::iota(elementy.begin(), elementy.end(), 0);
  return elementy;
}

// A text that does not parse is recorded as a failure without stopping the test: the caller goes
// on with a default share, so later mismatches may merely follow from this one.
TUdzial Udzial(const std::string& tekst) {
  const std::optional<TUdzial> udzial = CzytajUdzial(tekst);
  EXPECT_TRUE(udzial) << tekst;
  return udzial.value_or(TUdzial{});
}

// Classes a, b, c, ... interleaved: `liczby[k]` objects of class k.
std::vector<int32_t> Klasy(const std::vector<int>& liczby) {
  std::vector<int32_t> klasy;
  std::vector<int> zostalo = liczby;
  // Each pass takes one object from every class that still has some, and a pass that takes none
  // ends the loop: {3, 2, 1} gives 0, 1, 2, 0, 1, 0. Counts must not be negative, as only zero
  // stops a class.
  for (bool dalej = true; dalej;) {
    dalej = false;
    for (std::size_t k = 0; k < zostalo.size(); ++k) {
      if (zostalo[k] == 0) continue;
      --zostalo[k];
      klasy.push_back(static_cast<int32_t>(k));
      dalej = true;
    }
  }
  return klasy;
}

TEST(Losowanie, IsPinnedToTheGeneratorsOutputs) {
  // The files an import writes must not change with the compiler or the library: these numbers follow
  // from the standard's definition of mt19937 alone (worked out with a separate implementation of it).
  std::mt19937 generator(1);
  std::vector<uint32_t> liczby;
  // One generator serves all the draws, so a number depends on the outputs taken before it;
  // reordering the bounds changes the later values.
  for (const uint32_t n : {1u, 2u, 3u, 10u, 1000u, 4294967295u}) liczby.push_back(LosujPonizej(generator, n));
  EXPECT_EQ(liczby, (std::vector<uint32_t>{0, 1, 0, 8, 263, 550290313}));

  std::vector<std::size_t> elementy = Kolejne(10);
  // A fresh generator with the same seed keeps the expected order independent of the draws above.
  std::mt19937 drugi(1);
  Przetasuj(elementy, drugi);
  EXPECT_EQ(elementy, (std::vector<std::size_t>{0, 8, 2, 7, 6, 1, 3, 4, 9, 5}));
}

TEST(Losowanie, ChoosesEveryValueAboutEquallyOften) {
  std::mt19937 generator(7);
  std::vector<int> ile(7, 0);
  // Seven values share 70000 draws, so about 10000 each are expected; the standard deviation is
  // about 93, which makes 500 a wide margin.
  for (int i = 0; i < 70000; ++i) ++ile[LosujPonizej(generator, 7)];
  for (const int n : ile) EXPECT_NEAR(n, 10000, 500);
}

TEST(Podzial, TakesTheShareOfEveryClassAndLeavesEachATrainingObject) {
  const struct {
    std::vector<int> liczby;
    const char* udzial;
    std::vector<int> testowe;
  } przypadki[] = {
      {{30, 20, 10}, "1/3", {10, 7, 3}},  // 6.67 -> 7, 3.33 -> 3
      {{50, 50, 50}, "1/3", {17, 17, 17}},
      {{3, 2, 1}, "0.5", {2, 1, 0}},  // 1.5 -> 2 (ties up); a lone object stays for training
      {{4, 4}, "0.99", {3, 3}},       // never the whole class
      {{10}, "0.01", {0}},
      {{100, 20}, "0.145", {15, 3}},  // 14.5 -> 15, though 100 times the double 0.145 is below 14.5
  };
  for (const auto& p : przypadki) {
    const std::vector<int32_t> klasy = Klasy(p.liczby);
    const std::vector<bool> testowe = WybierzTestowe(klasy, Udzial(p.udzial), 1);
    ASSERT_EQ(testowe.size(), klasy.size());
    std::vector<int> ile(p.liczby.size(), 0);
    for (std::size_t i = 0; i < klasy.size(); ++i) ile[std::size_t(klasy[i])] += testowe[i];
    EXPECT_EQ(ile, p.testowe) << p.udzial;
  }
}

TEST(Podzial, RoundsTheShareOfASizeExactlyTiesUp) {
  // CzescZ only rounds and holds back no training object: half of 1 is 1 here, while the split
  // leaves a lone object for training. The sizes of 10^19 fit in 64 bits but their doubles do not,
  // so doubling n before dividing would overflow.
  const struct {
    const char* udzial;
    std::size_t n;
    std::size_t czesc;
  } przypadki[] = {
      {"0.145", 100, 15},
      {"0.145", 1000, 145},
      {"0.145", 200, 29},
      {"0.285", 100, 29},  // a double's 28.499999999999996
      {"0.1449999", 100, 14},
      {"0.14500000000000000000001", 100, 15},
      {"0.5", 1, 1},
      {"0.5", 3, 2},
      {"0.25", 6, 2},
      {"0.001", 499, 0},
      {"0.001", 500, 1},
      {"1/3", 3, 1},
      {"1/6", 3, 1},
      {"1/6", 2, 0},
      {"2/3", 7, 5},
      {"1e-400", 1000, 0},
      {"0.0000000000000000005", 1, 0},
      {"0.00000000000000000005", std::size_t{10'000'000'000'000'000'000u}, 1},  // 0.5 -> 1
      {"0.9999999999999999999", std::size_t{10'000'000'000'000'000'000u}, std::size_t{9'999'999'999'999'999'999u}},
      {"4294967294/4294967295", std::size_t{4294967295u} * 2, std::size_t{4294967294u} * 2},
  };
  for (const auto& p : przypadki) EXPECT_EQ(CzescZ(Udzial(p.udzial), p.n), p.czesc) << p.udzial << " of " << p.n;
}

TEST(Podzial, EveryShareOfThreeDecimalsAndEveryRatioAsWholeNumbersWouldRoundIt) {
  // Against whole-number arithmetic: the share k/d of n, ties up, is floor((2nk + d) / 2d); the split
  // keeps one object of each class for training.
  const auto oczekiwane = [](std::size_t n, std::size_t k, std::size_t d) {
    // For 1/4 of 6 this is (12 + 4) / 8 = 2. With n = 1 the cap is 0, so a lone object is never
    // expected in the test part; n = 0 would wrap n - 1 round, hence the loops start at 1.
    return std::min((2 * n * k + d) / (2 * d), n - 1);
  };
  const auto ileTestowych = [](const TUdzial& udzial, std::size_t n) {
    const std::vector<bool> testowe = WybierzTestowe(std::vector<int32_t>(n, 0), udzial, 1);
    return static_cast<std::size_t>(std::count(testowe.begin(), testowe.end(), true));
  };
  for (std::size_t k = 1; k < 1000; ++k) {
    // Adding 1000 and dropping the first digit keeps the leading zeros: k = 7 becomes 1007 and
    // then "007".
    const std::string tysieczne = std::to_string(1000 + k).substr(1);
    const TUdzial udzial = Udzial("0." + tysieczne);
    for (std::size_t n = 1; n <= 200; ++n)
      ASSERT_EQ(ileTestowych(udzial, n), oczekiwane(n, k, 1000)) << tysieczne << " of " << n;
  }
  for (std::size_t d = 2; d <= 40; ++d)
    for (std::size_t k = 1; k < d; ++k) {
      const TUdzial udzial = Udzial(std::to_string(k) + "/" + std::to_string(d));
      for (std::size_t n = 1; n <= 200; ++n)
        ASSERT_EQ(ileTestowych(udzial, n), oczekiwane(n, k, d)) << k << "/" << d << " of " << n;
    }
}

TEST(Podzial, IsTheSameForTheSameSeedAndAnotherForAnother) {
  const std::vector<int32_t> klasy = Klasy({40, 30, 20});
  const std::vector<bool> pierwszy = WybierzTestowe(klasy, TUdzial{}, 1);
  EXPECT_EQ(WybierzTestowe(klasy, TUdzial{}, 1), pierwszy);
  EXPECT_NE(WybierzTestowe(klasy, TUdzial{}, 2), pierwszy);
  EXPECT_NE(WybierzTestowe(klasy, TUdzial{}, 0), pierwszy);
}

TEST(Podzial, ChoosesWithinEachClassAtRandom) {
  // Over many seeds every object of a class goes to the test part about as often as the share says.
  const std::vector<int32_t> klasy = Klasy({12, 6});
  std::vector<int> razy(klasy.size(), 0);
  constexpr int Ziarna = 3000;
  for (uint32_t ziarno = 0; ziarno < Ziarna; ++ziarno) {
    const std::vector<bool> testowe = WybierzTestowe(klasy, Udzial("0.25"), ziarno);
    for (std::size_t i = 0; i < klasy.size(); ++i) razy[i] += testowe[i];
  }
  for (std::size_t i = 0; i < klasy.size(); ++i) {
    // Class 0 gives 3 of its 12 objects, so each is expected 750 times in 3000 seeds, give or take
    // 75; class 1 gives 2 of 6, so 1000 times, give or take 100.
    const double oczekiwane = Ziarna * (klasy[i] == 0 ? 3.0 / 12 : 2.0 / 6);  // 0.25 * 6 = 1.5 -> 2
    EXPECT_NEAR(razy[i], oczekiwane, 0.1 * oczekiwane) << i;
  }
}

}  // namespace
