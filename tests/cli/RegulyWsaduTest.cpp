// knn-batch --rule and --compare: each rule's single run and sweep are what the comparison reports of
// it, the comparison's text follows the run's lines, and its table and document say the same.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Format.h"
#include "KatalogTestowy.h"
#include "ProcesTestowy.h"

namespace {

using nlohmann::json;
using Linie_ = std::vector<std::string>;

TWynikProcesu Wsad(const Linie_& opcje, const std::string& lcAll = "C") {
  TUruchomienie u;
  u.argumenty = {KNN_BATCH, KNN_PRZYKLADY "/wine/tst.tab", KNN_PRZYKLADY "/wine/trn.tab"};
  u.argumenty.insert(u.argumenty.end(), opcje.begin(), opcje.end());
  u.lcAll = lcAll;
  return Uruchom(u);
}

json Dokument(const Linie_& opcje) {
  const TWynikProcesu wynik = Wsad(opcje);
  EXPECT_EQ(wynik.kod, 0) << wynik.bledy;
  return json::parse(wynik.wyjscie);
}

Linie_ Linie(const std::string& tekst) {
  Linie_ linie;
  std::istringstream strumien(tekst);
  for (std::string linia; std::getline(strumien, linia);) linie.push_back(linia);
  return linie;
}

TEST(RegulyWsadu, EachRulesRunsAreWhatTheComparisonReportsOfIt) {
  const json porownanie = Dokument({"--compare", "--k", "4", "--distance", "miejska", "--format", "json"})["compare"];
  EXPECT_EQ(porownanie["k"], 4);
  EXPECT_EQ(porownanie["objects"], 59);
  ASSERT_EQ(porownanie["rules"].size(), 4u);
  std::vector<double> dokladnosci;
  for (const json& regula : porownanie["rules"]) {
    const std::string nazwa = regula["rule"];
    SCOPED_TRACE(nazwa);
    const json pojedynczy =
        Dokument({"--run", "single", "--rule", nazwa, "--k", "4", "--distance", "miejska", "--format", "json"});
    EXPECT_EQ(pojedynczy["settings"]["rule"], nazwa);
    EXPECT_EQ(pojedynczy["result"]["accuracy"], regula["accuracy"]);
    EXPECT_EQ(regula["correct"].get<int>(), static_cast<int>(regula["accuracy"].get<double>() * 59 + 0.5));
    const json przeglad = Dokument({"--run", "sweep", "--rule", nazwa, "--distance", "miejska", "--format", "json"});
    EXPECT_EQ(przeglad["per_k"], regula["per_k"]);
    EXPECT_LE(regula["interval"]["lower"].get<double>(), regula["accuracy"].get<double>());
    EXPECT_GE(regula["interval"]["upper"].get<double>(), regula["accuracy"].get<double>());
    dokladnosci.push_back(regula["accuracy"]);
  }
  // On wine the rules do differ, so the runs above did not all take one path.
  EXPECT_NE(dokladnosci[0], dokladnosci[1]);
  EXPECT_NE(dokladnosci[0], dokladnosci[2]);
  // Without --rule the document is as it was: no "rule" in its settings.
  EXPECT_FALSE(Dokument({"--run", "single", "--format", "json"})["settings"].contains("rule"));
}

TEST(RegulyWsadu, ComparisonTextFollowsTheRunsLinesAndSaysWhatItsTableSays) {
  const TWynikProcesu bezPorownania = Wsad({"--run", "single", "--no-log"}, "pl_PL.UTF-8");
  const TWynikProcesu tekst = Wsad({"--run", "single", "--no-log", "--compare"}, "pl_PL.UTF-8");
  const TWynikProcesu tabela = Wsad({"--compare", "--format", "tsv"});
  ASSERT_EQ(tekst.kod, 0) << tekst.bledy;
  ASSERT_EQ(tabela.kod, 0) << tabela.bledy;
  const Linie_ przed = Linie(bezPorownania.wyjscie), linie = Linie(tekst.wyjscie), wiersze = Linie(tabela.wyjscie);
  ASSERT_EQ(linie.size(), przed.size() + 8);
  // The run's own lines first, as without --compare (but for the working time).
  for (std::size_t i = 0; i + 1 < przed.size(); ++i) EXPECT_EQ(linie[i], przed[i]);
  const Linie_ porownanie(linie.end() - 8, linie.end());
  EXPECT_EQ(porownanie[0], "");
  EXPECT_EQ(porownanie[1], "Porównanie reguł:");
  EXPECT_EQ(porownanie[2], "Atrybuty=1111111111111   K=5   Obiekty testowe: 59");
  EXPECT_THAT(porownanie[3], testing::StartsWith("Reguła      Dokładność  Przedział 95%"));
  ASSERT_EQ(wiersze.size(), 5u);
  EXPECT_EQ(
      wiersze[0],
      "rule\tk\tobjects\tcorrect\taccuracy\tci_lower\tci_upper\tbalanced_accuracy\tonly_suma\tonly_rule\tmcnemar_p");
  for (std::size_t r = 1; r < wiersze.size(); ++r) {
    std::vector<std::string> pola;
    std::istringstream wiersz(wiersze[r]);
    for (std::string pole; std::getline(wiersz, pole, '\t');) pola.push_back(pole);
    ASSERT_EQ(pola.size(), 11u);
    SCOPED_TRACE(pola[0]);
    const auto liczba = [&](int i) { return FormatujStalo(std::stod(pola[i]), 4, ","); };
    EXPECT_EQ(porownanie[3 + r], pola[0] + std::string(12 - pola[0].size(), ' ') + liczba(4) + "      [" + liczba(5) +
                                     "; " + liczba(6) + "]  " + liczba(7) + "        " + pola[8] +
                                     std::string(12 - pola[8].size(), ' ') + pola[9] +
                                     std::string(14 - pola[9].size(), ' ') + liczba(10));
  }
}

}  // namespace

