// What the runs leave for the front ends beside their log lines: the best masks of a search, every K
// of a sweep, and a single run's classes and confusion matrix.
#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "FrontEndNagrywajacy.h"
#include "KatalogTestowy.h"
#include "MagazynTestowy.h"
#include "NajlepszeKombinacje.h"
#include "Odleglosci.h"
#include "TLogikaOkna.h"
#include "WynikiPrzebiegow.h"
#include "ZbioryLosowe.h"

namespace {

using Oceny = std::vector<TOcenionaKombinacja>;

TEST(NajlepszeKombinacje, BestFirstTiesInTheOrderTheSearchMeetsThemAndAllTiedWithTheLast) {
  // Two workers (one bit), three attributes: worker w's combination c is the mask w + 2c.
  const struct {
    const char* opis;
    int32_t liczbaK;  // evaluations of a whole mask
    std::size_t ile;
    Oceny dodane;  // in each worker's order; workers interleaved
    Oceny oczekiwane;
    int64_t ocenione;
  } przypadki[] = {
      {"ties: the lower worker, then the earlier combination",
       1,
       3,
       {{1, 0, 5, 0.5}, {0, 0, 5, 0.25}, {0, 1, 5, 0.5}, {1, 1, 5, 0.75}, {0, 2, 5, 0.5}},
       {{1, 1, 5, 0.75}, {0, 1, 5, 0.5}, {0, 2, 5, 0.5}, {1, 0, 5, 0.5}},
       5},
      {"a better one pushes out the group no longer needed",
       1,
       2,
       {{0, 0, 5, 0.5}, {0, 1, 5, 0.5}, {0, 2, 5, 0.5}, {1, 0, 5, 0.9}, {1, 1, 5, 0.8}},
       {{1, 0, 5, 0.9}, {1, 1, 5, 0.8}},
       5},
      {"every K of a mask: its first best K alone",
       2,
       10,
       {{0, 0, 1, 0.5}, {0, 0, 2, 0.75}, {1, 0, 1, 0.25}, {1, 0, 2, 0.0}, {0, 1, 1, 0.1}, {0, 1, 2, 0.1}},
       {{0, 0, 2, 0.75}, {1, 0, 1, 0.25}, {0, 1, 1, 0.1}},
       3},
      // A stop after the first Ks of a worker's last mask; or of a mask that a later chunk follows.
      {"a mask short of its Ks counts nowhere",
       3,
       10,
       {{0, 0, 1, 0.5},
        {0, 0, 2, 0.5},
        {1, 0, 1, 0.8},
        {0, 0, 3, 0.25},
        {1, 0, 2, 0.7},
        {0, 1, 1, 0.9},
        {1, 2, 1, 0.1},
        {1, 2, 2, 0.2},
        {1, 2, 3, 0.3},
        {1, 3, 1, 1.0}},
       {{0, 0, 1, 0.5}, {1, 2, 3, 0.3}},
       2},
      {"none kept", 1, 0, {{0, 0, 1, 0.5}}, {}, 1},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    TNajlepszeKombinacje najlepsze(1, 3, p.liczbaK, p.ile);
    for (const TOcenionaKombinacja& ocena : p.dodane) najlepsze.Dodaj(ocena);
    najlepsze.Zakoncz();
    EXPECT_EQ(najlepsze.Lista(), p.oczekiwane);
    EXPECT_EQ(najlepsze.Ocenione(), p.ocenione);
    EXPECT_TRUE(najlepsze.Pelna());
  }
}

TEST(NajlepszeKombinacje, MasksCountsAndTheBestOfEachSize) {
  TNajlepszeKombinacje najlepsze(1, 3, 1, 1, 2);
  // Masks "100" (worker 1, c 0), "010" (0, 1), "110" (1, 1), "001" (0, 2), "111" (1, 3).
  for (const TOcenionaKombinacja& ocena :
       Oceny{{1, 0, 1, 0.5}, {0, 1, 1, 0.5}, {1, 1, 1, 0.5}, {0, 2, 1, 0.5}, {1, 3, 1, 0.25}})
    najlepsze.Dodaj(ocena);
  najlepsze.Zakoncz();
  EXPECT_EQ(najlepsze.Ocenione(), 5);
  EXPECT_EQ(najlepsze.Maska({1, 1, 1, 0}), "110");
  EXPECT_EQ(najlepsze.Maska({0, 2, 1, 0}), "001");
  // One kept and two ties at most: the tie the search meets last is left out, and that is said.
  EXPECT_EQ(najlepsze.Lista(), (Oceny{{0, 1, 1, 0.5}, {0, 2, 1, 0.5}, {1, 0, 1, 0.5}}));
  EXPECT_FALSE(najlepsze.Pelna());
  const auto& wedlugLiczby = najlepsze.NajlepszeWedlugLiczby();
  ASSERT_EQ(wedlugLiczby.size(), 4u);
  EXPECT_FALSE(wedlugLiczby[0]);
  EXPECT_EQ(wedlugLiczby[1], (TOcenionaKombinacja{0, 1, 1, 0.5}));  // "010" before "100" and "001"
  EXPECT_EQ(wedlugLiczby[2], (TOcenionaKombinacja{1, 1, 1, 0.5}));
  EXPECT_EQ(wedlugLiczby[3], (TOcenionaKombinacja{1, 3, 1, 0.25}));
}

// The worked two-class example: objects 1 and 2 right, object 3 (class 1) given class 2; with a test
// label outside the classes, a last row counts it.
TEST(WynikPojedynczego, ClassesAndConfusionMatrixOfTheWorkedExample) {
  TWynikPojedynczego wynik{"11", 2, 2, 2.0 / 3, {{1, 1, 3}, {2, 2, 3}, {1, 2, 21}}};
  const std::vector<TWynikKlasy> klasy = WynikiKlas(wynik);
  ASSERT_EQ(klasy.size(), 2u);
  EXPECT_EQ(klasy[0].obiekty, 2);
  EXPECT_EQ(klasy[0].poprawne, 1);
  EXPECT_EQ(klasy[0].dokladnosc, 0.5);
  EXPECT_EQ(klasy[1].obiekty, 1);
  EXPECT_EQ(klasy[1].dokladnosc, 1.0);
  EXPECT_EQ(MacierzPomylek(wynik), (std::vector<std::vector<int32_t>>{{1, 1}, {0, 1}}));
  wynik.obiekty.push_back({0, 1, 4});
  wynik.obiekty.push_back({7, 2, 4});
  EXPECT_EQ(MacierzPomylek(wynik), (std::vector<std::vector<int32_t>>{{1, 1}, {0, 1}, {1, 1}}));
  EXPECT_EQ(WynikiKlas(wynik)[0].obiekty, 2);
}

struct Wyniki : testing::Test {
  FrontEndNagrywajacy okno;
  std::unique_ptr<TLogikaOkna> logika = std::make_unique<TLogikaOkna>(okno);

