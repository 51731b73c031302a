// The subset searches over the ranks of an Open MPI job on this machine: the same output as one
// process, whatever the ranks and threads; a rank with another copy of the data refuses the run; a run
// killed mid-way resumes over the ranks from its checkpoint.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "KatalogTestowy.h"
#include "ProcesTestowy.h"
#include "WyjscieWyszukiwania.h"

namespace {

using testing::HasSubstr;
using testing::Not;
using Argumenty = std::vector<std::string>;

// As root in a container: mpirun refuses root without being told, and the shared-memory transport's
// single copy may not be allowed there.
Argumenty Mpirun(int rangi) {
  return {MPIEXEC, "--allow-run-as-root", "--oversubscribe", "--mca", "btl_vader_single_copy_mechanism", "none",
          "-np",   std::to_string(rangi)};
}

TWynikProcesu Uruchom(const Argumenty& przed, const Argumenty& wsad) {
  TUruchomienie u;
  u.argumenty = przed;
  u.argumenty.push_back(KNN_BATCH);
  u.argumenty.insert(u.argumenty.end(), wsad.begin(), wsad.end());
  u.limit = std::chrono::seconds(120);
  return Uruchom(u);
}

struct Klaster : testing::Test {
  KatalogTestowy katalog;
};

TEST_F(Klaster, RanksAndThreadsGiveTheOutputOfOneProcess) {
  const std::string trening14 = katalog.Zapisz("trening.tab", Zbior14(7, 45));
  const std::string test14 = katalog.Zapisz("test.tab", Zbior14(8, 30));
  // The every-K search on 5 training objects a class: a line for each mask and K from 1 to 5.
  const std::string malyTrening14 = katalog.Zapisz("maly.tab", Zbior14(9, 15));
  // Line for line over every layout below, or (wine's every-K search: 262 144 lines a run) by its document.
  const struct {
    std::string opis, trening, test, tryb;
    bool linia = true;
  } przypadki[] = {
      {"wine", KNN_PRZYKLADY "/wine/tst.tab", KNN_PRZYKLADY "/wine/trn.tab", "subsets"},
      {"wine", KNN_PRZYKLADY "/wine/tst.tab", KNN_PRZYKLADY "/wine/trn.tab", "subsets-all-k", false},
      {"14 attributes", trening14, test14, "subsets"},
      {"14 attributes, 15 training objects", malyTrening14, test14, "subsets-all-k"},
  };
  const struct {
    int rangi;
    std::string watki, porcja;
  } uklady[] = {{1, "2", ""}, {2, "1", "300"}, {2, "4", "97"}, {3, "2", "250"}, {3, "1", ""}};
  for (const auto& zbior : przypadki) {
    for (const std::string watki : {"1", "2", "4"}) {
      if (!zbior.linia) break;
      const Argumenty wsad = {zbior.trening, zbior.test, "--run", zbior.tryb, "--threads", watki};
      const TWynikProcesu jeden = Uruchom({}, wsad);
      ASSERT_EQ(jeden.kod, 0) << jeden.bledy;
      const TWyjscieWyszukiwania oczekiwane(jeden.wyjscie);
      for (const auto& u : uklady) {
        if (u.watki != watki) continue;
        SCOPED_TRACE(zbior.opis + " " + zbior.tryb + " ranks=" + std::to_string(u.rangi) + " threads=" + watki +
                     " chunk=" + u.porcja);
        Argumenty zRangami = wsad;
        if (!u.porcja.empty()) zRangami.insert(zRangami.end(), {"--chunk", u.porcja});
        const TWynikProcesu wynik = Uruchom(Mpirun(u.rangi), zRangami);
        EXPECT_EQ(wynik.kod, 0) << wynik.bledy;
        EXPECT_EQ(wynik.bledy, "");
        EXPECT_TRUE(TWyjscieWyszukiwania(wynik.wyjscie) == oczekiwane);
      }
    }
    // The document's result and best masks, ties in the one-process order, too.
    const Argumenty json = {zbior.trening, zbior.test, "--run", zbior.tryb, "--no-log", "--format",
                            "json",        "--top",    "30",    "--chunk",  "111"};
    const nlohmann::json jeden = nlohmann::json::parse(Uruchom({}, json).wyjscie);
    const nlohmann::json trzy = nlohmann::json::parse(Uruchom(Mpirun(3), json).wyjscie);
    EXPECT_EQ(trzy["result"], jeden["result"]) << zbior.opis;
    EXPECT_EQ(trzy["top"], jeden["top"]) << zbior.opis;
    EXPECT_EQ(trzy["evaluated"], jeden["evaluated"]) << zbior.opis;
  }
}

// Started by mpirun with one process for each rank, the second reading another copy of the training
// file: the run is refused before anything is searched.
TEST_F(Klaster, ARankWithOtherDataRefusesTheRun) {
  const std::string trening = katalog.Zapisz("a.tab", Zbior14(7, 45));
  std::string inny = Zbior14(7, 45);
  inny[2] = inny[2] == '5' ? '6' : '5';
  const std::string innyTrening = katalog.Zapisz("b.tab", inny);
  const std::string test = katalog.Zapisz("test.tab", Zbior14(8, 30));
  Argumenty argumenty = Mpirun(1);
  for (const std::string& plik : {trening, innyTrening}) {
    if (plik != trening) argumenty.insert(argumenty.end(), {":", "-np", "1"});
    argumenty.insert(argumenty.end(), {KNN_BATCH, plik, test, "--run", "subsets"});
  }
  TUruchomienie u;
  u.argumenty = argumenty;
  const TWynikProcesu wynik = Uruchom(u);
  EXPECT_NE(wynik.kod, 0);
  EXPECT_EQ(wynik.wyjscie, "");
  EXPECT_THAT(wynik.bledy, HasSubstr("knn-batch: the ranks do not share the same data and options (rank 1 has "
                                     "training file " +
                                     std::to_string(inny.size()) + " bytes, CRC-32 "));
}

// A rank whose message is of the wrong size, of no known kind, or the results of no chunk of the search:
// rank 0 ends the job with an error that names the rank, and uses nothing of it.
TEST_F(Klaster, AMessageThatDoesNotFitIsAnErrorNamingTheRank) {
  const std::string trening = katalog.Zapisz("trening.tab", Zbior14(7, 45));
  const std::string test = katalog.Zapisz("test.tab", Zbior14(8, 30));
  const std::string opis = katalog.Sciezka("opis");
  const auto zObca = [&](const std::string& przypadek) {
    Argumenty argumenty = Mpirun(1);
    argumenty.insert(argumenty.end(), {KNN_BATCH, trening, test, "--run", "subsets", "--threads", "2", ":", "-np", "1",
                                       RANGA_OBCA, opis, przypadek});
    TUruchomienie u;
    u.argumenty = argumenty;
    u.limit = std::chrono::seconds(120);
    return Uruchom(u);
  };
  // The first run, refused, leaves rank 0's description for the rank to give.
  ASSERT_NE(zObca("").kod, 0);
  ASSERT_TRUE(std::filesystem::exists(opis));
  const struct {
    std::string przypadek, blad;
  } przypadki[] = {
      {"krotka-prosba", "knn-batch: rank 1 sent a message of 3 bytes as a request for chunks, which takes 4"},
      {"indeks-poza-wyszukiwaniem",
       "knn-batch: rank 1 sent results that do not fit the search: chunk 1099511627776 of a search of"},
      {"nieznana", "knn-batch: rank 1 sent a message of unknown kind 99"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.przypadek);
    const TWynikProcesu wynik = zObca(p.przypadek);
    EXPECT_NE(wynik.kod, 0);
    EXPECT_FALSE(wynik.zabity);
    EXPECT_THAT(wynik.bledy, HasSubstr(p.blad));
    EXPECT_THAT(wynik.wyjscie, Not(HasSubstr("Optymalne")));
  }
}

TEST_F(Klaster, ARunKilledMidWayResumesOverTheRanks) {
  const std::string trening = katalog.Zapisz("trening.tab", Zbior14(3, 45));
  const std::string test = katalog.Zapisz("test.tab", Zbior14(4, 30));
  const std::string plik = katalog.Sciezka("przeszukanie.ckpt");
  const Argumenty wsad = {trening, test, "--run", "subsets-all-k", "--threads", "2", "--chunk", "256"};
  const TWynikProcesu cale = Uruchom({}, wsad);
  ASSERT_EQ(cale.kod, 0);

  Argumenty zPlikiem = wsad;
  zPlikiem.insert(zPlikiem.end(), {"--checkpoint", plik});
  Argumenty zabity = Mpirun(2);
  zabity.push_back(KNN_BATCH);
  zabity.insert(zabity.end(), zPlikiem.begin(), zPlikiem.end());
  const TWynikProcesu przerwany = ZabityWPolowie(zabity, cale.wyjscie);
  ASSERT_TRUE(przerwany.przerwany);
  EXPECT_GT(std::filesystem::file_size(plik), 200u);
  // Its rank 0 holds the checkpoint until it has noticed and ended; a run started before is refused.
  ASSERT_TRUE(BlokadaZwolniona(plik));

  const TWynikProcesu wznowiony = Uruchom(Mpirun(3), zPlikiem);
  EXPECT_EQ(wznowiony.kod, 0) << wznowiony.bledy;
  EXPECT_TRUE(TWyjscieWyszukiwania(wznowiony.wyjscie) == TWyjscieWyszukiwania(cale.wyjscie));
}

// Every rank reads the same command line: the help, the version and a usage error come once, from rank
// 0, as from one process (mpirun adds its own lines about a rank's status after them).
TEST_F(Klaster, TheHelpAndAUsageErrorComeOnceFromRankZero) {
  const auto Ile = [](const std::string& tekst, const std::string& fragment) {
    std::size_t ile = 0;
    for (std::size_t od = tekst.find(fragment); od != std::string::npos; od = tekst.find(fragment, od + 1)) ++ile;
    return ile;
  };
  const Argumenty przypadki[] = {
      {"--help"},
      {"--version"},
      {"a.tab", "b.tab", "--run", "nic"},
      {"a.tab", "b.tab", "--format", "tsv"},
  };
  for (const Argumenty& wsad : przypadki) {
    SCOPED_TRACE(wsad.back());
    const TWynikProcesu jeden = Uruchom({}, wsad);
    const TWynikProcesu trzy = Uruchom(Mpirun(3), wsad);
    ASSERT_FALSE(jeden.wyjscie.empty() && jeden.bledy.empty());
    EXPECT_EQ(trzy.wyjscie, jeden.wyjscie);
    if (!jeden.bledy.empty()) {
      EXPECT_EQ(Ile(trzy.bledy, jeden.bledy), 1u) << trzy.bledy;
    }
    EXPECT_EQ(trzy.kod == 0, jeden.kod == 0);
  }
}

}  // namespace
