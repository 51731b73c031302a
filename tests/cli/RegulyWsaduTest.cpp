// knn-batch --rule and --compare: each rule's single run and sweep are what the comparison reports of
// it, the comparison's text follows the run's lines, and its table and document say the same.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Format.h"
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
