#include "Walidacja.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "BladWykonania.h"
#include "FrontEndBezEkranu.h"
#include "Klasyfikator.h"
#include "MagazynTestowy.h"
#include "MaskiKombinacji.h"
#include "Odleglosci.h"
#include "PrzeszukanieWalidacji.h"
#include "SposobCzytania.h"
#include "ZbioryLosowe.h"

namespace {

// Fold f as its own pair of files would load: the other folds as the training set, f as the test set,
// both in the training file's order.
std::unique_ptr<TMagazynDanych> MagazynCzesci(const TMagazynDanych& dane, const TCzesci& czesci, int32_t f) {
  auto wynik = std::make_unique<TMagazynDanych>(dane);
  wynik->LiczbaObiektow = wynik->LiczbaTestowych = 0;
  for (int32_t j = 1; j <= dane.LiczbaObiektow; ++j) {
    const bool testowy = czesci.czesc[static_cast<std::size_t>(j - 1)] == f;
    int32_t& liczba = testowy ? wynik->LiczbaTestowych : wynik->LiczbaObiektow;
    ++liczba;
    const auto wiersz = dane.Treningowe[j];
    std::copy(wiersz.begin(), wiersz.end(), (testowy ? wynik->Testowe : wynik->Treningowe)[liczba].begin());
    (testowy ? wynik->KlasyTestowe : wynik->KlasyTreningowe)[liczba] = dane.KlasyTreningowe[j];
  }
  return wynik;
}

// The plain evaluator on every fold's own store: the classification of every training object, or
// nothing where a fold raises the overflow.
struct TCzesciOsobno {
  TCzesciOsobno(const TMagazynDanych& dane, const TCzesci& podzial) : czesci(podzial) {
    for (int32_t f = 0; f < czesci.liczba; ++f) magazyny.push_back(MagazynCzesci(dane, czesci, f));
  }
  std::optional<std::vector<TKlasyfikacjaObiektu>> Klasyfikuj(TFunkcjaOdleglosci odleglosc, int32_t K,
                                                              const MaskaAtrybutow& maska) const {
    std::vector<TKlasyfikacjaObiektu> wynik(czesci.czesc.size());
    FrontEndBezEkranu cisza;
    for (int32_t f = 0; f < czesci.liczba; ++f) {
      std::vector<TKlasyfikacjaObiektu> obiekty;
      try {
        ::Klasyfikuj(*magazyny[static_cast<std::size_t>(f)], odleglosc, K, maska, true, cisza, &obiekty);
      } catch (const BladWykonania&) {
        return std::nullopt;
      }
      std::size_t i = 0;
      for (std::size_t j = 0; j < wynik.size(); ++j)
        if (czesci.czesc[j] == f) wynik[j] = obiekty[i++];
    }
    return wynik;
  }
  const TCzesci& czesci;
  std::vector<std::unique_ptr<TMagazynDanych>> magazyny;
};

// The pooled accuracy of the classifications: right answers over all objects.
double Lacznie(const std::vector<TKlasyfikacjaObiektu>& obiekty, int32_t liczbaKlas) {
  int32_t trafienia = 0;
  for (const TKlasyfikacjaObiektu& o : obiekty) trafienia += Trafiona(o.przewidziana, o.poprawna, liczbaKlas);
  return obiekty.empty() ? 0 : static_cast<double>(trafienia) / static_cast<double>(obiekty.size());
}

struct PrzypadekWalidacji {
  const char* nazwa;
  uint64_t ziarno;
  Rodzaj rodzaj;
  int32_t atrybuty, klasy, obiekty;
  std::optional<int32_t> liczbaCzesci;  // nothing for leave-one-out
};

const PrzypadekWalidacji Przypadki[] = {
    {"remisy, 2 czesci", 1, Rodzaj::Dziesietne, 3, 2, 40, 2},
    {"remisy, 5 czesci", 2, Rodzaj::Dziesietne, 2, 3, 60, 5},
    {"calkowite, 10 czesci", 3, Rodzaj::Calkowite, 3, 3, 90, 10},
    {"dowolne, 5 czesci", 4, Rodzaj::Dowolne, 4, 2, 50, 5},
    {"calkowite, po jednym", 5, Rodzaj::Calkowite, 2, 3, 30, std::nullopt},
    {"nadmiar, 2 czesci", 6, Rodzaj::Nadmiar, 2, 2, 30, 2},
    {"nadmiar, po jednym", 7, Rodzaj::Nadmiar, 2, 2, 24, std::nullopt},
    // Past the folds that go one store each: the blocks pass over a fold's own objects themselves.
    {"remisy, po jednym", 8, Rodzaj::Dziesietne, 5, 3, 36, std::nullopt},
    {"podnormalne, po jednym", 9, Rodzaj::Podnormalne, 4, 2, 30, std::nullopt},
    {"krawedz, 3 czesci", 10, Rodzaj::Krawedz, 3, 2, 60, 3},
    // Over 64 per class outside a fold: ordered by buckets.
    {"remisy, duze klasy, 3 czesci", 11, Rodzaj::Dziesietne, 3, 2, 240, 3},
    {"dowolne, duze klasy, 4 czesci", 12, Rodzaj::Dowolne, 3, 2, 240, 4},
};

TCzesci Czesci(const TMagazynDanych& dane, const PrzypadekWalidacji& p) {
  return p.liczbaCzesci ? CzesciWarstwowe(dane, *p.liczbaCzesci, static_cast<uint32_t>(p.ziarno))
                        : CzesciPoJednym(dane);
}

}  // namespace

