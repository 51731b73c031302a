#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "PodzialWarstwowy.h"

namespace {

std::vector<std::size_t> Kolejne(std::size_t n) {
  std::vector<std::size_t> elementy(n);
  std::iota(elementy.begin(), elementy.end(), 0);
  return elementy;
}

// Classes a, b, c, ... interleaved: `liczby[k]` objects of class k.
std::vector<std::string> Klasy(const std::vector<int>& liczby) {
  std::vector<std::string> klasy;
  std::vector<int> zostalo = liczby;
  for (bool dalej = true; dalej;) {
    dalej = false;
    for (std::size_t k = 0; k < zostalo.size(); ++k) {
      if (zostalo[k] == 0) continue;
      --zostalo[k];
      klasy.push_back(std::string(1, static_cast<char>('a' + k)));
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
  for (const uint32_t n : {1u, 2u, 3u, 10u, 1000u, 4294967295u}) liczby.push_back(LosujPonizej(generator, n));
  EXPECT_EQ(liczby, (std::vector<uint32_t>{0, 1, 0, 8, 263, 550290313}));

  std::vector<std::size_t> elementy = Kolejne(10);
  std::mt19937 drugi(1);
  Przetasuj(elementy, drugi);
  EXPECT_EQ(elementy, (std::vector<std::size_t>{0, 8, 2, 7, 6, 1, 3, 4, 9, 5}));
}

TEST(Losowanie, ChoosesEveryValueAboutEquallyOften) {
  std::mt19937 generator(7);
  std::vector<int> ile(7, 0);
  for (int i = 0; i < 70000; ++i) ++ile[LosujPonizej(generator, 7)];
  for (const int n : ile) EXPECT_NEAR(n, 10000, 500);
}

TEST(Podzial, TakesTheShareOfEveryClassAndLeavesEachATrainingObject) {
  const struct {
    std::vector<int> liczby;
    double udzial;
    std::vector<int> testowe;
  } przypadki[] = {
      {{30, 20, 10}, 1.0 / 3, {10, 7, 3}},  // 6.67 -> 7, 3.33 -> 3
      {{50, 50, 50}, 1.0 / 3, {17, 17, 17}},
      {{3, 2, 1}, 0.5, {2, 1, 0}},  // 1.5 -> 2 (ties up); a lone object stays for training
      {{4, 4}, 0.99, {3, 3}},       // never the whole class
      {{10}, 0.01, {0}},
  };
  for (const auto& p : przypadki) {
    const std::vector<std::string> klasy = Klasy(p.liczby);
    const std::vector<bool> testowe = WybierzTestowe(klasy, p.udzial, 1);
    ASSERT_EQ(testowe.size(), klasy.size());
    std::vector<int> ile(p.liczby.size(), 0);
    for (std::size_t i = 0; i < klasy.size(); ++i) ile[klasy[i][0] - 'a'] += testowe[i];
    EXPECT_EQ(ile, p.testowe) << p.udzial;
  }
}

TEST(Podzial, IsTheSameForTheSameSeedAndAnotherForAnother) {
  const std::vector<std::string> klasy = Klasy({40, 30, 20});
  const std::vector<bool> pierwszy = WybierzTestowe(klasy, 1.0 / 3, 1);
  EXPECT_EQ(WybierzTestowe(klasy, 1.0 / 3, 1), pierwszy);
  EXPECT_NE(WybierzTestowe(klasy, 1.0 / 3, 2), pierwszy);
  EXPECT_NE(WybierzTestowe(klasy, 1.0 / 3, 0), pierwszy);
}

TEST(Podzial, ChoosesWithinEachClassAtRandom) {
  // Over many seeds every object of a class goes to the test part about as often as the share says.
  const std::vector<std::string> klasy = Klasy({12, 6});
  std::vector<int> razy(klasy.size(), 0);
  constexpr int Ziarna = 3000;
  for (uint32_t ziarno = 0; ziarno < Ziarna; ++ziarno) {
    const std::vector<bool> testowe = WybierzTestowe(klasy, 0.25, ziarno);
    for (std::size_t i = 0; i < klasy.size(); ++i) razy[i] += testowe[i];
  }
  for (std::size_t i = 0; i < klasy.size(); ++i) {
    const double oczekiwane = Ziarna * (klasy[i] == "a" ? 3.0 / 12 : 2.0 / 6);  // 0.25 * 6 = 1.5 -> 2
    EXPECT_NEAR(razy[i], oczekiwane, 0.1 * oczekiwane) << i;
  }
}

}  // namespace