namespace {

// With --cv the rules meet on the run's own folds: the sum's right answers per fold are the ones the
// cross-validation reports, and the text's last section says what the document says.
TEST(RegulyWsadu, WithCrossValidationTheRulesArePairedOnTheRunsOwnFolds) {
  const Linie_ opcje = {"--run", "single", "--cv", "5", "--seed", "7", "--k", "4", "--no-log", "--compare"};
  Linie_ zJson = opcje;
  zJson.insert(zJson.end(), {"--format", "json"});
  const json dokument = Dokument(zJson);
  const json& walidacja = dokument["compare"]["cross_validation"];
  EXPECT_EQ(walidacja["folds"], 5);
  EXPECT_EQ(walidacja["seed"], 7);
  EXPECT_EQ(walidacja["k"], 4);
  ASSERT_EQ(walidacja["rules"].size(), 4u);
  const json& suma = walidacja["rules"][0];
  ASSERT_EQ(suma["per_fold"].size(), 5u);
  for (std::size_t f = 0; f < 5; ++f) {
    EXPECT_EQ(suma["per_fold"][f]["correct"], dokument["validation"]["per_fold"][f]["correct"]) << "fold " << f + 1;
    EXPECT_EQ(suma["per_fold"][f]["difference"], 0);
  }
  EXPECT_EQ(suma["correct"], dokument["validation"]["correct"]);

  const TWynikProcesu tekst = Wsad(opcje);
  ASSERT_EQ(tekst.kod, 0) << tekst.bledy;
  const Linie_ linie = Linie(tekst.wyjscie);
  ASSERT_GE(linie.size(), 13u);
  const Linie_ koniec(linie.end() - 13, linie.end());
  EXPECT_EQ(koniec[0], "");
  EXPECT_EQ(koniec[1], "Porównanie reguł w walidacji krzyżowej: 5 części warstwowych, ziarno 7");
  EXPECT_EQ(koniec[2], "Atrybuty=1111111111111   K=4");
  EXPECT_EQ(koniec[8], "Różnice w częściach (obiekty, reguła - suma):");
  for (std::size_t r = 0; r < 4; ++r) {
    const json& regula = walidacja["rules"][r];
    const std::string nazwa = regula["rule"];
    std::string roznice;
    for (const json& czesc : regula["per_fold"]) {
      const int d = czesc["difference"];
      roznice += std::string(" ") + (d > 0 ? "+" : "") + std::to_string(d);
    }
    EXPECT_EQ(koniec[9 + r], nazwa + std::string(11 - nazwa.size(), ' ') + roznice);
    EXPECT_THAT(koniec[4 + r], testing::StartsWith(nazwa + std::string(12 - nazwa.size(), ' ') +
                                                   FormatujStalo(regula["accuracy"].get<double>(), 4, ".")));
  }
}

}  // namespace

namespace {

// A distance beyond the double range in the comparison: the window's error text alone after the lines
// written so far, and exit status 1, as a run's error is told.
TEST(RegulyWsadu, AnOverflowInTheComparisonIsToldAsARunsErrorIs) {
  KatalogTestowy katalog;
  TUruchomienie u;
  u.argumenty = {KNN_BATCH, katalog.Zapisz("tst.tab", "0 1\n1 1\n3 2\n4 2\n"), katalog.Zapisz("trn.tab", "2e154 1\n"),
                 "--compare"};
  const TWynikProcesu wynik = Uruchom(u);
  EXPECT_EQ(wynik.kod, 1);
  EXPECT_EQ(wynik.bledy, "Floating point overflow\n");
  EXPECT_EQ(wynik.wyjscie,
            "Liczba obiektów: 4\nLiczba atrybutów: 1\nLiczba klas: 2\nNajwiększa klasa: 2\nNajmniejsza klasa: 2\n");
}

}  // namespace

namespace {

// The single run's table names its last column after the rule's figure: the winner's votes are whole
// numbers up to K, a sum of weights or a distance to a mean any number.
TEST(RegulyWsadu, TheSingleRunsTableNamesTheRulesFigure) {
  const struct {
    const char* regula;
    const char* kolumna;
  } przypadki[] = {{"suma", "sum"}, {"glosowanie", "votes"}, {"wazone", "weight"}, {"srednia", "distance"}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.regula);
    const TWynikProcesu wynik = Wsad({"--run", "single", "--k", "7", "--rule", p.regula, "--format", "tsv"});
    ASSERT_EQ(wynik.kod, 0) << wynik.bledy;
    const Linie_ wiersze = Linie(wynik.wyjscie);
    ASSERT_EQ(wiersze.size(), 60u);
    EXPECT_EQ(wiersze[0], std::string("object\tclass\tpredicted\t") + p.kolumna);
    if (std::string(p.regula) != "glosowanie") continue;
    for (std::size_t s = 1; s < wiersze.size(); ++s) {
      const int glosy = std::stoi(wiersze[s].substr(wiersze[s].rfind('\t') + 1));
      EXPECT_GE(glosy, 3) << wiersze[s];  // of 7 votes among 3 classes the most are at least 3
      EXPECT_LE(glosy, 7) << wiersze[s];
    }
  }
}

}  // namespace
