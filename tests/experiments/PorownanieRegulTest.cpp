// The rules compared on the same objects: McNemar's exact p-value against the binomial test's values,
// and the counts of objects only one of two rules gets right.
#include <atomic>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "FrontEndNagrywajacy.h"
#include "MagazynTestowy.h"
#include "Odleglosci.h"
#include "PorownanieRegul.h"
#include "TestMcNemara.h"

namespace {

TEST(PorownanieRegul, McNemarsExactPValueIsTheTwoSidedBinomialTestsOfTheDiscordantObjects) {
  const struct {
    int64_t b, c;
    double p;
  } przypadki[] = {
      {1, 5, 0.21875},          // 2 (1 + 6) / 64
      {5, 1, 0.21875},          // the same either way round
      {0, 10, 0.001953125},     // 2 / 1024
      {7, 0, 0.015625},         // 2 / 128
      {2, 12, 0.012939453125},  // 2 (1 + 14 + 91) / 16384
      {3, 3, 1.0},              // twice the tail is above 1
      {0, 1, 1.0},              // one object cannot tell
      {0, 0, 1.0},              // nothing tells them apart
      {80, 120, 0.005685155996750306},
      {400, 450, 0.09276544997048897},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::to_string(p.b) + " against " + std::to_string(p.c));
    EXPECT_NEAR(PWartoscMcNemara(p.b, p.c), p.p, 1e-15 + p.p * 1e-13);
  }
}

// The training set where two near objects of class 1 outvote three of class 2 at K = 3, while the sum
// picks class 2: of three test objects at 0, those labelled 1 only glosowanie gets right, the one
// labelled 2 only suma.
TEST(PorownanieRegul, CountsTheObjectsOnlyOneOfTwoRulesGetsRightAgainstTheSum) {
  const auto dane =
      ZbudujMagazyn(1, {{{1}, 1}, {{1}, 1}, {{9}, 1}, {{2}, 2}, {{2}, 2}, {{2}, 2}}, {{{0}, 1}, {{0}, 2}, {{0}, 1}});
  FrontEndNagrywajacy okno;
  const TPorownanieRegul porownanie = PorownajReguly(*dane, OdlegloscKartezjanska, "1", 3, 2, okno);
  ASSERT_EQ(porownanie.reguly.size(), 4u);
  EXPECT_EQ(porownanie.K, 3);
  EXPECT_EQ(porownanie.obiekty, 3);
  const TWynikReguly& suma = porownanie.reguly[0];
  const TWynikReguly& glosowanie = porownanie.reguly[1];
  EXPECT_EQ(suma.regula, TRegula::Suma);
  EXPECT_EQ(glosowanie.regula, TRegula::Glosowanie);
  EXPECT_EQ(suma.miary.poprawne, 1);
  EXPECT_EQ(glosowanie.miary.poprawne, 2);
  EXPECT_EQ(suma.tylkoSuma, 0);
  EXPECT_EQ(suma.tylkoRegula, 0);
  EXPECT_EQ(suma.p, 1.0);
  EXPECT_EQ(glosowanie.tylkoSuma, 1);
  EXPECT_EQ(glosowanie.tylkoRegula, 2);
  EXPECT_EQ(glosowanie.p, 1.0);  // 2 (1 + 3) / 8, at most 1
  EXPECT_DOUBLE_EQ(glosowanie.miary.dokladnosc, 2.0 / 3);
  // Balanced: class 1's recall 1, class 2's 0.
  EXPECT_DOUBLE_EQ(glosowanie.miary.zrownowazona, 0.5);
  // Every K up to the smallest class, each as a run of that K gives it.
  ASSERT_EQ(glosowanie.dokladnosciK.size(), 3u);
  EXPECT_DOUBLE_EQ(glosowanie.dokladnosciK[2], 2.0 / 3);
  EXPECT_DOUBLE_EQ(suma.dokladnosciK[2], 1.0 / 3);
  // K = 1: the nearest object, at 1, is of class 1 for both rules.
  EXPECT_DOUBLE_EQ(suma.dokladnosciK[0], 2.0 / 3);
  EXPECT_DOUBLE_EQ(glosowanie.dokladnosciK[0], 2.0 / 3);
}

// A stop keeps the rules done, each as an unstopped comparison gives it, and each was handed on as it
// was done; one set before the start does none.
TEST(PorownanieRegul, AStopKeepsTheRulesDoneAndDropsTheOneUnderWay) {
  const auto dane =
      ZbudujMagazyn(1, {{{1}, 1}, {{1}, 1}, {{9}, 1}, {{2}, 2}, {{2}, 2}, {{2}, 2}}, {{{0}, 1}, {{0}, 2}, {{0}, 1}});
  FrontEndNagrywajacy okno;
  const TPorownanieRegul cale = PorownajReguly(*dane, OdlegloscKartezjanska, "1", 3, 2, okno);
  ASSERT_FALSE(cale.zatrzymane);
  for (const std::size_t przed : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
    SCOPED_TRACE(przed);
    std::atomic<bool> przerwanie{przed == 0};
    std::vector<std::size_t> podane;
    const TPrzebiegPorownania przebieg{&przerwanie, [&](const TPorownanieRegul& dotad) {
                                         podane.push_back(dotad.reguly.size());
                                         if (dotad.reguly.size() == przed) przerwanie = true;
                                       }};
    const TPorownanieRegul porownanie = PorownajReguly(*dane, OdlegloscKartezjanska, "1", 3, 2, okno, przebieg);
    EXPECT_TRUE(porownanie.zatrzymane);
    ASSERT_EQ(porownanie.reguly.size(), przed);
    for (std::size_t r = 0; r < przed; ++r) {
      EXPECT_EQ(podane[r], r + 1);
      EXPECT_EQ(porownanie.reguly[r].regula, cale.reguly[r].regula);
      EXPECT_EQ(porownanie.reguly[r].miary.poprawne, cale.reguly[r].miary.poprawne);
      EXPECT_EQ(porownanie.reguly[r].dokladnosciK, cale.reguly[r].dokladnosciK);
      EXPECT_EQ(porownanie.reguly[r].tylkoRegula, cale.reguly[r].tylkoRegula);
      EXPECT_EQ(porownanie.reguly[r].tylkoSuma, cale.reguly[r].tylkoSuma);
    }
  }
}

}  // namespace
