#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "FrontEndNagrywajacy.h"
#include "MagazynTestowy.h"
#include "Odleglosci.h"
#include "TLogikaOkna.h"
#include "TWatekKombinacji.h"
#include "ZbioryLosowe.h"

namespace {

using Linie = std::vector<std::string>;

// Class 1 at 0 and class 2 at 1 in every attribute, two objects each; one test object of class 2 with
// 1 in the first n/2 attributes and 0 in the rest. A mask classifies it rightly (accuracy 1) exactly
// when it switches on more attributes of the first part than of the second.
std::unique_ptr<TMagazynDanych> DwieCzesci(int32_t n) {
  const std::vector<double> zera(n, 0), jedynki(n, 1);
  std::vector<double> test(n, 0);
  std::fill(test.begin(), test.begin() + n / 2, 1);
  return ZbudujMagazyn(n, {{zera, 1}, {zera, 1}, {jedynki, 2}, {jedynki, 2}}, {{test, 2}});
}

// One test object of class 2 at 0; on the first attribute class 1 lies at 1, 3, 3 and class 2 at
// 1.5, 1.5, 1.5; the second attribute is 0 everywhere. With the first attribute on, the sums are
// 1 | 2.25 for K 1 (wrong), 10 | 4.5 for K 2 and 19 | 6.75 for K 3 (both right); without it every sum
// is 0 and the tie goes to class 1 (wrong).
std::unique_ptr<TMagazynDanych> ZalezneOdK() {
  return ZbudujMagazyn(2, {{{1, 0}, 1}, {{3, 0}, 1}, {{3, 0}, 1}, {{1.5, 0}, 2}, {{1.5, 0}, 2}, {{1.5, 0}, 2}},
                       {{{0, 0}, 2}});
}

// The mask spelling the number in n base-2 digits, least significant first.
std::string Maska(int64_t numer, int32_t n) {
  std::string maska(n, '0');
  for (int32_t j = 0; j < n; ++j)
    if (numer >> j & 1) maska[j] = '1';
  return maska;
}

struct Kombinacje : testing::Test {
  FrontEndNagrywajacy okno;
  std::unique_ptr<TLogikaOkna> logika = std::make_unique<TLogikaOkna>(okno);

  void Wczytaj(std::unique_ptr<TMagazynDanych> dane, int32_t bityWatkow) {
    logika->Dane = *dane;
    logika->Odleglosc = OdlegloscKartezjanska;
    logika->UstawWatki(bityWatkow);
  }

