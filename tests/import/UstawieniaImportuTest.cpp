/*
 * Pins down which texts are accepted as a test share or a random seed, and what they are read as.
 * Both tests are tables that pair a text with an optional result, where an empty optional means
 * the text is refused.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "UstawieniaImportu.h"

namespace {

TEST(UstawieniaImportu, AShareIsAFractionOrARatioBetweenZeroAndOneReadExactly) {
  const std::string dwadziesciaDziewiatek = "0." + std::string(20, '9');  // 1 as a double
  // A TUdzial lists a base, the count of zeros after the point and the digits that follow: 0.05 is
  // base 10, one zero, digit 5, and 1/3 is the single digit 1 in base 3. Trailing zeros are
  // dropped, but ratios are not reduced, so 2/4 stays base 4. Blanks around a decimal are
  // accepted, a blank before a ratio is not.
  const struct {
    std::string tekst;
    std::optional<TUdzial> udzial;
  } przypadki[] = {
      {"0.25", TUdzial{10, 0, {2, 5}}},
      {"0.145", TUdzial{10, 0, {1, 4, 5}}},
      {"0.2500", TUdzial{10, 0, {2, 5}}},
      {".5", TUdzial{10, 0, {5}}},
      {"+0.5", TUdzial{10, 0, {5}}},
      {" 0.05\t", TUdzial{10, 1, {5}}},
      {"2e-1", TUdzial{10, 0, {2}}},
      {"25E-2", TUdzial{10, 0, {2, 5}}},
      {"0.0025e+2", TUdzial{10, 0, {2, 5}}},
      {"1e-400", TUdzial{10, 399, {1}}},  // 0 as a double
      {dwadziesciaDziewiatek, TUdzial{10, 0, std::vector<uint32_t>(20, 9)}},
      {"1/3", TUdzial{3, 0, {1}}},
      {"1/4", TUdzial{4, 0, {1}}},
      {"2/4", TUdzial{4, 0, {2}}},
      {"0", std::nullopt},
      {"0.000", std::nullopt},
      {"1", std::nullopt},
      {"1.0", std::nullopt},
      {"10e-1", std::nullopt},
      {"0.5e1", std::nullopt},
      {"1.5", std::nullopt},
      {"-0.5", std::nullopt},
      {"2/1", std::nullopt},
      {"3/3", std::nullopt},
      {"1/0", std::nullopt},
      {"0/3", std::nullopt},
      {"-1/3", std::nullopt},
      {"1/-3", std::nullopt},
      {" 1/3", std::nullopt},
      {"0,25", std::nullopt},
      {"", std::nullopt},
      {"1/", std::nullopt},
      {"/3", std::nullopt},
      {"a", std::nullopt},
      {".", std::nullopt},
      {"e-1", std::nullopt},
      {"0.5e", std::nullopt},
      {"0.5x", std::nullopt},
  };
  for (const auto& p : przypadki) EXPECT_EQ(CzytajUdzial(p.tekst), p.udzial) << p.tekst;
}

TEST(UstawieniaImportu, ASeedIsAWhole32BitNumberInDigits) {
  // The limit is 2^32 - 1. Unlike a decimal share, a seed may carry neither a plus sign nor a
  // leading blank.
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
  for (const auto& p : przypadki) EXPECT_EQ(CzytajZiarno(p.tekst), p.ziarno) << p.tekst;
}

}  // namespace
