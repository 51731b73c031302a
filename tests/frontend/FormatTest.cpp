/*
 * Checks two ways to print a double: with a fixed number of decimals and a given separator, and as
 * the shortest text that reads back as the same value.
 */
#include "Format.h"

#include <gtest/gtest.h>

namespace {

struct Przypadek {
  double wartosc;
  int miejsca;
  const char* separator;
  const char* oczekiwany;
};

TEST(FormatujStalo, PrintsFixedWithTheGivenSeparatorWhateverTheProcessLocale) {
  // 59.996 carries over into 60.00, 0.125 is an exact tie and goes to the even digit, and a
  // negative value that rounds to zero loses its sign.
  const Przypadek przypadki[] = {
      {2.0 / 3.0, 4, ".", "0.6667"}, {2.0 / 3.0, 4, ",", "0,6667"},  {1.0, 4, ",", "1,0000"},
      {0.0, 4, ".", "0.0000"},       {59.996, 2, ".", "60.00"},      {-40.0, 2, ",", "-40,00"},
      {5.5, 2, ".", "5.50"},         {1234567.0, 0, ",", "1234567"}, {0.125, 2, ".", "0.12"},
      {-0.004, 2, ".", "0.00"},      {-1e-300, 4, ",", "0,0000"},
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(FormatujStalo(p.wartosc, p.miejsca, p.separator), p.oczekiwany) << p.wartosc;
  }
}

TEST(LiczbaKrotka, IsTheShortestTextThatReadsBack) {
  // Here negative zero keeps its sign, unlike in the fixed format, because the text must give back
  // the same double.
  const struct {
    double wartosc;
    const char* tekst;
  } przypadki[] = {
      {5.1, "5.1"},
      {100, "100"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1e-7, "1e-07"},
      {1e21, "1e+21"},
      {-0.0, "-0"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {-2.5, "-2.5"},
  };
  for (const auto& p : przypadki) EXPECT_EQ(LiczbaKrotka(p.wartosc), p.tekst);
}

}  // namespace
