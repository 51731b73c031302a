/*
 * Checks the readers of real and whole numbers against tables of texts, each with the value it
 * must give or the mark that it is no number. A refusal comes back as an empty optional, or from
 * the token reader as a false flag beside the token's length. The short real numbers are also
 * compared with std::from_chars, which serves as the reference for rounding. The tests share no
 * state, so a case can be added to one table without touching the others.
 */
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "LiczbyTekstowe.h"

namespace {

// Digits before the exponent may be missing altogether: "." and "e5" are zero. The power alone
// decides nothing either: "0e999999999999999999999" is 0, not an overflow, and a value too small
// for a double gives 0 instead of a refusal.
TEST(LiczbaRzeczywista, ReadsEveryFormOfTheGrammarWithAPointWhateverTheLocale) {
  const struct {
    std::string tekst;
    double wartosc;
  } przypadki[] = {
      {"1e3", 1000},
      {"1E+2", 100},
      {"-2.5e-1", -0.25},
      {".5", 0.5},
      {"+.5", 0.5},
      {"5.", 5},
      {"-5.", -5},
      {".", 0},
      {"e5", 0},
      {"E-7", 0},
      {".e5", 0},
      {"0.1", 0.1},
      {"3.25", 3.25},
      {"007", 7},
      {"0e999999999999999999999", 0},
      {"1.7976931348623157e308", std::numeric_limits<double>::max()},
      {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
      // Nearest double, a tie going to the even neighbour.
      {"9007199254740993", 9007199254740992.0},
      {"9007199254740995", 9007199254740996.0},
      // Too small for any double: zero.
      {"1e-400", 0},
      {"0.000000000000000000000000000001e-300", 0},
      {"1e-99999999999999999999", 0},
  };
  for (const auto& p : przypadki) {
    const std::optional<double> wartosc = CzytajLiczbeRzeczywista(p.tekst);
    // Stops the test here, since the next line would dereference an empty optional.
    ASSERT_TRUE(wartosc.has_value()) << p.tekst;
    EXPECT_EQ(*wartosc, p.wartosc) << p.tekst;
  }
}

// The short numbers, read in one pass by a multiplication or a division, round as from_chars does,
// bit for bit, at the edges of that case too: 2^53, 19 significant digits, 10^22, and many decimals.
TEST(LiczbaRzeczywista, ShortNumbersRoundAsTheFullReader) {
  // A whole number up to 2^53 and a power of ten up to 10^22 are both exact doubles, so a single
  // multiplication or division rounds only once. These texts stand on both sides of those bounds,
  // as 1e22 and 1e23 do, or carry zeros that add digits but no value.
  std::vector<std::string> teksty = {"9007199254740992",
                                     "9007199254740993",
                                     "9007199254740993e-5",
                                     "18014398509481985e-3",
                                     "1e22",
                                     "1e23",
                                     "-3e-22",
                                     "3e-23",
                                     "1234567890123456789e-22",
                                     "12345678901234567891e-22",
                                     "0.0000000000000000000001",
                                     "2.675",
                                     "1.15",
                                     "0.3",
                                     "4.35e+0",
                                     "00000000000000000000000000000001.5",
                                     "1.50000000000000000000"};
  for (int i = 0; i < 20000; ++i) {
    const int64_t calkowite = (int64_t{i} * 7919) % 200001 - 100000;
    // Adding 100 and cutting the first digit keeps two decimals: a remainder of 5 becomes 105,
    // then "05". For i = 1 the number is 7919 - 100000 = -92081, written as "-920.81".
    teksty.push_back(std::to_string(calkowite / 100) + "." + std::to_string(std::abs(calkowite % 100) + 100).substr(1));
    // Exponents run from 0 to -24, so they pass the 10^22 bound as well.
    teksty.push_back(std::to_string(calkowite) + "e-" + std::to_string(i % 25));
  }
  for (const std::string& tekst : teksty) {
    double oczekiwana = 0;
    // from_chars takes no leading plus, so one would be cut off here; a minus stays.
    const std::string_view liczba = std::string_view(tekst).substr(tekst[0] == '+' ? 1 : 0);
    ASSERT_EQ(std::from_chars(liczba.data(), liczba.data() + liczba.size(), oczekiwana).ec, std::errc{}) << tekst;
    const std::optional<double> wartosc = CzytajLiczbeRzeczywista(tekst);
    ASSERT_TRUE(wartosc.has_value()) << tekst;
    // Compares bits, because == would take 0 and -0 for the same value.
    EXPECT_EQ(std::bit_cast<uint64_t>(*wartosc), std::bit_cast<uint64_t>(oczekiwana)) << tekst;
  }
}

// A token read in place: it ends at its first byte of code 0 to 32, and is a number or not as a whole.
TEST(LiczbaRzeczywista, ATokenEndsAtItsFirstSeparatorAndIsReadWhole) {
  const struct {
    std::string tekst;
    // Counted for a token that is no number too: "1x 2" gives 2. A separator in front is not
    // skipped, so " 1" gives an empty token.
    std::size_t dlugosc;
    bool liczba;
    double wartosc;
  } przypadki[] = {
      {"1.5 2", 3, true, 1.5},
      {"-2e1\t7", 4, true, -20},
      {std::string("12\x1a"
                   "3"),
       2, true, 12},
      {"1x 2", 2, false, 0},
      {"1e \n", 2, false, 0},
      {"- 1", 1, false, 0},
      {" 1", 0, false, 0},
      {"", 0, false, 0},
      {"123456789012345678901234567890\r", 30, true, 123456789012345678901234567890.0},
  };
  for (const auto& p : przypadki) {
    double wartosc = 0;
    const TTokenLiczby token = CzytajTokenRzeczywisty(p.tekst, wartosc);
    EXPECT_EQ(token.dlugosc, p.dlugosc) << p.tekst;
    EXPECT_EQ(token.liczba, p.liczba) << p.tekst;
    if (p.liczba) {
      EXPECT_EQ(wartosc, p.wartosc) << p.tekst;
    }
  }
}

TEST(LiczbaRzeczywista, KeepsTheSignOfAZero) {
  for (const std::string tekst : {"-e5", "-.", "-0", "-1e-400"}) {
    const std::optional<double> wartosc = CzytajLiczbeRzeczywista(tekst);
    ASSERT_TRUE(wartosc.has_value()) << tekst;
    EXPECT_EQ(*wartosc, 0.0) << tekst;
    // The comparison with 0.0 holds for either zero; only the sign bit tells them apart.
    EXPECT_TRUE(std::signbit(*wartosc)) << tekst;
  }
}

// Too large is refused, though too small is read as zero. An exponent mark needs a digit after it,
// so "e" fails where "e5" passes.
TEST(LiczbaRzeczywista, RefusesWhatIsNotARealNumberOrBeyondADouble) {
  // clang-format off
  const std::string niepoprawne[] = {"", "+", "-", "1e", "1e+", "e", ".e", "E-", "1,5", "1.2.3", "1..", "--1", "+-1",
                                  "1e5.5", "1e2e3", " 1", "1 ", "1x", "0x10", "$10", "inf", "nan", "1e400", "-1e400",
                                  "1.8e308", std::string(400, '9'), "1e99999999999999999999", "\xEF\xBB\xBF" "1"};
  // clang-format on
  for (const std::string& tekst : niepoprawne) {
    EXPECT_EQ(CzytajLiczbeRzeczywista(tekst), std::nullopt) << tekst;
  }
}

// Hexadecimal digits give a 32-bit pattern, and the sign is applied afterwards: "$FFFFFFFF" is -1
// and "-$FFFFFFFF" is 1. Negating "$80000000" leaves the minimum, as 2^31 does not fit.
TEST(LiczbaCalkowita, ReadsDecimalAndHexadecimalLabels) {
  const struct {
    std::string tekst;
    int32_t wartosc;
  } przypadki[] = {
      {"1", 1},
      {"01", 1},
      {"+1", 1},
      {"-1", -1},
      {"0", 0},
      {"-0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<int32_t>::min()},
      {"0000000000000000000000000000000000000000007", 7},
      {"$1F", 31},
      {"0x1F", 31},
      {"0X1f", 31},
      {"x1F", 31},
      {"X1f", 31},
      {"$000000001F", 31},  // leading zeros are not significant digits
      {"$7FFFFFFF", 2147483647},
      {"$80000000", std::numeric_limits<int32_t>::min()},
      {"$FFFFFFFF", -1},
      {"-$1F", -31},
      {"+0x1F", 31},
      {"-$FFFFFFFF", 1},  // the pattern is -1, negated
      {"-$80000000", std::numeric_limits<int32_t>::min()},
  };
  for (const auto& p : przypadki) {
    // An empty optional equals no number, so a refused text fails here as well.
    EXPECT_EQ(CzytajLiczbeCalkowita(p.tekst), p.wartosc) << p.tekst;
  }
}

// Decimal labels are held to the signed range, so "2147483648" is refused though "$80000000" is
// read. The sign must stand before the prefix, and nine significant hexadecimal digits are too
// many.
TEST(LiczbaCalkowita, RefusesRealsOutOfRangeValuesAndBrokenForms) {
  // clang-format off
  for (const std::string tekst : {"", "+", "-", "1.0", "1.", "1e3", "2147483648", "-2147483649", "4294967296",
                                  "99999999999999999999", "$", "0x", "x", "$100000000", "$G", "0x1G", "00x1F",
                                  "0x0x1", "$-1", "0x+1", "++1", "+-1", " 1", "1 ", "1_000", "\xEF\xBB\xBF" "1"}) {
    // clang-format on
    EXPECT_EQ(CzytajLiczbeCalkowita(tekst), std::nullopt) << tekst;
  }
}

}  // namespace
