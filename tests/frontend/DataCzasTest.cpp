/*
 * Checks times kept as a double of days since 1899-12-30, the fraction being the time of day:
 * Rozloz splits one into fields, Teraz gives the present one, and Dopelnij pads numbers.
 */
#include "DataCzas.h"

#include <ctime>

#include <gtest/gtest.h>

namespace {

TEST(DataCzas, SplitsDayCountsIntoCivilDateAndTime) {
  const auto epoka = Rozloz(0.0);
  EXPECT_EQ(epoka.rok, 1899);
  EXPECT_EQ(epoka.miesiac, 12);
  EXPECT_EQ(epoka.dzien, 30);
  EXPECT_TRUE(epoka.polnoc);

  // 2026-12-15 is day 46371; 15:26:01 is 55561 s into it.
  const auto t = Rozloz(46371.0 + 55561.0 / SekundWDobie);
  EXPECT_EQ(t.rok, 2026);
  EXPECT_EQ(t.miesiac, 12);
  EXPECT_EQ(t.dzien, 15);
  EXPECT_EQ(t.godzina, 15);
  EXPECT_EQ(t.minuta, 26);
  // 55561/86400 has no exact binary form, so cutting off instead of rounding could give second 0.
  EXPECT_EQ(t.sekunda, 1);
  EXPECT_FALSE(t.polnoc);

  const auto przestepny = Rozloz(45351.0);  // 2024-02-29
  EXPECT_EQ(przestepny.miesiac, 2);
  EXPECT_EQ(przestepny.dzien, 29);
}

TEST(DataCzas, NowIsTheLocalWallClock) {
  const std::time_t t = std::time(nullptr);
  std::tm lokalny{};
  localtime_r(&t, &lokalny);
  const auto teraz = Rozloz(Teraz());
  // Minutes and seconds are not compared, as they may tick over between the two clock readings.
  EXPECT_EQ(teraz.rok, lokalny.tm_year + 1900);
  EXPECT_EQ(teraz.miesiac, lokalny.tm_mon + 1);
  EXPECT_EQ(teraz.dzien, lokalny.tm_mday);
  EXPECT_EQ(teraz.godzina, lokalny.tm_hour);
}

TEST(DataCzas, PadsWithZeros) {
  EXPECT_EQ(Dopelnij(7, 2), "07");
  EXPECT_EQ(Dopelnij(2026, 2), "2026");
  // The width counts digits only; the sign comes on top.
  EXPECT_EQ(Dopelnij(-3, 3), "-003");
}

}  // namespace
