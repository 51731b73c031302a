#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "DataCzas.h"
#include "OknoPoWczytaniu.h"

namespace {

using Linie = std::vector<std::string>;

// With TreningProgowy(10): labelled 2, right once K passes 1, 2, 3, 7, 7; labelled 1, right while K is
// at most 4, 10, 10.
// Eighths of correct objects per K = 1..10: 3 4 5 6 5 5 5 7 7 7.
constexpr const char* TestProgowy = "-2 2\n-1.75 2\n-1.5 2\n-0.5 2\n-0.5 2\n-1.25 1\n0.25 1\n0.25 1\n";
const Linie LinieProgowe = {
    "K=1   Total accuracy=0.3750",  "K=2   Total accuracy=0.5000", "K=3   Total accuracy=0.6250",
    "K=4   Total accuracy=0.7500",  "K=5   Total accuracy=0.6250", "K=6   Total accuracy=0.6250",
    "K=7   Total accuracy=0.6250",  "K=8   Total accuracy=0.8750", "K=9   Total accuracy=0.8750",
    "K=10   Total accuracy=0.8750",
};

const std::string Szacunek = "status: (szacunek czasu)";

// The journal with every time estimate in the status bar reduced to one mark.
Linie BezSzacunkow(Linie dziennik) {
  for (std::string& wpis : dziennik)
    if (wpis.starts_with("status: Czas pracy: ")) wpis = Szacunek;
  return dziennik;
}

// What a sweep does to the window: its start, the steps up to K = ostatnie (with what the test's
// hook did in the event pass of K = zatrzymane), its status and its end.
Linie DziennikPrzegladu(int najmniejsza, int ostatnie, int zatrzymane, const std::string& status) {
  Linie d = {"log wyczyszczony", "log ukryty",       "panel odmalowany", "wylacz SpeedButton1", "wylacz SpeedButton2",
             "wylacz Button1",   "wylacz lAtrybuty", "wylacz eK",        "wylacz Button2",      "wylacz cbOdleglosci",
             "wylacz Button4",   "wylacz Button5",   "wylacz tbWatki",   "tekst Button3=Stop",  "tag Button3=1"};
  d.push_back("pasek max=" + std::to_string(najmniejsza));
  d.push_back("pasek=0");
  for (int K = 1; K <= ostatnie; ++K) {
    if (K % 2 == 0) d.push_back(Szacunek);
    d.push_back("pasek=" + std::to_string(K));
    d.push_back("zdarzenia");
    if (K == zatrzymane) {
      d.push_back("wylacz Button3");
      d.push_back("tag Button3=2");
    }
  }
  if (!status.empty()) d.push_back("status: " + status);
  for (const char* wpis :
       {"tekst Button3=Analiza po wszystkich sąsiadach", "tag Button3=0", "wlacz SpeedButton1", "wlacz SpeedButton2",
        "wlacz Button1", "wlacz lAtrybuty", "wlacz eK", "wlacz Button2", "wlacz cbOdleglosci", "wlacz Button3",
        "wlacz Button4", "wlacz Button5", "wlacz tbWatki", "log widoczny"})
    d.push_back(wpis);
  return d;
}

// The five result lines, the working time checked for its form and left out.
Linie Wynik(const std::string& atrybuty, int K, const std::string& dokladnosc) {
  return {"", "Optymalne:", "Atrybuty=" + atrybuty + "    K=" + std::to_string(K) + "   Total accuracy=" + dokladnosc,
          ""};
}
Linie Polacz(Linie a, const Linie& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct PrzegladK : testing::Test {
  OknoPoWczytaniu stan;
  FrontEndNagrywajacy& okno = stan.okno;
  TLogikaOkna& logika = *stan.logika;

  void SetUp() override { stan.Wczytaj(TreningProgowy(10), TestProgowy, 1); }
};

TEST_F(PrzegladK, TriesEveryKAndKeepsTheFirstOfTheBest) {
  okno.UstawTekst(Kontrolka::eK, "abc");
  okno.Dziennik.clear();
  okno.PodczasZdarzen = [&](int) {
    EXPECT_EQ(okno.Tekst(Kontrolka::Button3), "Stop");
    EXPECT_EQ(okno.Tag(Kontrolka::Button3), 1);
    EXPECT_TRUE(okno.Wlaczona(Kontrolka::Button3));
    EXPECT_FALSE(okno.LogWidoczny());
    EXPECT_EQ(logika.WykonywaneKomendy, 1);
  };
  const double przed = Teraz();

  logika.Button3Click();

  EXPECT_EQ(okno.PrzebiegiZdarzen(), 10);
  EXPECT_EQ(BezSzacunkow(okno.Dziennik), DziennikPrzegladu(10, 10, 0, "Total accuracy=0.8750"));
  EXPECT_EQ(BezCzasuPracy(okno), Polacz(LinieProgowe, Wynik("1", 8, "0.8750")));
  EXPECT_EQ(okno.PrzewinieciaLogu, 15 + 1);
  EXPECT_EQ(okno.PozycjaPaska(), 10);
  EXPECT_GE(logika.CzasStartu, przed);
  EXPECT_LE(logika.CzasStartu, Teraz());
  EXPECT_EQ(okno.Tekst(Kontrolka::eK), "abc");
  EXPECT_EQ(logika.WykonywaneKomendy, 0);
}

// Every K is worked out at once at K = 1: the estimates after it predict no more time than has passed
// (the time K = 1 took is not taken for the time of each K still to come).
TEST_F(PrzegladK, TheEstimateAfterTheFirstKFollowsTheWorkLeft) {
  okno.PodczasZdarzen = [&](int przebieg) {
    if (przebieg == 1) std::this_thread::sleep_for(std::chrono::milliseconds(30));
  };
  logika.Button3Click();
  int szacunki = 0;
  for (const std::string& wpis : okno.Dziennik) {
    if (!wpis.starts_with("status: Czas pracy: ")) continue;
    ++szacunki;
    // "Czas pracy: <so far> Koniec: <date>  Czas pracy: <in all>  Pozostało: <left>"
    const std::string dotad = wpis.substr(20, wpis.find(" Koniec: ") - 20);
    const std::size_t razem = wpis.find("  Czas pracy: ") + 14;
    EXPECT_EQ(wpis.substr(razem, wpis.find("  Pozostało: ") - razem), dotad) << wpis;
  }
  EXPECT_EQ(szacunki, 5);
}

TEST_F(PrzegladK, AStopInTheEventPassOfK7EndsTheSweepAfterK7) {
  okno.PodczasZdarzen = [&](int przebieg) {
    if (przebieg == 7) logika.Button3Click();
  };

  logika.Button3Click();

  EXPECT_EQ(okno.PrzebiegiZdarzen(), 7);
  // The button stays a grey "Stop" from the click to the end of the run.
  EXPECT_EQ(BezSzacunkow(okno.Dziennik), DziennikPrzegladu(10, 7, 7, "Total accuracy=0.7500"));
  const Linie doK7(LinieProgowe.begin(), LinieProgowe.begin() + 7);
  EXPECT_EQ(BezCzasuPracy(okno), Polacz(doK7, Wynik("1", 4, "0.7500")));
  EXPECT_EQ(okno.Tekst(Kontrolka::Button3), "Analiza po wszystkich sąsiadach");
  EXPECT_EQ(okno.Tag(Kontrolka::Button3), 0);
  EXPECT_TRUE(okno.LogWidoczny());
  OczekujWszystkichWlaczonych(okno);
}

TEST_F(PrzegladK, LogujIsReadAfreshForEveryK) {
  const struct {
    const char* nazwa;
    bool naPoczatku;
    std::function<void(FrontEndNagrywajacy&, int)> przelacz;
    Linie linie;
  } przypadki[] = {
      {"off before the sweep", false, nullptr, {}},
      {"off in the pass of K=3, on in that of K=6",
       true,
       [](FrontEndNagrywajacy& o, int przebieg) {
         if (przebieg == 3) o.UstawLoguj(false);
         if (przebieg == 6) o.UstawLoguj(true);
       },
       {LinieProgowe[0], LinieProgowe[1], LinieProgowe[5], LinieProgowe[6], LinieProgowe[7], LinieProgowe[8],
        LinieProgowe[9]}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    OknoPoWczytaniu inny;
    inny.Wczytaj(TreningProgowy(10), TestProgowy, 1);
    inny.okno.UstawLoguj(p.naPoczatku);
    if (p.przelacz) inny.okno.PodczasZdarzen = [&](int przebieg) { p.przelacz(inny.okno, przebieg); };
    inny.logika->Button3Click();
    EXPECT_EQ(BezCzasuPracy(inny.okno), Polacz(p.linie, Wynik("1", 8, "0.8750")));
  }
}

TEST(PrzegladKMalych, OneClassOfOneEqualAccuraciesAndNoHitsAllNameTheFirstK) {
  const struct {
    const char* nazwa;
    const char* trening;
    const char* test;
    int odznaczony;  // the item of lAtrybuty unchecked before the sweep, -1 for none
    Linie linie;     // per K and the result, the working time left out
    const char* status;
  } przypadki[] = {
      {"the smallest class holds one object: no estimate", "0 0 1\n1 0 1\n5 5 2\n", "1 1 1\n", -1,
       Polacz({"K=1   Total accuracy=1,0000"}, Wynik("11", 1, "1,0000")), "Total accuracy=1,0000"},
      {"both K give 2/3", TreningDwochKlas, "1 1 1\n5 4 2\n3 3 1\n", -1,
       Polacz({"K=1   Total accuracy=0,6667", "K=2   Total accuracy=0,6667"}, Wynik("11", 1, "0,6667")),
       "Total accuracy=0,6667"},
      {"class 3 is never predicted", TreningDwochKlas, "1 1 3\n5 4 3\n", 0,
       Polacz({"K=1   Total accuracy=0,0000", "K=2   Total accuracy=0,0000"}, Wynik("01", 1, "0,0000")),
       "Total accuracy=0,0000"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    OknoPoWczytaniu stan(",");
    stan.Wczytaj(p.trening, p.test, 0);
    if (p.odznaczony >= 0) stan.okno.UstawZaznaczenieAtrybutu(p.odznaczony, false);
    stan.logika->Button3Click();
    const int najmniejsza = stan.logika->Dane.Najmniejsza;
    EXPECT_EQ(BezSzacunkow(stan.okno.Dziennik), DziennikPrzegladu(najmniejsza, najmniejsza, 0, p.status));
    EXPECT_EQ(BezCzasuPracy(stan.okno), p.linie);
    EXPECT_EQ(stan.okno.PozycjaPaska(), stan.okno.MaksimumPaska());
  }
}

TEST(PrzegladKPrzepelnienie, AnOverflowAtK2KeepsTheLineOfK1AndRestoresTheIdleButton) {
  OknoPoWczytaniu stan;
  FrontEndNagrywajacy& okno = stan.okno;
  // Each class 1 distance is 1e308; two of them add up beyond the double range, so K = 2 overflows.
  stan.Wczytaj("1e154 1\n-1e154 1\n0 2\n0 2\n", "0 2\n", 0);

  std::string blad;
  try {
    stan.logika->Button3Click();
  } catch (const std::exception& e) {
    blad = e.what();
  }

  EXPECT_EQ(blad, "Floating point overflow");
  EXPECT_EQ(okno.LinieLogu(), Linie{"K=1   Total accuracy=1.0000"});
  EXPECT_EQ(BezSzacunkow(okno.Dziennik), DziennikPrzegladu(2, 2, 0, ""));
  EXPECT_EQ(okno.Tekst(Kontrolka::Button3), "Analiza po wszystkich sąsiadach");
  EXPECT_EQ(okno.Tag(Kontrolka::Button3), 0);
  EXPECT_TRUE(okno.LogWidoczny());
  EXPECT_EQ(stan.logika->WykonywaneKomendy, 0);
  OczekujWszystkichWlaczonych(okno);
}

}  // namespace
