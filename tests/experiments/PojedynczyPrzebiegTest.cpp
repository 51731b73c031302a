/*
 * Runs the single classification, started by Button2, against a recording window and checks what
 * it leaves behind. Each test loads its tables through OknoPoWczytaniu, sets eK, empties the
 * journal, clicks, then compares the journal, the log and the controls. DziennikPojedynczego holds
 * the expected window journal, which the normal run must match exactly and the overflowing run
 * must match except for one entry. The journal has to be emptied after the last preparation, since
 * the comparisons start from its first entry.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OknoPoWczytaniu.h"

namespace {

using Linie = std::vector<std::string>;

// What the single run does to the window around its work, in order, for the K it writes back.
Linie DziennikPojedynczego(int K) {
  // The order matters: K is written back before eK is disabled, and the only event pass falls
  // between the two progress positions, with the log hidden.
  return {"tekst eK=" + std::to_string(K),
          "log wyczyszczony",
          "log ukryty",
          "wylacz SpeedButton1",
          "wylacz SpeedButton2",
          "wylacz Button1",
          "wylacz lAtrybuty",
          "wylacz eK",
          "wylacz Button2",
          "wylacz cbOdleglosci",
          "wylacz Button3",
          "wylacz Button4",
          "wylacz Button5",
          "wylacz tbWatki",
          "panel odmalowany",
          "pasek max=1",
          "pasek=0",
          "zdarzenia",
          "pasek=1",
          "wlacz SpeedButton1",
          "wlacz SpeedButton2",
          "wlacz Button1",
          "wlacz lAtrybuty",
          "wlacz eK",
          "wlacz Button2",
          "wlacz cbOdleglosci",
          "wlacz Button3",
          "wlacz Button4",
          "wlacz Button5",
          "wlacz tbWatki",
          "log widoczny"};
}

TEST(PojedynczyPrzebieg, TheTwoClassExampleLogsTheEvaluationTheMaskAndTheTime) {
  OknoPoWczytaniu stan(",");
  FrontEndNagrywajacy& okno = stan.okno;
  // With K 2 the squared distances from (3,3) sum to 18 + 13 = 31 for class 1 and 8 + 13 = 21 for
  // class 2. The third object therefore goes to class 2 against its label 1, and accuracy is 2/3.
  stan.Wczytaj(TreningDwochKlas, "1 1 1\n5 4 2\n3 3 1\n", 0);
  okno.UstawTekst(Kontrolka::eK, "2");
  okno.DodajDoLogu("z poprzedniego przebiegu");
  okno.UstawTekstStatusu("poprzedni status");
  stan.logika->CzasStartu = 123.5;
  okno.Dziennik.clear();
  okno.PodczasZdarzen = [&](int) {
    EXPECT_FALSE(okno.LogWidoczny());
    EXPECT_TRUE(okno.LinieLogu().empty());
    EXPECT_EQ(stan.logika->WykonywaneKomendy, 1);
  };

  stan.logika->Button2Click();

  // Also proves that the expectations inside the callback were executed; with no event pass they
  // would be skipped silently.
  EXPECT_EQ(okno.PrzebiegiZdarzen(), 1);
  EXPECT_EQ(okno.Dziennik, DziennikPojedynczego(2));
  EXPECT_EQ(BezCzasuPracy(okno),
            (Linie{"Badanie obiektu: 1", "   Sklasyfikowano do klasy: 1 (Poprawna: 1)", "Badanie obiektu: 2",
                   "   Sklasyfikowano do klasy: 2 (Poprawna: 2)", "Badanie obiektu: 3",
                   "   Sklasyfikowano do klasy: 2 (Poprawna: 1)", "", "Liczba obiektów przetworzonych: 3", "",
                   "Total accuracy=0,6667", "Total coverage=1,0000", "", "Atrybuty=11", ""}));
  // Fifteen is the run's own line count: the fourteen compared above and the working time.
  EXPECT_EQ(okno.PrzewinieciaLogu, 15 + 1);
  EXPECT_TRUE(okno.LogWidoczny());
  EXPECT_EQ(okno.PozycjaPaska(), 1);
  EXPECT_EQ(okno.MaksimumPaska(), 1);
  EXPECT_EQ(okno.TekstStatusu(), "poprzedni status");
  EXPECT_EQ(stan.logika->CzasStartu, 123.5);
  EXPECT_EQ(stan.logika->WykonywaneKomendy, 0);
  OczekujWszystkichWlaczonych(okno);
}

TEST(PojedynczyPrzebieg, UsesTheKItWritesBackToEK) {
  // Ten test objects labelled 1, class 1 up to K = 1..10 in turn: the accuracy is (11 - K)/10.
  const std::string test = "-2 1\n-1.75 1\n-1.5 1\n-1.25 1\n-1 1\n-0.75 1\n-0.5 1\n-0.25 1\n0 1\n0.25 1\n";
  // K is capped by the smaller class, so "5" with three objects in class 2 gives 3. For "007" K is
  // 7, and only the four objects with limits 7 to 10 stay in class 1, hence 0.4000.
  const struct {
    const char* eK;
    int drugiej;  // objects in class 2, the smaller class when below 10
    int K;
    const char* dokladnosc;
  } przypadki[] = {
      {"", 10, 5, "0.6000"}, {"0", 10, 1, "1.0000"},  {"007", 10, 7, "0.4000"}, {"99999999999", 10, 5, "0.6000"},
      {"5", 3, 3, "0.8000"}, {"abc", 3, 3, "0.8000"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string("eK \"") + p.eK + "\"");
    OknoPoWczytaniu stan;
    stan.Wczytaj(TreningProgowy(p.drugiej), test, 1);
    stan.okno.UstawTekst(Kontrolka::eK, p.eK);
    stan.okno.Dziennik.clear();
    stan.logika->Button2Click();
    EXPECT_EQ(stan.okno.Tekst(Kontrolka::eK), std::to_string(p.K));
    EXPECT_EQ(stan.okno.Dziennik.front(), "tekst eK=" + std::to_string(p.K));
    const Linie& log = stan.okno.LinieLogu();
    EXPECT_NE(std::find(log.begin(), log.end(), std::string("Total accuracy=") + p.dokladnosc), log.end());
  }
}

TEST(PojedynczyPrzebieg, AnOverflowLeavesTheWindowAsANormalEndWouldAndIsPassedOn) {
  OknoPoWczytaniu stan;
  FrontEndNagrywajacy& okno = stan.okno;
  // (2e154)^2 is beyond the double range.
  stan.Wczytaj("2e154 1\n0 2\n", "0 1\n", 0);
  okno.UstawTekst(Kontrolka::eK, "1");
  okno.Dziennik.clear();

  std::string blad;
  try {
    stan.logika->Button2Click();
  } catch (const std::exception& e) {
    blad = e.what();
  }

  EXPECT_EQ(blad, "Floating point overflow");
  // The object's heading is logged before its evaluation, so it remains, while no totals or
  // working time follow.
  EXPECT_EQ(okno.LinieLogu(), Linie{"Badanie obiektu: 1"});
  Linie dziennik = DziennikPojedynczego(1);
  // The exception comes before the final progress step; every other entry, re-enabling and showing
  // the log included, must still appear in the same order.
  dziennik.erase(std::find(dziennik.begin(), dziennik.end(), "pasek=1"));
  EXPECT_EQ(okno.Dziennik, dziennik);
  EXPECT_TRUE(okno.LogWidoczny());
  EXPECT_EQ(stan.logika->WykonywaneKomendy, 0);
  OczekujWszystkichWlaczonych(okno);
}

}  // namespace