TEST(Walidacja, EveryFoldIsClassifiedAsThePlainEvaluatorClassifiesItsOwnFiles) {
  for (const PrzypadekWalidacji& p : Przypadki)
    for (const auto& [miara, odleglosc] :
         {std::pair{TMiara::Kartezjanska, &OdlegloscKartezjanska}, std::pair{TMiara::Miejska, &OdlegloscMiejska}})
      for (const TCzytanie czytanie : Czytania) {
        // In place, the folds that go one store each take the one layout's way too.
        const TSposobCzytania sposob(czytanie);
        const auto dane = ZbiorLosowy(p.ziarno, p.rodzaj, p.atrybuty, p.klasy, p.obiekty, 0);
        const TCzesci czesci = Czesci(*dane, p);
        const TCzesciOsobno osobno(*dane, czesci);
        const TWalidacja walidacja(*dane, miara, czesci);
        const int32_t kMax = NajwiekszeKCzesci(*dane, czesci);
        for (const MaskaAtrybutow& maska :
             {std::string(p.atrybuty, '1'), std::string("10") + std::string(p.atrybuty - 2, '1')}) {
          SCOPED_TRACE(std::string(p.nazwa) + ", mask " + maska + ", measure " +
                       std::to_string(static_cast<int>(miara)) + ", " + Opis(czytanie));
          std::vector<std::optional<std::vector<TKlasyfikacjaObiektu>>> oczekiwane;
          for (int32_t K = 1; K <= kMax; ++K) oczekiwane.push_back(osobno.Klasyfikuj(odleglosc, K, maska));
          for (int32_t K = 1; K <= kMax; ++K) {
            const auto& spodziewane = oczekiwane[static_cast<std::size_t>(K - 1)];
            if (!spodziewane) {
              EXPECT_THROW(walidacja.Klasyfikuj(K, maska, 3), BladWykonania) << "K " << K;
              continue;
            }
            EXPECT_EQ(walidacja.Klasyfikuj(K, maska, 3), *spodziewane) << "K " << K;
          }
          // Every K at once and blocks of masks: the pooled accuracy the folds' own evaluations give.
          const TDokladnosciWszystkichK wszystkie = walidacja.WszystkieK(maska, kMax, 2);
          for (int32_t K = 1; K <= kMax; ++K) {
            const auto& spodziewane = oczekiwane[static_cast<std::size_t>(K - 1)];
            EXPECT_EQ(wszystkie.Bledne(K), !spodziewane) << "K " << K;
            if (spodziewane && !wszystkie.Bledne(K)) {
              EXPECT_EQ(wszystkie.Dokladnosc(K), Lacznie(*spodziewane, dane->LiczbaKlas)) << "K " << K;
            }
          }
        }
        // The fixed-K search's blocks: every mask of a worker against each mask's folds on their own.
        for (const int32_t K : {1, std::min(2, kMax), std::min(5, kMax)}) {
          const auto bloki = walidacja.BlokiMasek(K, "1");
          const std::optional<TWynikiBloku> blok = bloki->Policz(0, bloki->BityBloku(), [](double) { return true; });
          ASSERT_TRUE(blok);
          for (int64_t c = blok->od; c < blok->koniec; ++c) {
            const MaskaAtrybutow maska = "1" + MaskaNumeru(static_cast<uint64_t>(c), p.atrybuty - 1);
            const auto spodziewane = osobno.Klasyfikuj(odleglosc, K, maska);
            SCOPED_TRACE(std::string(p.nazwa) + ", block mask " + maska + ", K " + std::to_string(K));
            ASSERT_EQ(blok->Bledna(c), !spodziewane);
            if (spodziewane) {
              EXPECT_EQ(blok->Dokladnosc(c), Lacznie(*spodziewane, dane->LiczbaKlas));
            }
          }
        }
      }
}

