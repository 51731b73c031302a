/*
 * Checks the reporting helpers: durations turned into text, the log scrolled to its end and the
 * time estimate in the status bar. Times are fractions of a day, so seconds are divided by
 * SekundWDobie on the way in. The estimate tests put the start of the run in the past, let the
 * logic write the status and take that text apart.
 */
#include "Raportowanie.h"

#include <algorithm>
#include <memory>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "DataCzas.h"
#include "FrontEndNagrywajacy.h"
#include "TLogikaOkna.h"

namespace {

constexpr double Sekunda = 1.0 / SekundWDobie;

TEST(CzasNaTekst, TakesOffHoursAndMinutesBeforeRoundingTheSeconds) {
  // Rounding comes last and carries nothing over: 59.996 stays below a minute and prints as 60.00.
  // For -3700 the whole hour and minute come off, leaving -40, and negative hours and minutes are
  // not printed.
  const struct {
    double sekundy;
    const char* separator;
    const char* tekst;
  } przypadki[] = {
      {0, ".", "0.00 s."},
      {3725.5, ".", "1 godz. 2 min. 5.50 s."},
      {3725.5, ",", "1 godz. 2 min. 5,50 s."},
      {90000, ".", "25 godz. 0 min. 0.00 s."},
      {59.996, ".", "60.00 s."},
      {119.996, ".", "1 min. 60.00 s."},
      {61, ".", "1 min. 1.00 s."},
      {-3700, ".", "-40.00 s."},
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(CzasNaTekst(p.sekundy / SekundWDobie, p.separator), p.tekst) << p.sekundy;
  }
}

TEST(PrzewinLog, StepsOnePastTheLastLine) {
  FrontEndNagrywajacy okno;
  PrzewinLog(okno);
  EXPECT_EQ(okno.PrzewinieciaLogu, 1);
  for (int i = 0; i < 3; ++i) okno.DodajDoLogu("linia");
  PrzewinLog(okno);
  // Three lines take four steps, added to the single step of the empty log.
  EXPECT_EQ(okno.PrzewinieciaLogu, 1 + 4);
}

struct PokazCzas : testing::Test {
  FrontEndNagrywajacy okno{","};
  std::unique_ptr<TLogikaOkna> logika = std::make_unique<TLogikaOkna>(okno);

  // The four durations and the end of the status text, the durations in seconds.
  struct Kawalki {
    double pracy, calosc, pozostalo;
    std::string koniec;
  };
  Kawalki Rozbierz() const {
    // Matches only durations under a minute written with a decimal comma, so callers must keep
    // their times that short.
    static const std::regex wzor(
        "Czas pracy: (\\d+),(\\d\\d) s\\. Koniec: (.+)  Czas pracy: (\\d+),(\\d\\d) s\\.  Pozostało: (-?\\d+),(\\d\\d) "
        "s\\.");
    std::smatch m;
    const std::string& status = okno.TekstStatusu();
    EXPECT_TRUE(std::regex_match(status, m, wzor)) << status;
    if (m.empty()) return {};
    // Joins two neighbouring groups with a point: "10" and "00" become 10.00. Group 3 is the end
    // date, so the later durations start at 4 and 6.
    auto liczba = [&](int i) { return std::stod(m[i].str() + "." + m[i + 1].str()); };
    return {liczba(1), liczba(4), liczba(6), m[3].str()};
  }
};

TEST_F(PokazCzas, WritesOnlyOnPositiveMultiplesOfThePeriod) {
  const double start = Teraz();
  // 0 and -5 are multiples of their periods but not positive; 3 and 79 are not multiples.
  for (const auto& [okres, krok] : {std::pair{2, 0}, {2, 3}, {80, 79}, {5, -5}}) {
    logika->PokazCzas(okres, krok, 100, start);
  }
  EXPECT_EQ(okno.TekstStatusu(), "");
  logika->PokazCzas(2, 4, 100, start);
  EXPECT_NE(okno.TekstStatusu(), "");
}

TEST_F(PokazCzas, EstimatesTheEndFromTheStepsDone) {
  const double start = Teraz() - 10 * Sekunda;
  logika->PokazCzas(2, 2, 4, start);  // half done after 10 s: 20 s in all, 10 s to go
  const Kawalki k = Rozbierz();
  EXPECT_NEAR(k.pracy, 10.0, 0.5);
  EXPECT_NEAR(k.calosc, 20.0, 1.0);
  EXPECT_NEAR(k.pozostalo, 10.0, 0.5);
  // The clock ticks on while the test runs: the end is start + 20 s give or take a second.
  const std::string mozliwe[] = {okno.TekstDatyICzasu(start + 19 * Sekunda), okno.TekstDatyICzasu(start + 20 * Sekunda),
                                 okno.TekstDatyICzasu(start + 21 * Sekunda)};
  EXPECT_NE(std::find(std::begin(mozliwe), std::end(mozliwe), k.koniec), std::end(mozliwe)) << k.koniec;
}

TEST_F(PokazCzas, AtTheLastStepTheEndIsNowAndNothingRemains) {
  const double start = Teraz() - 65 * Sekunda;
  logika->PokazCzas(5, 10, 10, start);
  // 65 s brings a minutes part into the text, which Rozbierz does not accept, so the status is cut
  // up by hand.
  const std::string status = okno.TekstStatusu();
  const auto pierwszy = status.substr(0, status.find(" Koniec: "));
  const auto drugi = status.substr(status.find("  Czas pracy: ") + 2);
  EXPECT_TRUE(pierwszy.starts_with("Czas pracy: 1 min. ")) << status;
  EXPECT_EQ(drugi.substr(0, pierwszy.size()), pierwszy) << status;
  EXPECT_TRUE(status.ends_with("  Pozostało: 0,00 s.")) << status;
}

}  // namespace
