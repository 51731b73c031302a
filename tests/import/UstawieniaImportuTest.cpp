/*
 * Checks the parsing of two import options from text, the test share and the random seed, through
 * tables of accepted and refused spellings. An empty optional stands for a refusal.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "UstawieniaImportu.h"

namespace {

TEST(UstawieniaImportu, AShareIsAFractionOrARatioBetweenZeroAndOne) {
  const struct {
    const char* tekst;
    std::optional<double> udzial;
  } przypadki[] = {
      {"0.25", 0.25},         {"1/3", 1.0 / 3},       {".5", 0.5},
      {"1/4", 0.25},          {"2e-1", 0.2},          {"0", std::nullopt},
      {"1", std::nullopt},    {"1.5", std::nullopt},  {"-0.5", std::nullopt},
      {"2/1", std::nullopt},  {"1/0", std::nullopt},  {"0/3", std::nullopt},
      {"-1/3", std::nullopt}, {"1/-3", std::nullopt}, {"0,25", std::nullopt},
      {"", std::nullopt},     {"1/", std::nullopt},   {"/3", std::nullopt},
      {"a", std::nullopt},    {".", std::nullopt},
  };
  // Both ends of the range are refused, also when written as ratios such as 0/3. The comparison is
  // exact, so 1/3 must give the same double as 1.0 / 3.
  for (const auto& p : przypadki) EXPECT_EQ(CzytajUdzial(p.tekst), p.udzial) << p.tekst;
}

TEST(UstawieniaImportu, ASeedIsAWhole32BitNumberInDigits) {
  const struct {
    const char* tekst;
    std::optional<uint32_t> ziarno;
  } przypadki[] = {
      {"0", 0u},
      {"1", 1u},
      {"4294967295", 4294967295u},
      {"4294967296", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {" 1", std::nullopt},
      {"1x", std::nullopt},
      {"", std::nullopt},
      {"0x10", std::nullopt},
  };
  // 4294967295 is the largest 32-bit value; one more must be refused, not wrapped round to 0.
  for (const auto& p : przypadki) EXPECT_EQ(CzytajZiarno(p.tekst), p.ziarno) << p.tekst;
}

}  // namespace