TEST(Walidacja, StratifiedFoldsHoldEveryClassAndDifferInSizeByOneAtMost) {
  const auto dane = ZbiorLosowy(11, Rodzaj::Calkowite, 2, 3, 47, 0);
  const TCzesci czesci = CzesciWarstwowe(*dane, 4, 9);
  EXPECT_EQ(czesci, CzesciWarstwowe(*dane, 4, 9));
  EXPECT_NE(czesci.czesc, CzesciWarstwowe(*dane, 4, 10).czesc);
  const std::vector<int32_t> rozmiary = czesci.Rozmiary();
  EXPECT_LE(*std::max_element(rozmiary.begin(), rozmiary.end()) - *std::min_element(rozmiary.begin(), rozmiary.end()),
            1);
  for (int32_t f = 0; f < 4; ++f) {
    const auto magazyn = MagazynCzesci(*dane, czesci, f);
    std::set<int32_t> klasyTestowe, klasyTreningowe;
    for (int32_t s = 1; s <= magazyn->LiczbaTestowych; ++s) klasyTestowe.insert(magazyn->KlasyTestowe[s]);
    for (int32_t j = 1; j <= magazyn->LiczbaObiektow; ++j) klasyTreningowe.insert(magazyn->KlasyTreningowe[j]);
    EXPECT_EQ(klasyTestowe.size(), 4u) << "fold " << f;  // the labels run one past the 3 classes
    EXPECT_EQ(klasyTreningowe, klasyTestowe);
  }
}

TEST(Walidacja, FoldCountsOutsideTheClassesAreRefusedNamingTheCause) {
  const auto dane = ZbiorLosowy(12, Rodzaj::Calkowite, 2, 2, 20, 0);
  const int32_t najmniejsza = dane->Najmniejsza;
  EXPECT_NO_THROW(CzesciWarstwowe(*dane, najmniejsza, 1));
  const auto tekst = [&](int32_t n) {
    try {
      CzesciWarstwowe(*dane, n, 1);
    } catch (const std::invalid_argument& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  EXPECT_NE(tekst(najmniejsza + 1).find("more than the smallest class"), std::string::npos) << tekst(najmniejsza + 1);
  EXPECT_NE(tekst(1).find("at least 2 folds"), std::string::npos) << tekst(1);
  // Leave-one-out would leave a lone object's class out of its fold's training part.
  const auto samotny = ZbudujMagazyn(1, {{{0}, 1}, {{1}, 1}, {{2}, 2}}, {});
  EXPECT_THROW(CzesciPoJednym(*samotny), std::invalid_argument);
  EXPECT_EQ(CzesciPoJednym(*dane).czesc.size(), static_cast<std::size_t>(dane->LiczbaObiektow));
}

TEST(Walidacja, AStopInAFixedKSearchKeepsTheFirstMaskOfTheBlockUnderWayAsTheHoldOutSearchDoes) {
  // The stop comes with the first progress hand-off, inside the first block: of that block the mask
  // under way, its first, counts, with the accuracy the folds give it; none after it. Few folds (one
  // store per fold) and leave-one-out (one layout for all).
  const auto dane = ZbiorLosowy(13, Rodzaj::Dziesietne, 8, 2, 60, 0);
  for (const TCzesci& czesci : {CzesciWarstwowe(*dane, 5, 1), CzesciPoJednym(*dane)}) {
    SCOPED_TRACE(std::to_string(czesci.liczba) + " folds");
    const TWalidacja walidacja(*dane, TMiara::Kartezjanska, czesci);
    ASSERT_GT(walidacja.BlokiMasek(3, "")->BityBloku(), 0);  // a block of more than one mask
    FrontEndBezEkranu okno;
    std::atomic<bool> stop{false};
    std::vector<TOcenionaKombinacja> oceny;
    TSluchaczWalidacji sluchacz;
    sluchacz.poOcenie = [&](const TOcenionaKombinacja& ocena, const MaskaAtrybutow&) { oceny.push_back(ocena); };
    sluchacz.postep = [&](int64_t zrobione, int64_t razem) {
      EXPECT_LT(zrobione, razem);
      stop = true;
    };
    const TWynikWalidacjiKombinacji wynik =
        PrzeszukajZWalidacja(walidacja, {false, 3, 3, 0}, 8, 10, okno, stop, sluchacz);
    EXPECT_TRUE(wynik.zatrzymany);
    EXPECT_EQ(wynik.najlepsze.Ocenione(), 1);
    ASSERT_EQ(oceny.size(), 1u);
    EXPECT_EQ(oceny[0].kombinacja, 0);
    EXPECT_EQ(oceny[0].dokladnosc, walidacja.Ocen(3, MaskaKombinacji(0, 0, 8, 0), 1).Dokladnosc());
  }
}
