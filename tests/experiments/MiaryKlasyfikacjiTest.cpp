// The figures a confusion matrix gives: each checked against values worked out by hand (and matching
// the usual statistics packages on the same predictions).
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "MiaryKlasyfikacji.h"

namespace {

// The expected bounds use z of about 1.96, the 95% level. With no successes the upper bound
// reduces to z²/(n + z²): for 0 of 5, 3.8415/8.8415 = 0.4345.
TEST(MiaryKlasyfikacji, WilsonsIntervalStaysWithinZeroAndOne) {
  const struct {
    int64_t poprawne, wszystkie;
    double dolna, gorna;
  } przypadki[] = {
      {7, 10, 0.39677814746114537, 0.8922087325936989},
      {0, 5, 0.0, 0.43448246478317476},
      {59, 59, 0.9388706294732116, 1.0},
      {0, 0, 0.0, 1.0},  // nothing counted: nothing known
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(testing::Message() << p.poprawne << "/" << p.wszystkie);
    const TPrzedzial przedzial = PrzedzialWilsona(p.poprawne, p.wszystkie);
    EXPECT_NEAR(przedzial.dolna, p.dolna, 1e-15);
    EXPECT_NEAR(przedzial.gorna, p.gorna, 1e-15);
    // The tolerance above would let a bound of -1e-16 through, so the range is checked again
    // without one.
    EXPECT_GE(przedzial.dolna, 0.0);
    EXPECT_LE(przedzial.gorna, 1.0);
  }
}

// Rows are true classes, columns the classes given. In the first case precision is 3/5 and 4/5,
// recall 3/4 and 4/6; weighting by row sums 4 and 6 makes precision 0.72. Chance agreement is (4*5
// + 6*5)/100 = 0.5, so kappa is (0.7 - 0.5)/(1 - 0.5) = 0.4.
TEST(MiaryKlasyfikacji, AveragesBalancedAccuracyAndKappaFollowTheMatrix) {
  const struct {
    const char* opis;
    std::vector<std::vector<int32_t>> macierz;
    int32_t liczbaKlas;
    double dokladnosc, makroP, makroR, makroF1, wazoneP, wazoneR, wazoneF1, zrownowazona, kappa;
  } przypadki[] = {
      {"two classes",
       {{3, 1}, {2, 4}},
       2,
       0.7,
       0.7,
       0.7083333333333333,
       0.6969696969696968,
       0.72,
       0.7,
       0.7030303030303029,
       0.7083333333333333,
       0.4},
      {"a class with no objects and never given counts in no average",
       {{2, 0, 0}, {1, 1, 0}, {0, 0, 0}},
       3,
       0.75,
       0.8333333333333333,
       0.75,
       0.7333333333333334,
       0.8333333333333333,
       0.75,
       0.7333333333333334,
       0.75,
       0.5},
      {"objects of a class the training file lacks: their recall is 0",
       {{1, 0}, {0, 1}, {1, 0}},
       2,
       2.0 / 3,
       0.5,
       2.0 / 3,
       0.5555555555555555,
       0.5,
       2.0 / 3,
       0.5555555555555555,
       2.0 / 3,
       0.5},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    const TMiaryKlasyfikacji m = MiaryZMacierzy(p.macierz, p.liczbaKlas);
    // One entry per row, not per training class: the last case has three rows for two classes. A
    // wrong size ends the test here.
    ASSERT_EQ(m.klasy.size(), p.macierz.size());
    EXPECT_DOUBLE_EQ(m.dokladnosc, p.dokladnosc);
    EXPECT_DOUBLE_EQ(m.makro.precyzja, p.makroP);
    EXPECT_DOUBLE_EQ(m.makro.czulosc, p.makroR);
    EXPECT_DOUBLE_EQ(m.makro.f1, p.makroF1);
    EXPECT_DOUBLE_EQ(m.wazone.precyzja, p.wazoneP);
    EXPECT_DOUBLE_EQ(m.wazone.czulosc, p.wazoneR);
    EXPECT_DOUBLE_EQ(m.wazone.f1, p.wazoneF1);
    EXPECT_DOUBLE_EQ(m.zrownowazona, p.zrownowazona);
    EXPECT_DOUBLE_EQ(m.kappa, p.kappa);
    // Compared exactly, since the matrix's interval must be the one its own counts give.
    const TPrzedzial przedzial = PrzedzialWilsona(m.poprawne, m.obiekty);
    EXPECT_EQ(m.przedzial.dolna, przedzial.dolna);
    EXPECT_EQ(m.przedzial.gorna, przedzial.gorna);
  }
}

// Class 1 has row sum 4 and column sum 3 + 2 + 1 = 6, so F1 is 2*3/(4 + 6) = 0.6.
TEST(MiaryKlasyfikacji, EachClassCountsItsRowAndColumn) {
  const TMiaryKlasyfikacji m = MiaryZMacierzy({{3, 1}, {2, 4}, {1, 0}}, 2);
  ASSERT_EQ(m.klasy.size(), 3u);
  const TMiaryKlasy& pierwsza = m.klasy[0];
  EXPECT_EQ(pierwsza.klasa, 1);
  EXPECT_EQ(pierwsza.wsparcie, 4);
  EXPECT_EQ(pierwsza.przewidziane, 6);  // the object of no training class was given class 1
  EXPECT_EQ(pierwsza.poprawne, 3);
  EXPECT_DOUBLE_EQ(pierwsza.precyzja, 0.5);
  EXPECT_DOUBLE_EQ(pierwsza.czulosc, 0.75);
  EXPECT_DOUBLE_EQ(pierwsza.f1, 0.6);
  // The row past the training classes is numbered 0. Its object raises the total to 11 but can
  // never be correct, which leaves 3 + 4 = 7.
  const TMiaryKlasy& obca = m.klasy[2];
  EXPECT_EQ(obca.klasa, 0);
  EXPECT_EQ(obca.wsparcie, 1);
  EXPECT_EQ(obca.przewidziane, 0);
  EXPECT_EQ(obca.f1, 0.0);
  EXPECT_EQ(m.obiekty, 11);
  EXPECT_EQ(m.poprawne, 7);
}

// With a single class both observed and chance agreement are 1, so kappa would be 0/0. NaN equals
// nothing, itself included, hence isnan. An empty matrix still has accuracy 0, not NaN.
TEST(MiaryKlasyfikacji, KappaIsUndefinedWhenChanceAloneAgreesFully) {
  EXPECT_TRUE(std::isnan(MiaryZMacierzy({{5}}, 1).kappa));
  EXPECT_TRUE(std::isnan(MiaryZMacierzy({}, 0).kappa));
  EXPECT_EQ(MiaryZMacierzy({}, 0).dokladnosc, 0.0);
}

}  // namespace