  void Wczytaj(const TMagazynDanych& dane, int32_t bity) {
    logika->Dane = dane;
    logika->Odleglosc = OdlegloscKartezjanska;
    logika->UstawWatki(bity);
    okno.UstawTekst(Kontrolka::eK, "2");
    okno.WyczyscAtrybuty();
    for (int32_t i = 0; i < dane.LiczbaAtrybutow; ++i) {
      okno.DodajAtrybut("Atrybut " + std::to_string(i + 1));
      okno.UstawZaznaczenieAtrybutu(i, true);
    }
  }
  // "Atrybuty=<mask>   K=<K>   Total accuracy=<accuracy>", the result line.
  std::string LiniaWyniku() const { return okno.LinieLogu()[okno.LinieLogu().size() - 3]; }
};

// The first of the best masks is always the result line's, whatever the threads and with many ties.
TEST_F(Wyniki, TheFirstOfTheBestMasksIsTheResultLine) {
  for (const uint64_t ziarno : {1, 2, 3}) {
    const auto dane = ZbiorLosowy(ziarno, Rodzaj::Dziesietne, 6, 2, 12, 6);
    for (const int32_t bity : {0, 1, 3}) {
      for (auto klik : {&TLogikaOkna::Button4Click, &TLogikaOkna::Button5Click}) {
        SCOPED_TRACE("ziarno " + std::to_string(ziarno) + " bity " + std::to_string(bity));
        Wczytaj(*dane, bity);
        std::vector<TOcenionaKombinacja> ocenione;
        logika->PoOcenieKombinacji = [&](const TOcenionaKombinacja& ocena, const MaskaAtrybutow&) {
          ocenione.push_back(ocena);
        };
        (logika.get()->*klik)();
        const auto& pozostawiony = logika->Wyniki.Przeszukanie(klik == &TLogikaOkna::Button5Click);
        ASSERT_TRUE(pozostawiony);
        const TWynikPrzeszukania& wynik = *pozostawiony;
        EXPECT_EQ(wynik.ocenione, 64);
        EXPECT_EQ(wynik.planowane, 64);
        EXPECT_FALSE(wynik.zatrzymany);
        const Oceny lista = wynik.najlepsze.Lista();
        ASSERT_GE(lista.size(), 10u);
        const std::string linia =
            "Atrybuty=" + wynik.najlepsze.Maska(lista[0]) + "   K=" + std::to_string(lista[0].K) + "   Total accuracy=";
        EXPECT_TRUE(LiniaWyniku().starts_with(linia)) << LiniaWyniku() << " | " << linia;
        EXPECT_EQ(wynik.maska, wynik.najlepsze.Maska(lista[0]));
        EXPECT_EQ(wynik.najlepsza, lista[0].dokladnosc);
        // Every evaluation passed by, one per mask and K.
        EXPECT_EQ(ocenione.size(), klik == &TLogikaOkna::Button4Click ? 64u : 64u * dane->Najmniejsza);
      }
    }
  }
}

TEST_F(Wyniki, TheSweepKeepsEveryKAndTheSingleRunEveryObject) {
  const auto dane = ZbiorLosowy(4, Rodzaj::Calkowite, 3, 3, 15, 9);
  Wczytaj(*dane, 1);
  logika->Button3Click();
  ASSERT_TRUE(logika->Wyniki.przeglad);
  const TWynikPrzegladu& przeglad = *logika->Wyniki.przeglad;
  EXPECT_EQ(przeglad.dokladnosci.size(), static_cast<std::size_t>(dane->Najmniejsza));
  EXPECT_EQ(przeglad.planowane, dane->Najmniejsza);
  EXPECT_EQ(przeglad.dokladnosci[przeglad.najlepszeK - 1], przeglad.najlepsza);
  EXPECT_EQ(*std::max_element(przeglad.dokladnosci.begin(), przeglad.dokladnosci.end()), przeglad.najlepsza);

  logika->Button2Click();
  ASSERT_TRUE(logika->Wyniki.pojedynczy);
  const TWynikPojedynczego& pojedynczy = *logika->Wyniki.pojedynczy;
  ASSERT_EQ(pojedynczy.obiekty.size(), 9u);
  int32_t poprawne = 0;
  for (int32_t s = 0; s < 9; ++s) {
    EXPECT_EQ(pojedynczy.obiekty[s].poprawna, dane->KlasyTestowe[s + 1]);
    poprawne += pojedynczy.obiekty[s].poprawna == pojedynczy.obiekty[s].przewidziana;
  }
  EXPECT_EQ(pojedynczy.dokladnosc, poprawne / 9.0);
  EXPECT_EQ(pojedynczy.K, 2);
  // Each result keeps the number it was left at: a view tells from it which kind is new.
  EXPECT_EQ(logika->Wyniki.numer, 2);
  EXPECT_EQ(przeglad.numer, 1);
  EXPECT_EQ(pojedynczy.numer, 2);
  logika->Button4Click();
  ASSERT_TRUE(logika->Wyniki.przeszukanieK);
  EXPECT_EQ(logika->Wyniki.przeszukanieK->numer, 3);
  EXPECT_EQ(logika->Wyniki.przeglad->numer, 1);
  EXPECT_EQ(logika->Wyniki.numer, 3);
  // The every-K search keeps a result of its own beside the fixed-K one's.
  EXPECT_FALSE(logika->Wyniki.przeszukanieWszystkichK);
  logika->Button5Click();
  ASSERT_TRUE(logika->Wyniki.przeszukanieWszystkichK);
  EXPECT_TRUE(logika->Wyniki.przeszukanieWszystkichK->wszystkieK);
  EXPECT_EQ(logika->Wyniki.przeszukanieWszystkichK->numer, 4);
  ASSERT_TRUE(logika->Wyniki.przeszukanieK);
  EXPECT_FALSE(logika->Wyniki.przeszukanieK->wszystkieK);
  EXPECT_EQ(logika->Wyniki.przeszukanieK->numer, 3);
}

// Each result names what it ran on: the files of the last completed load (not what the edits name
// since), the measure picked, the thread setting and the test objects.
TEST_F(Wyniki, EveryResultNamesTheFilesTheMeasureAndTheThreads) {
  KatalogTestowy katalog;
  const std::string treningowy = katalog.Zapisz("a.tab", "0 1\n1 1\n5 2\n6 2\n");
  const std::string testowy = katalog.Zapisz("b.tab", "0 1\n5 2\n6 2\n");
  okno.UstawTekst(Kontrolka::eBazaWiedzy, treningowy);
  okno.UstawTekst(Kontrolka::eBazaTestowa, testowy);
  logika->Button1Click();
  ASSERT_EQ(logika->Dane.LiczbaTestowych, 3);
  okno.UstawTekst(Kontrolka::eBazaWiedzy, "inny.tab");
  okno.UstawIndeksOdleglosci(1);
  logika->cbOdleglosciChange();
  logika->UstawWatki(2);
  okno.UstawTekst(Kontrolka::eK, "1");
  const TUstawieniaPrzebiegu oczekiwane{treningowy, testowy, "Miejska", 4, 3};
  const auto takie = [&](const TUstawieniaPrzebiegu& u) {
    return std::tie(u.plikTreningowy, u.plikTestowy, u.odleglosc, u.watki, u.obiektyTestowe) ==
           std::tie(oczekiwane.plikTreningowy, oczekiwane.plikTestowy, oczekiwane.odleglosc, oczekiwane.watki,
                    oczekiwane.obiektyTestowe);
  };
  logika->Button2Click();
  logika->Button3Click();
  logika->Button4Click();
  logika->Button5Click();
  ASSERT_TRUE(logika->Wyniki.pojedynczy && logika->Wyniki.przeglad && logika->Wyniki.przeszukanieK &&
              logika->Wyniki.przeszukanieWszystkichK);
  EXPECT_TRUE(takie(logika->Wyniki.pojedynczy->ustawienia));
  EXPECT_TRUE(takie(logika->Wyniki.przeglad->ustawienia));
  EXPECT_TRUE(takie(logika->Wyniki.przeszukanieK->ustawienia));
  EXPECT_TRUE(takie(logika->Wyniki.przeszukanieWszystkichK->ustawienia));
}

// An accuracy's interval is Wilson's of the right answers it stands for.
TEST(PrzedzialDokladnosci, IsWilsonsIntervalOfTheRightAnswers) {
  for (const auto& [poprawne, obiekty] : {std::pair{0, 7}, {3, 7}, {7, 7}, {41, 59}, {998, 999}}) {
    const TPrzedzial oczekiwany = PrzedzialWilsona(poprawne, obiekty);
    const TPrzedzial przedzial = PrzedzialDokladnosci(static_cast<double>(poprawne) / obiekty, obiekty);
    EXPECT_EQ(przedzial.dolna, oczekiwany.dolna) << poprawne << "/" << obiekty;
    EXPECT_EQ(przedzial.gorna, oczekiwany.gorna) << poprawne << "/" << obiekty;
  }
}

}  // namespace
