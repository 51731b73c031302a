#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Arytmetyka.h"
#include "MagazynTestowy.h"
#include "Odleglosci.h"
#include "PrzyblizeniaOdleglosci.h"
#include "PrzyblizoneOdleglosci.h"
#include "SposobCzytania.h"
#include "UlozenieDanych.h"

namespace {

// Whole rows as the evaluator hands them on; the cells past the values differ hugely between the two
// rows, so a measure that reads past its count overflows or returns nonsense.
TWiersz A(const std::vector<double>& wartosci) { return WierszZPozostaloscia(wartosci, Pozostalosc); }
TWiersz B(const std::vector<double>& wartosci) { return WierszZPozostaloscia(wartosci, -Pozostalosc); }

struct PrzypadekOdleglosci {
  int32_t liczba;
  std::vector<double> a, b;
  MaskaAtrybutow maska;
  double kartezjanska, miejska;
};

TEST(Odleglosci, MaskedSumsOverTheFirstCountAttributesInBothOrders) {
  const std::vector<double> a{1, 2}, b{4, 6};
  const PrzypadekOdleglosci przypadki[] = {
      {2, a, b, "11", 25, 7},  // squared, not its root 5
      {2, a, b, "10", 9, 3},
      {2, a, b, "01", 16, 4},
      {2, a, b, "00", 0, 0},
      {2, a, b, "111", 25, 7},  // characters past the count are ignored
      {2, a, b, "1", 9, 3},     // past the end of a shorter mask counts as '0'
      {2, a, b, "1x", 9, 3},    // only '1' switches an attribute on
      {2, a, b, "21", 16, 4},
      {2, a, b,
       std::string("\0"
                   "1",
                   2),
       16, 4},
      {0, a, b, "11", 0, 0},
      {-3, a, b, "11", 0, 0},
      {3, {0.5, -2, 3}, {-1, 2, 3}, "111", 2.25 + 16, 1.5 + 4},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE("liczba " + std::to_string(p.liczba) + ", maska \"" + p.maska + "\"");
    const TWiersz a1 = A(p.a), b1 = B(p.b), a2 = A(p.b), b2 = B(p.a);
    EXPECT_EQ(OdlegloscKartezjanska(p.liczba, a1.data(), b1.data(), p.maska), p.kartezjanska);
    EXPECT_EQ(OdlegloscMiejska(p.liczba, a1.data(), b1.data(), p.maska), p.miejska);
    EXPECT_EQ(OdlegloscKartezjanska(p.liczba, a2.data(), b2.data(), p.maska), p.kartezjanska);
    EXPECT_EQ(OdlegloscMiejska(p.liczba, a2.data(), b2.data(), p.maska), p.miejska);
  }
}

// Each case: rows of one or two attributes, all switched on; NAN where the measure must overflow.
struct PrzypadekNadmiaru {
  std::vector<double> a, b;
  double kartezjanska, miejska;
};

TEST(Odleglosci, ASumBeyondTheDoubleRangeIsAFloatingPointOverflow) {
  const double najwieksza = std::numeric_limits<double>::max();
  const PrzypadekNadmiaru przypadki[] = {
      {{2e154}, {0}, NAN, 2e154},                    // the square 4e308 is too large
      {{1.3e154}, {0}, 1.3e154 * 1.3e154, 1.3e154},  // 1.69e308 still fits
      {{1e308}, {-1e308}, NAN, NAN},                 // the difference itself is too large
      {{1e308, 1e308}, {0, 0}, NAN, NAN},            // the terms fit, their sum does not
      {{najwieksza}, {0}, NAN, najwieksza},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(testing::PrintToString(p.a) + " - " + testing::PrintToString(p.b));
    const TWiersz a = A(p.a), b = B(p.b);
    const MaskaAtrybutow maska(p.a.size(), '1');
    const std::pair<TFunkcjaOdleglosci, double> miary[] = {{OdlegloscKartezjanska, p.kartezjanska},
                                                           {OdlegloscMiejska, p.miejska}};
    for (const auto& [miara, oczekiwana] : miary) {
      const auto licz = [&] { return miara(static_cast<int32_t>(p.a.size()), a.data(), b.data(), maska); };
      if (std::isnan(oczekiwana)) {
        try {
          licz();
          ADD_FAILURE() << "no overflow";
        } catch (const BladWykonania& blad) {
          EXPECT_STREQ(blad.what(), "Floating point overflow");
        }
      } else {
        EXPECT_EQ(licz(), oczekiwana);
      }
    }
  }
}

TEST(Odleglosci, DifferencesAndTermsAreExtendedAndTheSumIsRoundedToDoubleAtEveryStep) {
  // 1 - b is 1 + 2^-53 + 2^-66 exactly. Plain double rounds it up to 1 + 2^-52; extended precision
  // keeps 1 + 2^-53, which then rounds to double as a tie, to the even 1.
  const double b = -(std::ldexp(1.0, -53) + std::ldexp(1.0, -66));
  const double zwyklaRoznica = 1 - b;
  ASSERT_EQ(zwyklaRoznica, 1 + std::ldexp(1.0, -52));
  ASSERT_EQ(zwyklaRoznica * zwyklaRoznica, 1 + std::ldexp(1.0, -51));
  const TWiersz wa = A({1}), wb = B({b});
  EXPECT_EQ(OdlegloscMiejska(1, wa.data(), wb.data(), "1"), 1.0);
  // The extended square of 1 + 2^-53 is 1 + 2^-52 to 64 bits.
  EXPECT_EQ(OdlegloscKartezjanska(1, wa.data(), wb.data(), "1"), 1 + std::ldexp(1.0, -52));

  // 1 + 2^-53 + 2^-53: each addition is rounded to double (1 both times); a sum kept extended would
  // end as 1 + 2^-52.
  const double polowaUlp = std::ldexp(1.0, -53);
  const TWiersz trzy = A({1, polowaUlp, polowaUlp}), zera = B({0, 0, 0});
  EXPECT_EQ(OdlegloscMiejska(3, trzy.data(), zera.data(), "111"), 1.0);
}

// Values that put every kind of rounding in the estimate's way: ordinary ones of any magnitude, pairs
// a few ulps apart, differences whose squares fall among the subnormals or below them, and values whose
// squares or sums leave the double range (only in rows that may hold them, so other rows' distances stay
// in range whatever their length), and rows of tiny values alone, whose sums are subnormal.
double WartoscTrudna(std::mt19937_64& los, int32_t wiersz) {
  std::uniform_real_distribution<double> jeden(-1, 1);
  std::uniform_int_distribution<int32_t> rodzaj(0, 9), wykladnik(-60, 60), maly(-560, -500);
  const bool ogromne = wiersz % 10 == 0;
  if (wiersz % 10 == 5) return std::ldexp(jeden(los), maly(los) / 4 - 400);
  switch (rodzaj(los)) {
    case 0:
      return std::nextafter(1.0, 2.0 * (rodzaj(los) % 2));  // 1 - ulp or 1 + ulp, beside the many 1s
    case 1:
      return 1.0;
    case 2:
      return std::ldexp(jeden(los), maly(los));
    case 3:
      return ogromne && rodzaj(los) == 0 ? 2e154 * jeden(los) : std::ldexp(jeden(los), wykladnik(los));
    case 4:
      return ogromne && rodzaj(los) == 0 ? 8e307 * jeden(los) : std::ldexp(jeden(los), wykladnik(los));
    default:
      return std::ldexp(jeden(los), wykladnik(los));
  }
}

// The fast paths' layout of every attribute of such values, with the store it reads: object j of the
// training objects, then the test objects, of class 1 + j % klasy.
struct UlozenieZMagazynem {
  std::unique_ptr<TMagazynDanych> dane;
  TUlozenieDanych u;
};
UlozenieZMagazynem UlozenieTrudne(std::mt19937_64& los, int32_t atrybuty, int32_t liczbaTreningowych,
                                  int32_t liczbaTestowych, int32_t klasy) {
  std::vector<ObiektTestowy> treningowe, testowe;
  for (int32_t j = 0; j < liczbaTreningowych + liczbaTestowych; ++j) {
    std::vector<double> wartosci(static_cast<std::size_t>(atrybuty));
    for (double& x : wartosci) x = WartoscTrudna(los, j);
    (j < liczbaTreningowych ? treningowe : testowe).push_back({wartosci, 1 + j % klasy});
  }
  auto dane = ZbudujMagazyn(atrybuty, treningowe, testowe, PojemnoscBezGranic);
  TUlozenieDanych u = UlozDane(*dane, AtrybutyMaski(std::string(static_cast<std::size_t>(atrybuty), '1'), atrybuty));
  return {std::move(dane), std::move(u)};
}

TEST(Odleglosci, EstimatesInDoublesLieWithinTheirRadiusOfTheMeasuresOwnDistances) {
  // Every estimate either says nothing or lies within its radius of the distance the measure forms, and
  // says nothing wherever that distance is not finite.
  std::mt19937_64 los(20270102);
  int64_t rozne = 0, bezWartosci = 0;
  for (const TCzytanie czytanie : Czytania)
    for (const int32_t atrybuty : {1, 2, 13, 100, 130}) {
      const TSposobCzytania sposob(czytanie);
      const UlozenieZMagazynem trudne = UlozenieTrudne(los, atrybuty, 50, 20, 3);
      const TUlozenieDanych& u = trudne.u;
      ASSERT_EQ(u.wMiejscu, czytanie == TCzytanie::WMiejscu);
      std::vector<double> dokladne(std::size_t(u.liczbaBlokow) * WierszeBloku);
      std::vector<double> przyblizone(dokladne.size());
      for (const TMiara miara : {TMiara::Kartezjanska, TMiara::Miejska}) {
        for (int32_t s = 0; s < u.liczbaTestowych; ++s) {
          Odleglosci(miara, u, s, dokladne.data());
          PrzyblizoneOdleglosci(miara, u, s, przyblizone.data());
          for (int32_t t = 0; t < u.liczbaTreningowych; ++t) {
            const double d = dokladne[t], p = przyblizone[t];
            const bool mowi = p < NajwiekszePrzyblizenie;
            if (!std::isfinite(d)) {
              EXPECT_FALSE(mowi) << Opis(czytanie) << ", " << atrybuty << " attributes, test " << s << ", training "
                                 << t;
            } else if (mowi) {
              EXPECT_LE(std::fabs(p - d), PromienPrzyblizenia(atrybuty, p))
                  << Opis(czytanie) << ", " << atrybuty << " attributes, test " << s << ", training " << t << ": " << p
                  << " against " << d;
              EXPECT_FALSE(PewnieWyzej(atrybuty, p, d));
              EXPECT_LE(DolnyKoniec(atrybuty, p), d);
              EXPECT_GE(GornyKoniec(atrybuty, p), d);
            }
            rozne += mowi && p != d;
            bezWartosci += !mowi;
          }
        }
      }
    }
  // Both sides of the check were reached: estimates that differ from the exact value, and ones that
  // say nothing.
  EXPECT_GT(rozne, 1000);
  EXPECT_GT(bezWartosci, 100);
}

TEST(Odleglosci, EstimatesOfSeveralTestObjectsAtOnceAreEachTheOnesOfItAlone) {
  std::mt19937_64 los(20270103);
  for (const TCzytanie czytanie : Czytania)
    for (const int32_t atrybuty : {1, 7, 64}) {
      const TSposobCzytania sposob(czytanie);
      const UlozenieZMagazynem trudne = UlozenieTrudne(los, atrybuty, 38, 7, 2);
      const TUlozenieDanych& u = trudne.u;
      ASSERT_EQ(u.wMiejscu, czytanie == TCzytanie::WMiejscu);
      const std::size_t wiersze = std::size_t(u.liczbaBlokow) * WierszeBloku;
      std::vector<double> razem(wiersze * 5), osobno(wiersze);
      for (const TMiara miara : {TMiara::Kartezjanska, TMiara::Miejska}) {
        for (const int32_t liczba : {1, 2, 5}) {
          PrzyblizoneOdleglosci(miara, u, 1, liczba, razem.data());
          for (int32_t j = 0; j < liczba; ++j) {
            PrzyblizoneOdleglosci(miara, u, 1 + j, osobno.data());
            for (int32_t t = 0; t < u.liczbaTreningowych; ++t) {
              const double a = razem[j * wiersze + t], b = osobno[t];
              EXPECT_TRUE(a == b || (std::isnan(a) && std::isnan(b)))
                  << Opis(czytanie) << ", " << atrybuty << " attributes, " << liczba << " at once, test " << 1 + j
                  << ", training " << t;
            }
          }
        }
      }
    }
}

// The copies of the layouts alive at once stay within the pool: with room for one layout's training
// values, a second one made beside it reads in place, and the room comes back when the first goes.
TEST(Odleglosci, LayoutsAliveAtOnceCopyNoMoreThanThePoolHolds) {
  std::mt19937_64 los(20270104);
  const std::size_t przed = UstawPuleKopii(0);
  const UlozenieZMagazynem wzor = UlozenieTrudne(los, 5, 40, 3, 2);  // in place: it takes nothing
  ASSERT_EQ(wzor.u.liczbaBlokow, 3);
  const std::size_t bajty = std::size_t{3} * WierszeBloku * 5 * sizeof(double);
  UstawPuleKopii(bajty);
  {
    const TUlozenieDanych pierwsze = UlozDane(*wzor.dane, wzor.u.atrybuty);
    const TUlozenieDanych drugie = UlozDane(*wzor.dane, wzor.u.atrybuty);
    EXPECT_FALSE(pierwsze.wMiejscu);
    EXPECT_TRUE(drugie.wMiejscu);
    // One attribute fewer takes less than the pool, yet none of it is left.
    EXPECT_TRUE(UlozDane(*wzor.dane, {0, 1, 2, 3}).wMiejscu);
  }
  EXPECT_FALSE(UlozDane(*wzor.dane, wzor.u.atrybuty).wMiejscu);
  UstawPuleKopii(przed);
}

}  // namespace
