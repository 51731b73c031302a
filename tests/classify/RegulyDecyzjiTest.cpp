// The decision rules beside the sum: hand-made cases where they part ways and where ties decide, a
// straightforward reference on data made to tie and to overflow, and the evaluator's log lines.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "BladWykonania.h"
#include "FrontEndNagrywajacy.h"
#include "KlasyfikatorRegul.h"
#include "MagazynTestowy.h"
#include "Odleglosci.h"
#include "ZbioryLosowe.h"

namespace {

// Checks the decision rules behind KlasyfikujRegula in three ways. A table of tiny data sets pins
// the class each rule gives one test object. Random data then hold the run for one K and the pass
// of DokladnosciReguly over every K against KlasaWprost, a slow reference, and fixed data pin the
// log lines. On the random data both must also agree with the reference about overflow, and the
// objects classified before it must still be handed back. The sum appears only in the table and
// the log test, because KlasaWprost has no branch that computes it.
const TRegula Reguly[] = {TRegula::Suma, TRegula::Glosowanie, TRegula::Wazone, TRegula::Srednia};

// The class each rule gives each test object, at K, on one thread.
std::vector<int32_t> Klasy(const TMagazynDanych& dane, TRegula regula, int32_t K,
                           TFunkcjaOdleglosci odleglosc = OdlegloscKartezjanska) {
  FrontEndNagrywajacy okno;
  std::vector<TKlasyfikacjaObiektu> obiekty;
  // The mask of ones switches every attribute on. The classes come back through the last argument,
  // so the returned accuracy is dropped.
  KlasyfikujRegula(dane, odleglosc, regula, K, std::string(dane.LiczbaAtrybutow, '1'), false, okno, 1, &obiekty);
  std::vector<int32_t> klasy;
  for (const TKlasyfikacjaObiektu& obiekt : obiekty) klasy.push_back(obiekt.przewidziana);
  return klasy;
}

// One attribute, one test object at 0 (label 1): what each rule makes of the training values.
TEST(RegulyDecyzji, HandMadeCasesWhereTheRulesPartWaysAndTiesDecide) {
  // The last four fields are the classes expected of the four rules. The order of treningowe is
  // part of each case, since it stands for the order of the training file, which settles equal
  // distances.
  const struct {
    const char* opis;
    std::vector<ObiektTestowy> treningowe;
    int32_t K;
    int32_t suma, glosowanie, wazone, srednia;
  } przypadki[] = {
      {"two near objects outvote three at 2, whose sum 12 is below 1 + 1 + 81 and whose mean is nearer",
       {{{1}, 1}, {{1}, 1}, {{9}, 1}, {{2}, 2}, {{2}, 2}, {{2}, 2}},
       3,
       2,
       1,
       1,
       2},
      {"one very near object (weight 4) outweighs two at 3 (2/9), which outvote it",
       {{{0.5}, 1}, {{10}, 1}, {{10}, 1}, {{3}, 2}, {{3}, 2}, {{10}, 2}},
       3,
       2,
       2,
       1,
       2},
      {"the objects of class 1 lie far on both sides, their mean on the test object",
       {{{-5}, 1}, {{5}, 1}, {{1}, 2}, {{1}, 2}},
       2,
       2,
       2,
       2,
       1},
      {"equal distances: the earlier object in the file is the nearer one, whatever its class",
       {{{1}, 2}, {{-1}, 1}},
       1,
       1,
       2,
       2,
       1},
      {"a tied vote goes to the lower class, though class 2 comes first in the file; the mean 4 beats 5",
       {{{-1}, 2}, {{1}, 1}, {{9}, 1}, {{9}, 2}},
       2,
       1,
       1,
       1,
       2},
      {"a neighbour at distance 0 decides alone against two at 0.001 (weights of a million)",
       {{{0}, 2}, {{0.001}, 1}, {{0.001}, 1}, {{7}, 2}, {{7}, 1}, {{7}, 2}},
       3,
       1,
       1,
       2,
       1},
      {"two neighbours at distance 0 tie 1:1, so the lower class, though their vote with the third is 2",
       {{{0}, 2}, {{0}, 1}, {{0.5}, 2}, {{9}, 1}, {{9}, 2}, {{9}, 1}},
       3,
       2,
       2,
       1,
       2},
      {"three at distance 0 vote 2:1 for class 2, where weights without end would tie for class 1",
       {{{0}, 1}, {{0}, 2}, {{0}, 2}, {{5}, 1}, {{5}, 1}, {{5}, 2}},
       3,
       2,
       2,
       2,
       2},
      {"equal weights 1/4 tie: the lower class", {{{2}, 2}, {{-2}, 1}, {{9}, 1}, {{9}, 2}}, 2, 1, 1, 1, 1},
      {"equally near means tie: the lower class", {{{1}, 2}, {{-1}, 1}}, 1, 1, 2, 2, 1},
      {"labels 1, 2, 5: the empty class 3 wins the sum with 0, has no vote and no mean; label 5 takes no part",
       {{{0.3}, 1}, {{10}, 2}, {{0.1}, 5}},
       1,
       3,
       1,
       1,
       1},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    const auto dane = ZbudujMagazyn(1, p.treningowe, {{{0}, 1}});
    // Distances here are squared differences, with no root taken. In the first case the three
    // nearest lie at 1, 1 and 4, so class 1 has two votes to one and weight 2 to 0.25, while the
    // means 11/3 and 2 lie at about 13.4 and 4, which favours class 2.
    EXPECT_EQ(Klasy(*dane, TRegula::Suma, p.K), std::vector<int32_t>{p.suma});
    EXPECT_EQ(Klasy(*dane, TRegula::Glosowanie, p.K), std::vector<int32_t>{p.glosowanie});
    EXPECT_EQ(Klasy(*dane, TRegula::Wazone, p.K), std::vector<int32_t>{p.wazone});
    EXPECT_EQ(Klasy(*dane, TRegula::Srednia, p.K), std::vector<int32_t>{p.srednia});
  }
}

// The rules written the plain way: every distance by the measure, a stable sort by distance over the
// training file's order, then the votes, weights or means of the first K. Nothing where it raises.
std::optional<int32_t> KlasaWprost(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc, TRegula regula, int32_t K,
                                   int32_t s) {
  const MaskaAtrybutow maska(dane.LiczbaAtrybutow, '1');
  // Objects are numbered from 1, so slot 0 stays unused.
  std::vector<double> d(dane.LiczbaObiektow + 1);
  try {
    // Every training object is measured first, even one whose label takes no part, so a single
    // overflowing pair leaves the test object without a class under each rule.
    for (int32_t j = 1; j <= dane.LiczbaObiektow; ++j)
      d[j] = odleglosc(dane.LiczbaAtrybutow, dane.Testowe[s].data(), dane.Treningowe[j].data(), maska);
  } catch (const BladWykonania&) {
    return std::nullopt;
  }
  const auto najblizsze = [&](auto nalezy) {
    std::vector<int32_t> j;
    for (int32_t i = 1; i <= dane.LiczbaObiektow; ++i)
      if (nalezy(dane.KlasyTreningowe[i])) j.push_back(i);
    // The indices were gathered in file order and a stable sort keeps that order among equal
    // distances. An unstable one could change which of the tied objects fall within the first K.
    std::stable_sort(j.begin(), j.end(), [&](int32_t a, int32_t b) { return d[a] < d[b]; });
    // Without the min, a K above the number of candidates would pad the list with index 0, which
    // is no object.
    j.resize(std::min<std::size_t>(j.size(), K));
    return j;
  };
  const int32_t klasy = dane.LiczbaKlas;
  const auto najwiecej = [&](const auto& glosy) {
    int32_t z = 1;
    // The strict comparison leaves a tie with the lower class, and class 1 stands when nobody has
    // a vote.
    for (int32_t c = 2; c <= klasy; ++c)
      if (glosy[c] > glosy[z]) z = c;
    return z;
  };
  if (regula == TRegula::Srednia) {
    std::optional<int32_t> zwyciezca;
    double najmniejsza = 0;
    for (int32_t c = 1; c <= klasy; ++c) {
      const std::vector<int32_t> j = najblizsze([c](int32_t k) { return k == c; });
      // A class without objects has no mean, and going on would divide by zero.
      if (j.empty()) continue;
      std::vector<double> srednia(dane.LiczbaAtrybutow);
      for (int32_t a = 0; a < dane.LiczbaAtrybutow; ++a) {
        // Where long double is wider than double, values whose sum leaves the range of double
        // still give a finite mean, and the additions lose less to rounding.
        long double suma = 0;
        for (const int32_t i : j) suma += dane.Treningowe[i][a];
        srednia[a] = static_cast<double>(suma / static_cast<long double>(j.size()));
      }
      double odl = 0;
      try {
        odl = odleglosc(dane.LiczbaAtrybutow, dane.Testowe[s].data(), srednia.data(), maska);
      } catch (const BladWykonania&) {
        return std::nullopt;
      }
      // The first class that has a mean is taken whatever its distance, as najmniejsza still holds
      // a meaningless 0 then. After that only a strictly nearer mean wins, so ties stay with the
      // lower class.
      if (!zwyciezca || odl < najmniejsza) {
        zwyciezca = c;
        najmniejsza = odl;
      }
    }
    return zwyciezca.value_or(1);
  }
  // Labels out of range are dropped before the cut to K, so they use up no place. In the table's
  // last case, with K=1, label 5 at 0.1 is nearer, yet the one neighbour is the object of class 1
  // at 0.3.
  const std::vector<int32_t> j = najblizsze([klasy](int32_t k) { return k >= 1 && k <= klasy; });
  std::vector<long double> glosy(klasy + 2, 0);
  // The list is sorted, so its first entry alone tells whether any neighbour lies at distance 0.
  const bool zera = regula == TRegula::Wazone && !j.empty() && d[j[0]] == 0;
  for (const int32_t i : j) {
    // With a zero present, only the neighbours at 0 count, one vote each, which also keeps the
    // division below away from zero. Neighbours at 0, 0 and 0.25 with classes 2, 1, 2 give 1:1 and
    // so class 1, where a plain vote gives class 2.
    if (regula == TRegula::Glosowanie || (zera && d[i] == 0)) glosy[dane.KlasyTreningowe[i]] += 1;
    if (regula == TRegula::Wazone && !zera) glosy[dane.KlasyTreningowe[i]] += 1.0L / d[i];
  }
  return najwiecej(glosy);
}

// A measure of neither item of the window's list: the rules then call it for every pair themselves.
double NajwiekszaRoznica(int32_t liczba, const double* a, const double* b, const MaskaAtrybutow& maska) {
  double najwieksza = 0;
  for (int32_t i = 0; i < liczba; ++i)
    if (maska[i] == '1') najwieksza = std::max(najwieksza, std::abs(a[i] - b[i]));
  return najwieksza;
}

TEST(RegulyDecyzji, EveryKOfEveryRuleIsThePlainWaysClassOnTiesRoundingAndOverflow) {
  const Rodzaj rodzaje[] = {Rodzaj::Dziesietne, Rodzaj::Calkowite, Rodzaj::Dowolne, Rodzaj::Nadmiar};
  for (const Rodzaj rodzaj : rodzaje) {
    for (const TFunkcjaOdleglosci odleglosc : {OdlegloscKartezjanska, OdlegloscMiejska, NajwiekszaRoznica}) {
      const auto dane = ZbiorLosowy(11 + static_cast<uint64_t>(rodzaj), rodzaj, 3, 3, 40, 25);
      for (const TRegula regula : {TRegula::Glosowanie, TRegula::Wazone, TRegula::Srednia}) {
        SCOPED_TRACE(Opis(rodzaj) + " " + std::string(NazwaReguly(regula)) +
                     (odleglosc == OdlegloscMiejska    ? " miejska"
                      : odleglosc == NajwiekszaRoznica ? " the largest difference"
                                                       : " kartezjanska"));
        const MaskaAtrybutow maska(dane->LiczbaAtrybutow, '1');
        // One pass answers for all K up to the size of the smallest class, so it is made once,
        // before the loop that checks each K.
        const TDokladnosciWszystkichK wszystkie =
            DokladnosciReguly(*dane, odleglosc, regula, maska, dane->Najmniejsza, 3);
        for (int32_t K = 1; K <= dane->Najmniejsza; ++K) {
          SCOPED_TRACE("K=" + std::to_string(K));
          // The plain way's classes up to its first overflow.
          std::vector<TKlasyfikacjaObiektu> wprost;
          bool nadmiar = false;
          for (int32_t s = 1; s <= dane->LiczbaTestowych && !nadmiar; ++s) {
            const std::optional<int32_t> klasa = KlasaWprost(*dane, odleglosc, regula, K, s);
            nadmiar = !klasa;
            // The third field is a placeholder, which is why the comparison below goes field by
            // field and leaves it out.
            if (klasa) wprost.push_back({dane->KlasyTestowe[s], *klasa, 0});
          }
          FrontEndNagrywajacy okno;
          std::vector<TKlasyfikacjaObiektu> obiekty;
          try {
            const double dokladnosc = KlasyfikujRegula(*dane, odleglosc, regula, K, maska, false, okno, 4, &obiekty);
            EXPECT_FALSE(nadmiar);
            EXPECT_FALSE(wszystkie.Bledne(K));
            // The accuracy is read only for a K not marked as overflowed; the expectation above
            // does not stop the test by itself.
            if (!wszystkie.Bledne(K)) {
              EXPECT_EQ(wszystkie.Dokladnosc(K), dokladnosc);
            }
          } catch (const BladWykonania& blad) {
            EXPECT_STREQ(blad.what(), "Floating point overflow");
            EXPECT_TRUE(nadmiar);
            EXPECT_TRUE(wszystkie.Bledne(K));
          }
          // Holds after an overflow too: if the fifth test object raises, both lists must have
          // exactly four entries. It has to be an ASSERT, since the loop indexes both lists by the
          // size of one.
          ASSERT_EQ(obiekty.size(), wprost.size());
          for (std::size_t s = 0; s < obiekty.size(); ++s) {
            EXPECT_EQ(obiekty[s].poprawna, wprost[s].poprawna) << "object " << s + 1;
            EXPECT_EQ(obiekty[s].przewidziana, wprost[s].przewidziana) << "object " << s + 1;
          }
        }
      }
    }
  }
}

// Every rule logs as the evaluator does: each object's pair of lines while "Loguj" is ticked, then
// the closing lines; an overflow comes after the lines of the objects before it, though the threads
// have classified objects after it.
TEST(RegulyDecyzji, LogLinesAndTheOverflowComeAsTheEvaluatorWritesThem) {
  // With K=2 all four rules put 0.5 in class 1 and both 5.5 and 4 in class 2. The second object's
  // label is 1, so two of three are right, hence 0.6667 in the log.
  const auto dane = ZbudujMagazyn(1, {{{0}, 1}, {{1}, 1}, {{5}, 2}, {{6}, 2}}, {{{0.5}, 1}, {{5.5}, 1}, {{4}, 2}});
  // The square of 2e154 is 4e308, above the largest double of about 1.8e308, so the second test
  // object overflows while those on either side of it do not.
  const auto nadmiar = ZbudujMagazyn(1, {{{0}, 1}, {{1}, 2}}, {{{0}, 1}, {{2e154}, 2}, {{1}, 2}});
  for (const TRegula regula : Reguly) {
    SCOPED_TRACE(std::string(NazwaReguly(regula)));
    FrontEndNagrywajacy okno;
    KlasyfikujRegula(*dane, OdlegloscKartezjanska, regula, 2, "1", true, okno, 2);
    EXPECT_THAT(
        okno.LinieLogu(),
        testing::ElementsAre("Badanie obiektu: 1", "   Sklasyfikowano do klasy: 1 (Poprawna: 1)", "Badanie obiektu: 2",
                             "   Sklasyfikowano do klasy: 2 (Poprawna: 1)", "Badanie obiektu: 3",
                             "   Sklasyfikowano do klasy: 2 (Poprawna: 2)", "", "Liczba obiektów przetworzonych: 3", "",
                             "Total accuracy=0.6667", "Total coverage=1.0000"));
    FrontEndNagrywajacy oknoNadmiaru;
    EXPECT_THROW(KlasyfikujRegula(*nadmiar, OdlegloscKartezjanska, regula, 1, "1", true, oknoNadmiaru, 3),
                 BladWykonania);
    // The second object's opening line is written before its overflow is raised, so it stands
    // without a result line, and neither the third object nor the closing lines follow.
    EXPECT_THAT(oknoNadmiaru.LinieLogu(),
                testing::ElementsAre("Badanie obiektu: 1", "   Sklasyfikowano do klasy: 1 (Poprawna: 1)",
                                     "Badanie obiektu: 2"));
  }
}

}  // namespace