  // The workers' lines ("Atrybuty=<mask>    K=..."), in log order.
  Linie LinieWatkow() const {
    Linie linie;
    for (const std::string& linia : okno.LinieLogu())
      if (linia.starts_with("Atrybuty=") && linia.find("    K=") != std::string::npos) linie.push_back(linia);
    return linie;
  }
  static std::string MaskaLinii(const std::string& linia) { return linia.substr(9, linia.find(' ') - 9); }
  Linie MaskiWatkow() const {
    Linie maski;
    for (const std::string& linia : LinieWatkow()) maski.push_back(MaskaLinii(linia));
    return maski;
  }
  // The result line: the third of the five that end the log.
  std::string Wynik() const {
    const Linie& log = okno.LinieLogu();
    return log.size() >= 5 ? log[log.size() - 3] : "";
  }
  std::vector<int> PozycjePaska() const {
    std::vector<int> pozycje;
    for (const std::string& wpis : okno.Dziennik)
      if (wpis.starts_with("pasek=")) pozycje.push_back(std::stoi(wpis.substr(6)));
    return pozycje;
  }
  void OczekujOknaGotowego(Kontrolka przycisk) const {
    for (Kontrolka k : {Kontrolka::eK, Kontrolka::lAtrybuty, Kontrolka::cbOdleglosci, Kontrolka::Button1,
                        Kontrolka::Button2, Kontrolka::Button3, Kontrolka::Button4, Kontrolka::Button5,
                        Kontrolka::SpeedButton1, Kontrolka::SpeedButton2, Kontrolka::tbWatki})
      EXPECT_TRUE(okno.Wlaczona(k)) << NazwaKontrolki(k);
    EXPECT_EQ(okno.Tekst(przycisk), "Kombinacje");
    EXPECT_EQ(okno.Tag(przycisk), 0);
    EXPECT_TRUE(okno.LogWidoczny());
    if (const auto& sesja = logika->SesjaKombinacji) {
      EXPECT_EQ(sesja->Pracujace(), 0);
      for (int i = 0; i < SlotyWatkow; ++i) EXPECT_FALSE(sesja->Watki[i]) << i;
    }
  }
};

TEST_F(Kombinacje, OneWorkerGoesThroughTheMasksLeastSignificantFirst) {
  Wczytaj(DwieCzesci(3), 0);
  logika->Button4Click();
  EXPECT_EQ(MaskiWatkow(), (Linie{"000", "100", "010", "110", "001", "101", "011", "111"}));
}

TEST_F(Kombinacje, AWorkerKeepsItsPrefixAndCountsInTheFreeCharacters) {
  Wczytaj(DwieCzesci(4), 2);
  logika->Button4Click();
  Linie maski;
  for (const std::string& maska : MaskiWatkow())
    if (maska.starts_with("10")) maski.push_back(maska);
  EXPECT_EQ(maski, (Linie{"1000", "1010", "1001", "1011"}));
}

// Every mask once, each worker in its order, and the progress bar: maximum 2^n - 1, last position
// 2^n - 2^p, since every worker reports its last combination before evaluating it. With fewer
// attributes than the thread setting's bits, 2^n workers of one mask each.
TEST_F(Kombinacje, EveryThreadCountEvaluatesEveryMaskOnceAndReportsItsProgress) {
  const struct { int32_t n, bity; } przypadki[] = {{5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {4, 4}, {2, 3}, {1, 4}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE("n=" + std::to_string(p.n) + " p=" + std::to_string(p.bity));
    okno.Dziennik.clear();
    Wczytaj(DwieCzesci(p.n), p.bity);
    logika->Button4Click();

    const int32_t bity = std::min(p.n, p.bity), watki = 1 << bity, masek = 1 << p.n;
    Linie wszystkie;
    for (int64_t m = 0; m < masek; ++m) wszystkie.push_back(Maska(m, p.n));
    Linie maski = MaskiWatkow();
    for (int32_t i = 0; i < watki; ++i) {
      Linie watku, oczekiwane;
      for (const std::string& maska : maski)
        if (maska.starts_with(Maska(i, bity))) watku.push_back(maska);
      for (int64_t c = 0; c < masek / watki; ++c) oczekiwane.push_back(Maska(i + c * watki, p.n));
      EXPECT_EQ(watku, oczekiwane) << "worker " << i;
    }
    std::sort(maski.begin(), maski.end());
    std::sort(wszystkie.begin(), wszystkie.end());
    EXPECT_EQ(maski, wszystkie);

    EXPECT_EQ(okno.Ile("pasek max=" + std::to_string(masek - 1)), 1);
    const std::vector<int> pozycje = PozycjePaska();
    ASSERT_EQ(pozycje.size(), 1u + masek);  // the reset and one report before each mask
    EXPECT_EQ(*std::max_element(pozycje.begin(), pozycje.end()), masek - watki);
    EXPECT_EQ(okno.PozycjaPaska(), masek - watki);
    OczekujOknaGotowego(Kontrolka::Button4);
  }
}

// The data make every mask with more of attributes 1-2 than of 3-4 right, '1000' first; within a
// worker the first of them stays, between workers the lowest number wins.
TEST_F(Kombinacje, TiesGoToTheFirstMaskOfAWorkerAndToTheLowestWorker) {
  const struct {
    int32_t bity;
    const char* wynik;
  } przypadki[] = {
      {0, "1000"},  // '1000' before '0100' and '1100'
      {1, "0100"},  // worker 0 (first character '0') has '0100', worker 1 '1000'
      {2, "1000"},  // worker 0 ('00..') finds nothing, worker 1 has '1000', worker 2 '0100'
      {3, "1000"}, {4, "1000"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE("p=" + std::to_string(p.bity));
    Wczytaj(DwieCzesci(4), p.bity);
    okno.UstawTekst(Kontrolka::eK, "2");
    logika->Button4Click();
    const std::string dokladnosc = "Total accuracy=1.0000";
    EXPECT_EQ(Wynik(), "Atrybuty=" + std::string(p.wynik) + "   K=2   " + dokladnosc);
    EXPECT_EQ(okno.TekstStatusu(), dokladnosc);
  }
}

TEST_F(Kombinacje, TheResultLinesCloseTheLogAndLogOffSilencesOnlyTheWorkers) {
  Wczytaj(DwieCzesci(8), 0);
  okno.UstawLoguj(false);
  // Ticking "Loguj" during the search does not start the lines: the workers took it at the start.
  okno.PodczasZdarzen = [&](int) { okno.UstawLoguj(true); };
  logika->Button4Click();

  const Linie& log = okno.LinieLogu();
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[0], "");
  EXPECT_EQ(log[1], "Optymalne:");
  EXPECT_EQ(log[2], "Atrybuty=10000000   K=2   Total accuracy=1.0000");
  EXPECT_EQ(log[3], "");
  EXPECT_TRUE(log[4].starts_with("Czas pracy: ")) << log[4];
  EXPECT_EQ(okno.TekstStatusu(), "Total accuracy=1.0000");
  EXPECT_EQ(okno.PrzewinieciaLogu, 6);

  // The progress went on; one worker reports 0..255, so the estimate came at 80, 160 and 240.
  EXPECT_EQ(okno.PozycjaPaska(), 255);
  int szacunki = 0;
  for (const std::string& wpis : okno.Dziennik) szacunki += wpis.starts_with("status: Czas pracy: ");
  EXPECT_EQ(szacunki, 3);
}

TEST(KombinacjeSeparator, WorkerAndResultLinesUseTheUsersDecimalSeparator) {
  FrontEndNagrywajacy okno(",");
  auto logika = std::make_unique<TLogikaOkna>(okno);
  logika->Dane = *ZbudujMagazyn(1, {{{0}, 1}, {{1}, 2}}, {{{1}, 2}});
  logika->Odleglosc = OdlegloscMiejska;
  logika->UstawWatki(0);
  okno.UstawTekst(Kontrolka::eK, "1");
  logika->Button4Click();
  const Linie& log = okno.LinieLogu();
  ASSERT_EQ(log.size(), 7u);
  EXPECT_EQ(log[0], "Atrybuty=0    K=1   Total accuracy=0,0000");
  EXPECT_EQ(log[1], "Atrybuty=1    K=1   Total accuracy=1,0000");
  EXPECT_EQ(log[4], "Atrybuty=1   K=1   Total accuracy=1,0000");
  EXPECT_EQ(okno.TekstStatusu(), "Total accuracy=1,0000");
}

// The every-K search: the K loop runs inside each mask, a tie keeps the smaller K, eK is left alone.
TEST_F(Kombinacje, TheEveryKSearchKeepsTheSmallerKOfATieAndLeavesEKAlone) {
  for (int32_t bity : {0, 1}) {
    SCOPED_TRACE("p=" + std::to_string(bity));
    Wczytaj(ZalezneOdK(), bity);
    okno.UstawTekst(Kontrolka::eK, "abc");
    okno.Dziennik.clear();
    logika->Button5Click();
    Linie linie10;
    for (const std::string& linia : LinieWatkow())
      if (MaskaLinii(linia) == "10") linie10.push_back(linia);
    EXPECT_EQ(linie10,
              (Linie{"Atrybuty=10    K=1   Total accuracy=0.0000", "Atrybuty=10    K=2   Total accuracy=1.0000",
                     "Atrybuty=10    K=3   Total accuracy=1.0000"}));
    EXPECT_EQ(LinieWatkow().size(), 12u);
    EXPECT_EQ(Wynik(), "Atrybuty=10   K=2   Total accuracy=1.0000");
    EXPECT_EQ(okno.Tekst(Kontrolka::eK), "abc");
    EXPECT_EQ(okno.Ile("tekst eK=abc"), 0);
    OczekujOknaGotowego(Kontrolka::Button5);
  }
}

TEST_F(Kombinacje, NothingAboveZeroLeavesAnEmptyMaskAndKOne) {
  // The test object sits with class 1 in every attribute but belongs to class 2.
  Wczytaj(ZbudujMagazyn(2, {{{0, 0}, 1}, {{1, 1}, 2}}, {{{0, 0}, 2}}), 1);
  okno.UstawTekst(Kontrolka::eK, "1");
  logika->Button4Click();
  EXPECT_EQ(Wynik(), "Atrybuty=   K=1   Total accuracy=0.0000");
}

// While the search runs: the run button reads "Stop", everything that could change the data, the
// settings or start another command is disabled, "Loguj" and the log are not.
TEST_F(Kombinacje, TheSearchDisablesTheWindowAndGivesItBack) {
  const struct {
    Kontrolka przycisk, drugi;
    void (TLogikaOkna::*klik)();
    const char* eK;
  } przypadki[] = {
      {Kontrolka::Button4, Kontrolka::Button5, &TLogikaOkna::Button4Click, "1"},  // "0" became K 1
      {Kontrolka::Button5, Kontrolka::Button4, &TLogikaOkna::Button5Click, "0"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(NazwaKontrolki(p.przycisk)));
    Wczytaj(DwieCzesci(4), 1);
    okno.UstawTekst(Kontrolka::eK, "0");
    okno.UstawWlaczenie(Kontrolka::Button4, true);  // as a load leaves them
    okno.UstawWlaczenie(Kontrolka::Button5, true);
    okno.DodajDoLogu("z poprzedniego przebiegu");
    okno.UstawWidocznoscLogu(true);
    bool sprawdzone = false;
    okno.PodczasZdarzen = [&](int) {
      if (sprawdzone) return;
      sprawdzone = true;
      for (Kontrolka k : {Kontrolka::eK, Kontrolka::lAtrybuty, Kontrolka::cbOdleglosci, p.drugi, Kontrolka::Button3,
                          Kontrolka::Button2, Kontrolka::Button1, Kontrolka::SpeedButton1, Kontrolka::SpeedButton2,
                          Kontrolka::tbWatki})
        EXPECT_FALSE(okno.Wlaczona(k)) << NazwaKontrolki(k);
      EXPECT_TRUE(okno.Wlaczona(p.przycisk));
      EXPECT_TRUE(okno.Wlaczona(Kontrolka::cbLoguj));
      EXPECT_EQ(okno.Tekst(p.przycisk), "Stop");
      EXPECT_EQ(okno.Tag(p.przycisk), 1);
      EXPECT_TRUE(okno.LogWidoczny());
      EXPECT_EQ(okno.Ile("log wyczyszczony"), 1);
      EXPECT_EQ(okno.Ile("panel odmalowany"), 1);
      EXPECT_EQ(okno.Ile("pasek max=15"), 1);
    };
    okno.Dziennik.clear();
    (logika.get()->*p.klik)();
    EXPECT_TRUE(sprawdzone);
    EXPECT_EQ(okno.Tekst(Kontrolka::eK), p.eK);
    EXPECT_NE(okno.LinieLogu().front(), "z poprzedniego przebiegu");
    OczekujOknaGotowego(p.przycisk);
    okno.PodczasZdarzen = nullptr;
  }
}

// After the last worker has ended the coordinator still processes events 1000 times; a Stop then
// stops nothing, and the button stays grey until the result is in.
TEST_F(Kombinacje, AStopAfterTheLastWorkerHasEndedStopsNothing) {
  Wczytaj(DwieCzesci(4), 1);
  int przebiegPoKoncu = 0;
  okno.PodczasZdarzen = [&](int przebieg) {
    if (przebiegPoKoncu == 0 && logika->SesjaKombinacji->Pracujace() == 0) {
      przebiegPoKoncu = przebieg;
      logika->Button4Click();
      EXPECT_FALSE(okno.Wlaczona(Kontrolka::Button4));
      EXPECT_EQ(okno.Tekst(Kontrolka::Button4), "Stop");
      EXPECT_EQ(okno.Tag(Kontrolka::Button4), 2);
    }
  };
  logika->Button4Click();
  ASSERT_GT(przebiegPoKoncu, 0);
  EXPECT_GE(okno.PrzebiegiZdarzen() - przebiegPoKoncu, 1000);
  EXPECT_EQ(MaskiWatkow().size(), 16u);
  EXPECT_EQ(Wynik(), "Atrybuty=0100   K=2   Total accuracy=1.0000");
  OczekujOknaGotowego(Kontrolka::Button4);
}

// A distance that, at a chosen call, asks the main thread for a Stop click and waits until it has come,
// so that the click falls inside a known evaluation.
struct StopWTrakcieOceny {
  static inline std::atomic<int> wywolania{0};
  static inline int wyzwalacz = 0;
  // When set, the chosen call is instead the first with this mask, whichever worker makes it.
  static inline MaskaAtrybutow maskaWyzwalacza;
  static inline std::atomic<bool> prosba{false};
  static inline std::atomic<bool> klikniety{false};
  static inline FrontEnd* okno = nullptr;

  static double Odleglosc(int32_t liczba, const double* a, const double* b, const MaskaAtrybutow& maska) {
    const bool wybrane = maskaWyzwalacza.empty() ? wywolania.fetch_add(1) + 1 == wyzwalacz
                                                 : maska == maskaWyzwalacza && !prosba.exchange(true);
    if (wybrane) {
      prosba = true;
      okno->Obudz();
      klikniety.wait(false);
    }
    return OdlegloscKartezjanska(liczba, a, b, maska);
  }
};

// The evaluation under way at the Stop completes, is logged and becomes the best; nothing follows it,
// not even the next K of the same mask.
TEST_F(Kombinacje, AStopLetsTheEvaluationUnderWayFinishAndStartsNoOther) {
  const struct {
    Kontrolka przycisk;
    void (TLogikaOkna::*klik)();
    int wyzwalacz;  // six distances per evaluation
    Linie linie;
  } przypadki[] = {
      {Kontrolka::Button4,
       &TLogikaOkna::Button4Click,
       7,
       {"Atrybuty=00    K=2   Total accuracy=0.0000", "Atrybuty=10    K=2   Total accuracy=1.0000"}},
      {Kontrolka::Button5,
       &TLogikaOkna::Button5Click,
       25,
       {"Atrybuty=00    K=1   Total accuracy=0.0000", "Atrybuty=00    K=2   Total accuracy=0.0000",
        "Atrybuty=00    K=3   Total accuracy=0.0000", "Atrybuty=10    K=1   Total accuracy=0.0000",
        "Atrybuty=10    K=2   Total accuracy=1.0000"}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(NazwaKontrolki(p.przycisk)));
    Wczytaj(ZalezneOdK(), 0);
    logika->Odleglosc = StopWTrakcieOceny::Odleglosc;
    okno.UstawTekst(Kontrolka::eK, "2");
    StopWTrakcieOceny::wywolania = 0;
    StopWTrakcieOceny::wyzwalacz = p.wyzwalacz;
    StopWTrakcieOceny::prosba = false;
    StopWTrakcieOceny::klikniety = false;
    StopWTrakcieOceny::okno = &okno;
    okno.PodczasZdarzen = [&](int) {
      if (!StopWTrakcieOceny::prosba || StopWTrakcieOceny::klikniety) return;
      (logika.get()->*p.klik)();
      EXPECT_FALSE(okno.Wlaczona(p.przycisk));
      EXPECT_EQ(okno.Tekst(p.przycisk), "Stop");
      EXPECT_EQ(okno.Tag(p.przycisk), 2);
      StopWTrakcieOceny::klikniety = true;
      StopWTrakcieOceny::klikniety.notify_all();
    };
    (logika.get()->*p.klik)();
    EXPECT_EQ(LinieWatkow(), p.linie);
    EXPECT_EQ(Wynik(), "Atrybuty=10   K=2   Total accuracy=1.0000");
    EXPECT_TRUE(okno.LinieLogu().back().starts_with("Czas pracy: "));
    OczekujOknaGotowego(p.przycisk);
    okno.PodczasZdarzen = nullptr;
  }
}

// A stop between the Ks of a mask leaves its first Ks logged, but the mask is no evaluated one: the
// count, the best masks and the best of each size hold only the masks that got every K, as the
// search without the stop evaluated them.
TEST_F(Kombinacje, AStoppedEveryKSearchCountsAndRanksOnlyTheMasksThatGotEveryK) {
  const auto dane = ZbiorLosowy(3, Rodzaj::Calkowite, 4, 2, 24, 6);
  ASSERT_GE(dane->Najmniejsza, 2);
  const auto przeszukaj = [&](const MaskaAtrybutow& maskaWyzwalacza) {
    Wczytaj(ZbiorLosowy(3, Rodzaj::Calkowite, 4, 2, 24, 6), 1);
    logika->IleNajlepszych = 100;
    // A measure of its own: the every-K workers then evaluate one K at a time.
    logika->Odleglosc = StopWTrakcieOceny::Odleglosc;
    StopWTrakcieOceny::wywolania = 0;
    StopWTrakcieOceny::wyzwalacz = 0;
    StopWTrakcieOceny::maskaWyzwalacza = maskaWyzwalacza;
    StopWTrakcieOceny::prosba = false;
    StopWTrakcieOceny::klikniety = false;
    StopWTrakcieOceny::okno = &okno;
    okno.PodczasZdarzen = [&](int) {
      if (!StopWTrakcieOceny::prosba || StopWTrakcieOceny::klikniety) return;
      logika->Button5Click();
      StopWTrakcieOceny::klikniety = true;
      StopWTrakcieOceny::klikniety.notify_all();
    };
    logika->Button5Click();
    okno.PodczasZdarzen = nullptr;
    StopWTrakcieOceny::maskaWyzwalacza.clear();
    EXPECT_TRUE(logika->Wyniki.przeszukanieWszystkichK);
    return logika->Wyniki.przeszukanieWszystkichK.value_or(TWynikPrzeszukania{});
  };
  const TWynikPrzeszukania pelne = przeszukaj("");
  ASSERT_EQ(pelne.ocenione, 16);
  ASSERT_EQ(pelne.najlepsze.Lista().size(), 16u);

  // Worker 1's fourth mask, stopped in its first K.
  const TWynikPrzeszukania zatrzymane = przeszukaj("1110");
  EXPECT_TRUE(zatrzymane.zatrzymany);
  std::map<std::string, std::set<std::string>> kLinii;
  for (const std::string& linia : LinieWatkow())
    kLinii[MaskaLinii(linia)].insert(
        linia.substr(linia.find("K="), linia.find(' ', linia.find("K=")) - linia.find("K=")));
  std::set<std::string> cale;
  for (const auto& [maska, k] : kLinii)
    if (k.size() == static_cast<std::size_t>(dane->Najmniejsza)) cale.insert(maska);
  ASSERT_TRUE(kLinii.contains("1110"));
  EXPECT_FALSE(cale.contains("1110"));

  EXPECT_EQ(zatrzymane.ocenione, static_cast<int64_t>(cale.size()));
  std::vector<TOcenionaKombinacja> oczekiwane;
  std::vector<std::optional<TOcenionaKombinacja>> wedlugLiczby(5);
  for (const TOcenionaKombinacja& ocena : pelne.najlepsze.Lista()) {
    if (!cale.contains(pelne.najlepsze.Maska(ocena))) continue;
    oczekiwane.push_back(ocena);
    auto& najlepsza = wedlugLiczby[static_cast<std::size_t>(pelne.najlepsze.LiczbaAtrybutowMaski(ocena))];
    if (!najlepsza) najlepsza = ocena;  // the list's order is the rule's: accuracy, then the search's order
  }
  EXPECT_EQ(zatrzymane.najlepsze.Lista(), oczekiwane);
  EXPECT_EQ(zatrzymane.najlepsze.NajlepszeWedlugLiczby(), wedlugLiczby);
  OczekujOknaGotowego(Kontrolka::Button5);
}

// Four workers stopped at a moment of their own choosing: each finishes at most the evaluation it is
// in, and the result is the best of what was logged. Enough masks that eight event passes cannot
// apply them all, as a hand-off may carry the results of several computed together.
TEST_F(Kombinacje, AStopInTheMiddleReportsTheEvaluationsDone) {
  Wczytaj(DwieCzesci(10), 2);
  okno.UstawTekst(Kontrolka::eK, "1");
  std::size_t linieDoStopu = 0;
  okno.PodczasZdarzen = [&](int przebieg) {
    if (przebieg == 8) {
      linieDoStopu = LinieWatkow().size();
      logika->Button4Click();
    }
  };
  logika->Button4Click();
  const Linie linie = LinieWatkow();
  EXPECT_GT(linieDoStopu, 0u);
  EXPECT_LE(linie.size(), linieDoStopu + 4);
  EXPECT_LT(linie.size(), 1024u);
  // The lowest worker with a right mask wins, with the first of its right masks.
  std::string najlepsza;
  for (int32_t i = 0; i < 4 && najlepsza.empty(); ++i)
    for (const std::string& linia : linie)
      if (MaskaLinii(linia).starts_with(Maska(i, 2)) && linia.ends_with("1.0000")) {
        najlepsza = MaskaLinii(linia);
        break;
      }
  EXPECT_EQ(Wynik(), najlepsza.empty() ? "Atrybuty=   K=1   Total accuracy=0.0000"
                                       : "Atrybuty=" + najlepsza + "   K=1   Total accuracy=1.0000");
  OczekujOknaGotowego(Kontrolka::Button4);
}

// Attributes 1 and 3 of the test object are 1e154 away from class 1: either alone squares to 1e308,
// both together overflow. Worker 1 (first character '1') fails at '101', worker 0 never overflows.
TEST_F(Kombinacje, AFailingEvaluationEndsOnlyItsWorkerWhichKeepsItsBest) {
  Wczytaj(ZbudujMagazyn(3, {{{0, 0, 0}, 1}, {{1e154, 0, 0}, 2}}, {{{1e154, 0, 1e154}, 2}}), 1);
  okno.UstawTekst(Kontrolka::eK, "1");
  logika->Button4Click();
  Linie maski = MaskiWatkow();
  std::sort(maski.begin(), maski.end());
  EXPECT_EQ(maski, (Linie{"000", "001", "010", "011", "100", "110"}));
  EXPECT_EQ(Wynik(), "Atrybuty=100   K=1   Total accuracy=1.0000");
  EXPECT_TRUE(okno.Komunikaty().empty());
  OczekujOknaGotowego(Kontrolka::Button4);
}

TEST_F(Kombinacje, MoreThan31AttributesAreRefusedBeforeAnythingChanges) {
  for (auto klik : {&TLogikaOkna::Button4Click, &TLogikaOkna::Button5Click}) {
    Wczytaj(DwieCzesci(32), 2);
    okno.UstawTekst(Kontrolka::eK, "0");
    okno.Dziennik.clear();
    (logika.get()->*klik)();
    EXPECT_EQ(okno.Dziennik, (Linie{"komunikat: Przeszukiwanie kombinacji jest możliwe dla najwyżej 31 atrybutów; "
                                    "wczytany zbiór ma ich 32."}));
    EXPECT_EQ(logika->WykonywaneKomendy, 0);
  }
}

// A worker that cannot be created ends the search: the ones already running are stopped and joined,
// the window comes back, a message says why, and no result claims a search that did not happen.
TEST_F(Kombinacje, AWorkerThatCannotBeCreatedEndsTheSearchWithAMessage) {
  Wczytaj(DwieCzesci(8), 2);
  logika->UruchomWatek = [](TWatekKombinacji& watek) {
    if (watek.Opis().Numer == 2)
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    watek.Resume();
  };
  logika->Button4Click();
  ASSERT_EQ(okno.Komunikaty().size(), 1u);
  EXPECT_TRUE(okno.Komunikaty()[0].starts_with("Nie można utworzyć wątku nr 2 (")) << okno.Komunikaty()[0];
  EXPECT_TRUE(okno.Komunikaty()[0].ends_with("). Przeszukiwanie kombinacji przerwano."));
  for (const std::string& linia : okno.LinieLogu()) EXPECT_NE(linia, "Optymalne:");
  for (const std::string& maska : MaskiWatkow()) EXPECT_TRUE(maska.starts_with("00") || maska.starts_with("10"));
  EXPECT_EQ(logika->WykonywaneKomendy, 0);
  OczekujOknaGotowego(Kontrolka::Button4);
}

// A measure that fails for the masks that begin with "11", as a worker out of memory would.
double BrakPamieciDla11(int32_t liczba, const double* a, const double* b, const MaskaAtrybutow& maska) {
  if (maska.starts_with("11")) throw std::bad_alloc();
  return OdlegloscKartezjanska(liczba, a, b, maska);
}

// A worker's failure that is not an evaluation's is not swallowed: once every worker has ended it
// leaves the handler, as any error would, with the window given back and no result claimed; the other
// workers' lines are in the log.
TEST_F(Kombinacje, AWorkersFailureOtherThanAnOverflowLeavesTheHandlerOnceAllHaveEnded) {
  for (auto [klik, przycisk] : {std::pair{&TLogikaOkna::Button4Click, Kontrolka::Button4},
                                std::pair{&TLogikaOkna::Button5Click, Kontrolka::Button5}}) {
    Wczytaj(DwieCzesci(4), 2);
    okno.WyczyscLog();
    logika->Odleglosc = BrakPamieciDla11;
    EXPECT_THROW((logika.get()->*klik)(), std::bad_alloc);
    for (const std::string& linia : okno.LinieLogu()) EXPECT_NE(linia, "Optymalne:");
    EXPECT_FALSE(LinieWatkow().empty());
    for (const std::string& maska : MaskiWatkow()) EXPECT_FALSE(maska.starts_with("11")) << maska;
    EXPECT_EQ(logika->WykonywaneKomendy, 0);
    OczekujOknaGotowego(przycisk);
  }
}

// Workers told to stop before they start evaluate nothing and leave their slots reset: the result
// is accuracy 0 with K 1 and no mask, even for the every-K search.
TEST_F(Kombinacje, WorkersStoppedBeforeTheirFirstCombinationEvaluateNothing) {
  Wczytaj(DwieCzesci(4), 2);
  logika->UruchomWatek = [](TWatekKombinacji& watek) {
    watek.Terminate();
    watek.Resume();
  };
  logika->Button5Click();
  EXPECT_TRUE(LinieWatkow().empty());
  EXPECT_EQ(PozycjePaska(), std::vector<int>{0});  // the coordinator's start alone
  EXPECT_EQ(Wynik(), "Atrybuty=   K=1   Total accuracy=0.0000");
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(logika->SesjaKombinacji->NajlepszeK[i], 1) << i;
    EXPECT_EQ(logika->SesjaKombinacji->NajlepszeAtrybuty[i], "") << i;
  }
  OczekujOknaGotowego(Kontrolka::Button5);
}

}  // namespace
