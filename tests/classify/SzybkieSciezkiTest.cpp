// The fast paths against the plain evaluator, which is the reference: sum for sum, line for line,
// result for result and overflow for overflow, on data made to tie, to round and to overflow.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <latch>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Arytmetyka.h"
#include "BlokiMasek.h"
#include "FrontEndNagrywajacy.h"
#include "Klasyfikator.h"
#include "MagazynTestowy.h"
#include "Odleglosci.h"
#include "PrzedzialyKlasy.h"
#include "PrzyblizeniaOdleglosci.h"
#include "SiecSortujaca.h"
#include "SortowanieKubelkowe.h"
#include "SposobCzytania.h"
#include "SzybkiKlasyfikator.h"
#include "WszystkieK.h"
#include "WyborSasiadow.h"
#include "ZbioryLosowe.h"

namespace {

// The plain evaluator's list of one class, K = k: the sum it ends with, or nothing where it raises.
std::optional<double> SumaListy(const std::vector<double>& odleglosci, int32_t k) {
  std::vector<double> lista;
  double suma = 0;
  try {
    for (const double d : odleglosci) {
      if (static_cast<int32_t>(lista.size()) < k) {
        lista.push_back(d);
        suma = SumaPoDopisaniu(suma, d);
        continue;
      }
      std::size_t m = 0;
      for (std::size_t i = 1; i < lista.size(); ++i)
        if (lista[i] > lista[m]) m = i;
      if (d < lista[m]) {
        suma = SumaPoZamianie(suma, d, lista[m]);
        lista[m] = d;
      }
    }
  } catch (const BladWykonania&) {
    return std::nullopt;
  }
  return suma;
}

void OczekujSumy(const std::optional<double>& oczekiwana, double suma) {
  if (oczekiwana)
    EXPECT_EQ(suma, *oczekiwana);
  else
    EXPECT_FALSE(std::isfinite(suma));
}

TEST(SzybkieSciezki, ClassSumsOfEveryKEqualThePlainListsSumForSum) {
  const Rodzaj rodzaje[] = {Rodzaj::Dziesietne, Rodzaj::Calkowite, Rodzaj::Dowolne, Rodzaj::Nadmiar};
  Losowanie los(7);
  for (const Rodzaj rodzaj : rodzaje) {
    for (int proba = 0; proba < 40; ++proba) {
      const int32_t liczba = los.Calkowita(0, 70);
      std::vector<double> odleglosci;
      for (int32_t t = 0; t < liczba; ++t) odleglosci.push_back(std::fabs(los.Wartosc(rodzaj)));
      // K up to a few past the class size: those lists never fill.
      const int32_t kMax = los.Calkowita(1, liczba + 3);
      SCOPED_TRACE(Opis(rodzaj) + " liczba=" + std::to_string(liczba) + " kMax=" + std::to_string(kMax));

      std::vector<double> sumy(kMax), posortowane(kMax), kopiec(kMax), zamiany(2 * liczba);
      SumyWszystkichK(odleglosci.data(), liczba, kMax, sumy.data(), posortowane.data());
      for (int32_t K = 1; K <= kMax; ++K) {
        SCOPED_TRACE("K=" + std::to_string(K));
        const std::optional<double> oczekiwana = SumaListy(odleglosci, K);
        OczekujSumy(oczekiwana, sumy[K - 1]);
        OczekujSumy(oczekiwana, SumaKNajblizszych(odleglosci.data(), liczba, K, kopiec.data(), zamiany.data()));
      }
    }
  }
}

// Estimates as far from the exact distances as their radius lets them be, all below, all above or
// either way: every K's interval from them holds the sum the plain list ends with, and the fill they
// bound is no less than the exact one. Many attributes make the radius larger than the room the sums'
// own bounds leave, so bounds not widened for the estimates miss the sum.
TEST(SzybkieSciezki, BoundsFromEstimatesAtTheEdgeOfTheirRadiusHoldThePlainListsSum) {
  Losowanie los(17);
  int przyblizone = 0;
  for (const int32_t atrybuty : {1, 13, 4000}) {
    for (int proba = 0; proba < 300; ++proba) {
      const int32_t liczba = los.Calkowita(1, 40);
      const int32_t kMax = los.Calkowita(1, liczba + 2);
      const int32_t znaki = los.Calkowita(0, 2);  // -1 below, +1 above, 0 either way
      std::vector<double> dokladne, oszacowane;
      for (int32_t t = 0; t < liczba; ++t) {
        const double d = std::fabs(los.Wartosc(proba % 2 ? Rodzaj::Dowolne : Rodzaj::Dziesietne));
        const int32_t znak = znaki == 2 ? 2 * los.Calkowita(0, 1) - 1 : 2 * znaki - 1;
        const double e = std::max(0.0, d + znak * 0.9 * PromienPrzyblizenia(atrybuty, d));
        ASSERT_LE(std::fabs(e - d), PromienPrzyblizenia(atrybuty, e));
        dokladne.push_back(d);
        oszacowane.push_back(e);
        przyblizone += e != d;
      }
      SCOPED_TRACE(std::to_string(atrybuty) + " attributes, liczba=" + std::to_string(liczba) +
                   " kMax=" + std::to_string(kMax) + " znaki=" + std::to_string(znaki));
      std::vector<double> sumy(kMax), bufor(kMax + liczba), dolne(kMax), gorne(kMax);
      SumyWszystkichK(dokladne.data(), liczba, kMax, sumy.data(), bufor.data());
      std::vector<double> posortowane = oszacowane;
      std::sort(posortowane.begin(), posortowane.end());
      const double wypelnienie =
          PrzedzialyKlasy(oszacowane.data(), posortowane.data(), liczba, kMax, atrybuty, dolne.data(), gorne.data());
      double dokladneWypelnienie = 0;
      for (int32_t t = 0; t < std::min(kMax, liczba); ++t) dokladneWypelnienie += dokladne[t];
      EXPECT_GE(wypelnienie, dokladneWypelnienie);
      for (int32_t K = 1; K <= kMax; ++K) {
        EXPECT_LE(dolne[K - 1], sumy[K - 1]) << "K=" << K;
        EXPECT_GE(gorne[K - 1], sumy[K - 1]) << "K=" << K;
      }
    }
  }
  EXPECT_GT(przyblizone, 1000);
}

// The orderings of the every-K pass against a plain sort: the network up to 64 values, the buckets
// above, on spreads that bucket evenly, values that tie in numbers, all equal values, a skewed spread
// (one far value leaves the rest in one bucket, bucketed again) and magnitudes from subnormal to huge;
// each asked for some of the smallest or all of them.
TEST(SzybkieSciezki, OrderingsGiveTheSmallestValuesInIncreasingOrder) {
  Losowanie los(19);
  std::mt19937_64& g = los.generator;
  const std::function<double()> rozklady[] = {
      [&] { return std::uniform_real_distribution<double>(0, 100)(g); },
      [&] { return los.Calkowita(0, 6) / 2.0; },
      [&] { return 3.0; },
      [&] { return los.Calkowita(0, 99) == 0 ? 1e300 : std::uniform_real_distribution<double>(1, 1 + 0x1p-40)(g); },
      [&] { return std::ldexp(std::uniform_real_distribution<double>(0, 1)(g), los.Calkowita(-1074, 1000)); },
  };
  TSortowanieKubelkowe kubelki;
  int32_t sprawdzone = 0;
  for (const int32_t liczba : {1, 2, 8, 9, 16, 17, 33, 50, 64, 65, 100, 500, 770, 2000}) {
    for (std::size_t r = 0; r < std::size(rozklady); ++r) {
      for (int proba = 0; proba < 4; ++proba) {
        std::vector<double> wartosci(static_cast<std::size_t>(liczba));
        for (double& x : wartosci) x = rozklady[r]();
        std::vector<double> oczekiwane = wartosci;
        std::sort(oczekiwane.begin(), oczekiwane.end());
        for (const int32_t ile : {1, liczba / 3 + 1, liczba, liczba + 5}) {
          SCOPED_TRACE("liczba=" + std::to_string(liczba) + " rozklad=" + std::to_string(r) +
                       " ile=" + std::to_string(ile));
          const std::size_t n = static_cast<std::size_t>(std::min(ile, liczba));
          std::vector<double> posortowane(static_cast<std::size_t>(liczba) + 5, -1);
          if (liczba <= NajwiecejWSieci)
            PosortujSiecia(wartosci.data(), liczba, ile, posortowane.data());
          else
            kubelki.Najmniejsze(wartosci.data(), liczba, ile, posortowane.data());
          EXPECT_TRUE(
              std::equal(oczekiwane.begin(), oczekiwane.begin() + static_cast<std::ptrdiff_t>(n), posortowane.begin()));
          // Nothing past the ones asked for.
          EXPECT_TRUE(std::all_of(posortowane.begin() + static_cast<std::ptrdiff_t>(n), posortowane.end(),
                                  [](double x) { return x == -1; }));
          ++sprawdzone;
        }
      }
    }
  }
  EXPECT_EQ(sprawdzone, 14 * 5 * 4 * 4);
}

using Linie = std::vector<std::string>;

// What a verbose call leaves: the accuracy or the overflow's text, and the log.
struct Przebieg {
  std::optional<double> dokladnosc;
  std::string blad;
  Linie log;
  bool operator==(const Przebieg&) const = default;
};

template <class TWywolanie>
Przebieg Wykonaj(bool loguj, const TWywolanie& wywolanie) {
  FrontEndNagrywajacy okno;
  okno.UstawLoguj(loguj);
  Przebieg przebieg;
  try {
    przebieg.dokladnosc = wywolanie(okno);
  } catch (const BladWykonania& blad) {
    przebieg.blad = blad.what();
  }
  przebieg.log = okno.LinieLogu();
  return przebieg;
}

struct Zbior {
  std::string opis;
  std::unique_ptr<TMagazynDanych> dane;
};

std::vector<Zbior> Zbiory() {
  std::vector<Zbior> zbiory;
  const Rodzaj rodzaje[] = {Rodzaj::Dziesietne, Rodzaj::Calkowite, Rodzaj::Dowolne,      Rodzaj::Nadmiar,
                            Rodzaj::Blisko,     Rodzaj::Skrajne,   Rodzaj::PodNadmiarem, Rodzaj::Podnormalne};
  uint64_t ziarno = 100;
  for (const Rodzaj rodzaj : rodzaje) {
    zbiory.push_back({Opis(rodzaj) + " 3 klasy", ZbiorLosowy(++ziarno, rodzaj, 5, 3, 41, 23)});
    zbiory.push_back({Opis(rodzaj) + " 1 klasa", ZbiorLosowy(++ziarno, rodzaj, 3, 1, 9, 17)});
  }
  // The rare shapes: no test objects, no training classes, more classes than the tables hold, a
  // single class asked for more neighbours than a list holds.
  zbiory.push_back({"bez testowych", ZbiorLosowy(1, Rodzaj::Calkowite, 2, 2, 6, 0)});
  zbiory.push_back({"bez klas", ZbudujMagazyn(2, {}, {{{0, 1}, 1}, {{2, 3}, 2}})});
  zbiory.push_back({"22 klasy", ZbiorLosowy(2, Rodzaj::Dziesietne, 2, 22, 50, 12)});
  zbiory.push_back({"600 w klasie", ZbiorLosowy(3, Rodzaj::Dziesietne, 1, 1, 600, 2)});
  return zbiory;
}

std::vector<MaskaAtrybutow> Maski(int32_t atrybuty, Losowanie& los) {
  std::vector<MaskaAtrybutow> maski = {MaskaAtrybutow(atrybuty, '1'), MaskaAtrybutow(atrybuty, '0'),
                                       MaskaAtrybutow(atrybuty > 1 ? atrybuty - 1 : 0, '1')};  // short: '0' after
  for (int i = 0; i < 3; ++i) {
    MaskaAtrybutow maska;
    for (int32_t a = 0; a < atrybuty; ++a) maska += los.Calkowita(0, 1) ? '1' : '0';
    maski.push_back(maska);
  }
  return maski;
}

TEST(SzybkieSciezki, TheSingleRunOnThreadsLogsAndRaisesAsThePlainEvaluator) {
  Losowanie los(11);
  int przepelnione = 0, zakonczone = 0;
  for (const Zbior& zbior : Zbiory()) {
    const TMagazynDanych& dane = *zbior.dane;
    for (const TMiaraOdleglosci& miara : MiaryOdleglosci) {
      for (const MaskaAtrybutow& maska : Maski(dane.LiczbaAtrybutow, los)) {
        for (const int32_t K : {0, 1, 2, 3, dane.Najmniejsza, 600}) {
          for (const bool loguj : {true, false}) {
            std::vector<TKlasyfikacjaObiektu> oczekiwaneObiekty;
            const Przebieg oczekiwany = Wykonaj(loguj, [&](FrontEnd& okno) {
              return Klasyfikuj(dane, miara.funkcja, K, maska, true, okno, &oczekiwaneObiekty);
            });
            (oczekiwany.dokladnosc ? zakonczone : przepelnione)++;
            // One part, parts of several objects, and (seldom: threads cost) more threads than objects.
            const std::vector<int32_t> liczbyWatkow =
                loguj ? std::vector<int32_t>{1, 3} : std::vector<int32_t>{K == 1 ? 16 : 2};
            for (const int32_t w : liczbyWatkow)
              for (const TCzytanie czytanie : Czytania) {
                SCOPED_TRACE(zbior.opis + " " + miara.podpis + " maska=" + maska + " K=" + std::to_string(K) +
                             " loguj=" + std::to_string(loguj) + " watki=" + std::to_string(w) + " " + Opis(czytanie));
                const TSposobCzytania sposob(czytanie);
                std::vector<TKlasyfikacjaObiektu> obiekty;
                EXPECT_EQ(Wykonaj(loguj,
                                  [&](FrontEnd& okno) {
                                    return KlasyfikujSzybko(dane, miara.funkcja, K, maska, true, okno, w, &obiekty);
                                  }),
                          oczekiwany);
                // Every object's class and its sum, where the run completes.
                if (oczekiwany.dokladnosc) {
                  EXPECT_EQ(obiekty, oczekiwaneObiekty);
                }
              }
          }
        }
      }
    }
  }
  // The data reach both ends.
  EXPECT_GT(przepelnione, 0);
  EXPECT_GT(zakonczone, 0);
}

// The single run passes over the training objects whose estimates lie surely above the largest kept
// value of their class's list: on classes of some sixty objects, where most are passed over, with
// distances equal or an ulp apart across objects and classes, rows repeated in other classes and in the
// test set, subnormal to huge values, estimates too large to say anything, and an overflow at a test
// object in the middle, the classes, sums, log lines and overflows stay the plain evaluator's.
TEST(SzybkieSciezki, TheSingleRunFromEstimatesGivesThePlainEvaluatorsSumsAndOverflows) {
  struct Przypadek {
    Rodzaj rodzaj;
    int32_t atrybuty;
    bool nadmiarWSrodku;
    // Training rows that reorder the values of three rows, against test rows of one value repeated:
    // the same terms summed in other orders, distances an ulp or two apart wherever the order rounds.
    bool przestawione = false;
  };
  const Przypadek przypadki[] = {
      {Rodzaj::Blisko, 1, false},        {Rodzaj::Blisko, 6, true},         {Rodzaj::Blisko, 130, false},
      {Rodzaj::Calkowite, 3, false},     {Rodzaj::Calkowite, 130, true},    {Rodzaj::Dziesietne, 13, true},
      {Rodzaj::Skrajne, 1, false},       {Rodzaj::Skrajne, 4, false},       {Rodzaj::Dowolne, 2, true},
      {Rodzaj::Dowolne, 6, false, true}, {Rodzaj::Dowolne, 13, true, true}, {Rodzaj::Dowolne, 130, false, true},
  };
  Losowanie los(17);
  uint64_t ziarno = 300;
  int przepelnione = 0, zakonczone = 0;
  for (const Przypadek& p : przypadki) {
    auto dane = ZbiorLosowy(++ziarno, p.rodzaj, p.atrybuty, 3, 240, 30, PojemnoscBezGranic);
    const auto kopiuj = [&](std::span<const double> z, std::span<double> do_) {
      std::copy(z.begin(), z.end(), do_.begin());
    };
    kopiuj(dane->Treningowe[7], dane->Treningowe[120]);
    kopiuj(dane->Treningowe[7], dane->Treningowe[201]);
    kopiuj(dane->Treningowe[9], dane->Testowe[3]);
    if (p.przestawione) {
      std::vector<std::vector<double>> wzory(3, std::vector<double>(p.atrybuty));
      for (auto& wzor : wzory)
        for (double& x : wzor)
          x = std::ldexp(std::uniform_real_distribution<double>(1, 2)(los.generator), los.Calkowita(-3, 3));
      for (int32_t j = 1; j <= dane->LiczbaObiektow; ++j) {
        std::vector<double> wiersz = wzory[j % 3];
        std::shuffle(wiersz.begin(), wiersz.end(), los.generator);
        kopiuj(wiersz, dane->Treningowe[j]);
      }
      for (int32_t t = 1; t <= dane->LiczbaTestowych; ++t) {
        const double x = std::ldexp(std::uniform_real_distribution<double>(1, 2)(los.generator), los.Calkowita(-3, 3));
        std::fill(dane->Testowe[t].begin(), dane->Testowe[t].end(), x);
      }
    }
    if (p.nadmiarWSrodku)
      for (double& x : dane->Testowe[15]) x = 1.7e308;
    for (const TMiaraOdleglosci& miara : MiaryOdleglosci) {
      const MaskaAtrybutow maski[] = {MaskaAtrybutow(p.atrybuty, '1'), Maski(p.atrybuty, los).back()};
      for (const MaskaAtrybutow& maska : maski) {
        for (const int32_t K : {1, 2, 7, dane->Najmniejsza}) {
          std::vector<TKlasyfikacjaObiektu> oczekiwaneObiekty;
          const Przebieg oczekiwany = Wykonaj(true, [&](FrontEnd& okno) {
            return Klasyfikuj(*dane, miara.funkcja, K, maska, true, okno, &oczekiwaneObiekty);
          });
          (oczekiwany.dokladnosc ? zakonczone : przepelnione)++;
          for (const int32_t w : {1, 3})
            for (const TCzytanie czytanie : Czytania) {
              SCOPED_TRACE(Opis(p.rodzaj) + " atrybuty=" + std::to_string(p.atrybuty) + " " + miara.podpis + " maska=" +
                           maska + " K=" + std::to_string(K) + " watki=" + std::to_string(w) + " " + Opis(czytanie));
              const TSposobCzytania sposob(czytanie);
              std::vector<TKlasyfikacjaObiektu> obiekty;
              EXPECT_EQ(Wykonaj(true,
                                [&](FrontEnd& okno) {
                                  return KlasyfikujSzybko(*dane, miara.funkcja, K, maska, true, okno, w, &obiekty);
                                }),
                        oczekiwany);
              if (oczekiwany.dokladnosc) {
                EXPECT_EQ(obiekty, oczekiwaneObiekty);
              }
            }
        }
      }
    }
  }
  EXPECT_GT(przepelnione, 0);
  EXPECT_GT(zakonczone, 0);
}

// Every K up to the smallest class; of a very large class, the first few and those around MaksSasiadow.
std::vector<int32_t> WartosciK(int32_t najmniejsza) {
  std::vector<int32_t> wartosci;
  for (int32_t K = 1; K <= najmniejsza; ++K)
    if (najmniejsza <= 150 || K <= 5 || K >= MaksSasiadow - 2) wartosci.push_back(K);
  return wartosci;
}

// Classes of over a hundred objects, where every K's class is settled by bounds on the sums, and only
// near ties by the sums themselves; classes of 9 to 64, ordered by the sorting network; sums about
// the end of the estimates' range; distances an ulp apart on many attributes; and whole numbers on
// many attributes, where the estimates are the distances themselves and exact ties come in numbers.
std::vector<Zbior> DuzeKlasy() {
  std::vector<Zbior> zbiory;
  const Rodzaj rodzaje[] = {Rodzaj::Dziesietne, Rodzaj::Calkowite, Rodzaj::Dowolne, Rodzaj::Nadmiar,
                            Rodzaj::Blisko,     Rodzaj::Skrajne,   Rodzaj::Krawedz};
  uint64_t ziarno = 200;
  for (const Rodzaj rodzaj : rodzaje)
    zbiory.push_back({Opis(rodzaj) + " po 110", ZbiorLosowy(++ziarno, rodzaj, 2, 3, 460, 7)});
  zbiory.push_back(
      {"blisko 130 atrybutow po 60", ZbiorLosowy(++ziarno, Rodzaj::Blisko, 130, 3, 240, 9, PojemnoscBezGranic)});
  zbiory.push_back({"calkowite 8 atrybutow po 40", ZbiorLosowy(++ziarno, Rodzaj::Calkowite, 8, 3, 160, 9)});
  zbiory.push_back({"dowolne po 20", ZbiorLosowy(++ziarno, Rodzaj::Dowolne, 5, 4, 100, 9)});
  zbiory.push_back({"krawedz po 40", ZbiorLosowy(++ziarno, Rodzaj::Krawedz, 3, 3, 160, 9)});
  zbiory.push_back({"dziesietne 40 atrybutow po 100", ZbiorLosowy(++ziarno, Rodzaj::Dziesietne, 40, 2, 300, 6)});
  return zbiory;
}

TEST(SzybkieSciezki, EveryKInOnePassGivesEachKsResultOrOverflow) {
  Losowanie los(13);
  std::vector<Zbior> zbiory = Zbiory();
  for (Zbior& duzy : DuzeKlasy()) zbiory.push_back(std::move(duzy));
  for (const Zbior& zbior : zbiory) {
    const TMagazynDanych& dane = *zbior.dane;
    for (const TMiaraOdleglosci& miara : MiaryOdleglosci) {
      for (const MaskaAtrybutow& maska : Maski(dane.LiczbaAtrybutow, los)) {
        std::vector<Przebieg> oczekiwane;
        for (const int32_t K : WartosciK(dane.Najmniejsza))
          oczekiwane.push_back(
              Wykonaj(false, [&](FrontEnd& okno) { return Klasyfikuj(dane, miara.funkcja, K, maska, false, okno); }));
        for (const int32_t watki : {1, 2, 5})
          for (const TCzytanie czytanie : Czytania) {
            SCOPED_TRACE(zbior.opis + " " + miara.podpis + " maska=" + maska + " watki=" + std::to_string(watki) + " " +
                         Opis(czytanie));
            const TSposobCzytania sposob(czytanie);
            FrontEndNagrywajacy okno;
            TKlasyfikatorWszystkichK wszystkieK(dane, miara.funkcja, maska, dane.Najmniejsza, watki);
            // In the sweep's order; past an overflow every K raises too (the sweep never asks).
            std::size_t i = 0;
            for (const int32_t K : WartosciK(dane.Najmniejsza)) {
              const Przebieg przebieg = Wykonaj(false, [&](FrontEnd&) { return wszystkieK.Klasyfikuj(K); });
              ASSERT_EQ(przebieg, oczekiwane[i++]) << "K=" << K;
              if (!przebieg.dokladnosc) break;
            }
            EXPECT_TRUE(okno.Dziennik.empty());
          }
      }
    }
  }
}

// Combination c of a worker with this prefix: the prefix, then c in base 2, least significant bit first.
MaskaAtrybutow MaskaKombinacji(const MaskaAtrybutow& prefiks, int32_t atrybuty, int64_t c) {
  MaskaAtrybutow maska = prefiks;
  for (int32_t j = 0; j < atrybuty - static_cast<int32_t>(prefiks.size()); ++j) maska += (c >> j & 1) ? '1' : '0';
  return maska;
}

TEST(SzybkieSciezki, BlocksOfMasksGiveEachMasksResultOrOverflow) {
  int przepelnione = 0, zakonczone = 0;
  for (const Zbior& zbior : Zbiory()) {
    const TMagazynDanych& dane = *zbior.dane;
    const int32_t n = dane.LiczbaAtrybutow;
    for (const TMiaraOdleglosci& miara : MiaryOdleglosci) {
      // Every K the leaves take in packages, one past them, and as many as the smallest class holds.
      for (const int32_t K : {1, 2, 3, 4, 5, 6, 7, 8, 9, dane.Najmniejsza}) {
        for (const MaskaAtrybutow prefiks : {"", "1", "01"}) {
          if (static_cast<int32_t>(prefiks.size()) > n) continue;
          const int64_t kombinacje = int64_t{1} << (n - prefiks.size());
          std::vector<Przebieg> oczekiwane;
          for (int64_t c = 0; c < kombinacje; ++c) {
            oczekiwane.push_back(Wykonaj(false, [&](FrontEnd& okno) {
              return Klasyfikuj(dane, miara.funkcja, K, MaskaKombinacji(prefiks, n, c), false, okno);
            }));
            (oczekiwane.back().dokladnosc ? zakonczone : przepelnione)++;
          }
          // Blocks of one combination, of a few (with high attributes fixed per block), and of all; the
          // first one half as large and the second going on from where it ended, as a worker takes them.
          for (const int32_t bity : {0, 1, 2, 16})
            for (const TCzytanie czytanie : Czytania) {
              SCOPED_TRACE(zbior.opis + " " + miara.podpis + " K=" + std::to_string(K) + " prefiks=" + prefiks +
                           " bity=" + std::to_string(bity) + " " + Opis(czytanie));
              const TSposobCzytania sposob(czytanie);
              TBlokiMasek bloki(dane, *RozpoznajMiare(miara.funkcja), K, prefiks, bity);
              std::optional<TWynikiBloku> wyniki;
              for (int64_t c = 0; c < kombinacje; ++c) {
                if (!wyniki || !wyniki->Zawiera(c)) {
                  const int32_t bityBloku = c == 0 ? std::max(bloki.BityBloku() - 1, 0) : bloki.BityBloku();
                  wyniki = bloki.Policz(c, bityBloku, [](double) { return true; });
                  ASSERT_TRUE(wyniki);
                }
                const Przebieg przebieg = Wykonaj(false, [&](FrontEnd&) {
                  if (wyniki->Bledna(c)) ZglosNadmiar();
                  return wyniki->Dokladnosc(c);
                });
                ASSERT_EQ(przebieg, oczekiwane[c]) << "c=" << c;
              }
            }
        }
      }
    }
  }
  EXPECT_GT(przepelnione, 0);
  EXPECT_GT(zakonczone, 0);
}

TEST(SzybkieSciezki, ABlockLeftOnRequestHoldsNoResults) {
  const auto dane = ZbiorLosowy(5, Rodzaj::Dziesietne, 4, 2, 20, 6);
  TBlokiMasek bloki(*dane, TMiara::Miejska, 2, "1");
  std::vector<double> udzialy;
  EXPECT_FALSE(bloki.Policz(0, bloki.BityBloku(), [&](double udzial) {
    udzialy.push_back(udzial);
    return udzialy.size() < 2;
  }));
  EXPECT_EQ(udzialy, (std::vector<double>{1.0 / 6, 2.0 / 6}));  // asked after each of the 6 test objects
  const auto wyniki = bloki.Policz(0, bloki.BityBloku(), [](double) { return true; });
  ASSERT_TRUE(wyniki);
  EXPECT_TRUE(wyniki->Zawiera(0));
}

// The workers of a search read one layout at the same time; each gives what it gives on a layout of
// its own. Both hold the layout before either computes, so under ThreadSanitizer a worker writing it
// shows as a race however the threads are timed.
TEST(SzybkieSciezki, WorkersSharingOneLayoutGiveWhatEachGivesOnItsOwn) {
  const auto dane = ZbiorLosowy(7, Rodzaj::Dziesietne, 6, 3, 200, 50);
  const auto ulozenie = UlozenieBlokow(*dane);
  const MaskaAtrybutow prefiksy[] = {"0", "1"};
  using Wyniki = std::pair<std::vector<int32_t>, std::vector<char>>;
  const auto policz = [](TBlokiMasek& bloki) {
    const auto wyniki = bloki.Policz(0, bloki.BityBloku(), [](double) { return true; });
    return wyniki ? Wyniki{wyniki->trafienia, wyniki->bledne} : Wyniki{};
  };
  std::vector<Wyniki> wspolne(2);
  {
    std::latch gotowe(2);
    std::vector<std::jthread> watki;
    for (std::size_t i = 0; i < 2; ++i)
      watki.emplace_back([&, i] {
        TBlokiMasek bloki(ulozenie, TMiara::Kartezjanska, 3, prefiksy[i]);
        gotowe.arrive_and_wait();
        wspolne[i] = policz(bloki);
      });
  }
  for (std::size_t i = 0; i < 2; ++i) {
    TBlokiMasek bloki(*dane, TMiara::Kartezjanska, 3, prefiksy[i]);
    EXPECT_EQ(wspolne[i], policz(bloki)) << prefiksy[i];
    EXPECT_EQ(wspolne[i].first.size(), 32u);
  }
}

}  // namespace
