// The subset searches over the ranks of an Open MPI job on this machine: the same output as one
// process, whatever the ranks and threads, cross-validated (--cv) too; a rank with another copy of the
// data refuses the run; a run killed mid-way resumes over the ranks from its checkpoint.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <dirent.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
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

Argumenty Razem(Argumenty a, const Argumenty& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The process of the rank in the job whose environment holds the mark; 0 when there is none.
pid_t ProcesRangi(int ranga, const std::string& znacznik) {
  const std::unique_ptr<DIR, int (*)(DIR*)> katalog(::opendir("/proc"), ::closedir);
  for (const dirent* wpis; katalog && (wpis = ::readdir(katalog.get())) != nullptr;) {
    const std::string nazwa = wpis->d_name;
    if (nazwa.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream plik("/proc/" + nazwa + "/environ", std::ios::binary);
    const std::string srodowisko{std::istreambuf_iterator<char>(plik), std::istreambuf_iterator<char>()};
    const auto jest = [&](const std::string& zmienna) {
      return srodowisko.find('\0' + zmienna + '\0') != std::string::npos || srodowisko.starts_with(zmienna + '\0');
    };
    if (jest(znacznik) && jest("OMPI_COMM_WORLD_RANK=" + std::to_string(ranga))) return std::stoi(nazwa);
  }
  return 0;
}

// The data of the tests that stop a job: a subset search of some seconds on two ranks of one thread,
// in chunks small enough that every rank has several.
struct DlugieWyszukiwanie {
  explicit DlugieWyszukiwanie(KatalogTestowy& katalog)
      : plik(katalog.Sciezka("przeszukanie.ckpt")),
        wsad{katalog.Zapisz("trening.tab", Zbior14(3, 640)), katalog.Zapisz("test.tab", Zbior14(4, 640)), "--run",
             "subsets", "--no-log"} {}
  Argumenty Pocietego() const { return Razem(wsad, {"--chunk", "64"}); }
  std::string plik;
  Argumenty wsad;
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

// The cross-validated searches in chunks over the ranks (and over one rank's threads, cut for
// --workers): the one-process --cv output, its lines (a line per mask and K with the log), its tsv rows
// and its document (the choice, its folds' and held-out figures, the best masks and their held-out
// scores), ties among masks (many subsets of these data tie) met in the one-process order; N-fold and
// leave-one-out.
TEST_F(Klaster, CrossValidatedSearchesOverTheRanksGiveTheOutputOfOneProcess) {
  const std::string trening14 = katalog.Zapisz("trening.tab", Zbior14(7, 45));
  const std::string test14 = katalog.Zapisz("test.tab", Zbior14(8, 30));
  const std::string malyTrening14 = katalog.Zapisz("maly.tab", Zbior14(9, 15));
  const struct {
    std::string opis, trening, test, tryb, cv;
  } przypadki[] = {
      {"wine", KNN_PRZYKLADY "/wine/tst.tab", KNN_PRZYKLADY "/wine/trn.tab", "subsets", "10"},
      {"14 attributes", trening14, test14, "subsets", "loo"},
      {"14 attributes, 15 training objects", malyTrening14, test14, "subsets-all-k", "5"},
      {"14 attributes, 15 training objects", malyTrening14, test14, "subsets-all-k", "loo"},
  };
  // The one-process runs' cut, two workers, whatever threads a rank runs.
  const struct {
    int rangi;
    Argumenty opcje;
  } uklady[] = {{1, {"--workers", "2", "--threads", "1", "--chunk", "100"}},
                {2, {"--chunk", "300"}},
                {3, {"--workers", "2", "--threads", "1", "--chunk", "97"}}};
  // The document without what may differ: the time and the threads.
  const auto Dokument = [](const std::string& wyjscie) {
    nlohmann::json dokument = nlohmann::json::parse(wyjscie);
    dokument.erase("elapsed_s");
    dokument["settings"].erase("threads");
    return dokument;
  };
  const auto Wiersze = [](const std::string& wyjscie) {
    const std::vector<std::string> linie = Linie(wyjscie);
    return std::multiset<std::string>(linie.begin(), linie.end());
  };
  for (const auto& zbior : przypadki) {
    const Argumenty wsad = {zbior.trening, zbior.test, "--run", zbior.tryb, "--cv", zbior.cv, "--top", "12"};
    const TWynikProcesu tekst = Uruchom({}, wsad);
    ASSERT_EQ(tekst.kod, 0) << tekst.bledy;
    const TWynikProcesu tsv = Uruchom({}, Razem(wsad, {"--format", "tsv"}));
    const TWynikProcesu json = Uruchom({}, Razem(wsad, {"--format", "json"}));
    ASSERT_THAT(tekst.wyjscie, HasSubstr("\nBest by cross-validation:\nAtrybuty="));
    for (const auto& u : uklady) {
      SCOPED_TRACE(zbior.opis + " " + zbior.tryb + " --cv " + zbior.cv + " ranks=" + std::to_string(u.rangi));
      const TWynikProcesu wynik = Uruchom(Mpirun(u.rangi), Razem(wsad, u.opcje));
      EXPECT_EQ(wynik.kod, 0) << wynik.bledy;
      EXPECT_EQ(wynik.bledy, "");
      EXPECT_TRUE(TWyjscieWyszukiwania(wynik.wyjscie) == TWyjscieWyszukiwania(tekst.wyjscie));
      EXPECT_EQ(Wiersze(Uruchom(Mpirun(u.rangi), Razem(Razem(wsad, u.opcje), {"--format", "tsv"})).wyjscie),
                Wiersze(tsv.wyjscie));
      EXPECT_EQ(Dokument(Uruchom(Mpirun(u.rangi), Razem(Razem(wsad, u.opcje), {"--format", "json"})).wyjscie),
                Dokument(json.wyjscie));
    }
  }
}

// Started by mpirun with one process for each rank, the second reading another copy of the training
// file, or making other folds of it: the run is refused before anything is searched.
TEST_F(Klaster, ARankWithOtherDataRefusesTheRun) {
  const std::string trening = katalog.Zapisz("a.tab", Zbior14(7, 45));
  std::string inny = Zbior14(7, 45);
  inny[2] = inny[2] == '5' ? '6' : '5';
  const std::string innyTrening = katalog.Zapisz("b.tab", inny);
  const std::string test = katalog.Zapisz("test.tab", Zbior14(8, 30));
  const struct {
    Argumenty zerowa, pierwsza;
    std::string roznica;
  } przypadki[] = {
      {{trening}, {innyTrening}, "rank 1 has training file " + std::to_string(inny.size()) + " bytes, CRC-32 "},
      {{trening, "--cv", "5"},
       {trening, "--cv", "5", "--seed", "2"},
       "rank 1 has folds 5 stratified folds, seed 2, folds of the objects 180 bytes, CRC-32 "},
      {{trening, "--cv", "5"}, {trening}, "rank 1 has folds none (no --cv), rank 0 has folds 5 stratified folds"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.roznica);
    Argumenty argumenty = Mpirun(1);
    for (const Argumenty* rangi : {&p.zerowa, &p.pierwsza}) {
      if (rangi == &p.pierwsza) argumenty.insert(argumenty.end(), {":", "-np", "1"});
      argumenty.insert(argumenty.end(), {KNN_BATCH, rangi->front(), test, "--run", "subsets"});
      argumenty.insert(argumenty.end(), rangi->begin() + 1, rangi->end());
    }
    TUruchomienie u;
    u.argumenty = argumenty;
    const TWynikProcesu wynik = Uruchom(u);
    EXPECT_NE(wynik.kod, 0);
    EXPECT_EQ(wynik.wyjscie, "");
    EXPECT_THAT(wynik.bledy, HasSubstr("knn-batch: the ranks do not share the same data and options (" + p.roznica));
  }
}

// Rank 0 of knn-batch beside the rank that breaks the protocol in the case named, after a first run
// that, refused, leaves rank 0's description in opis for that rank to give.
TWynikProcesu ZRangaObca(KatalogTestowy& katalog, const std::string& przypadek) {
  const std::string trening = katalog.Zapisz("trening.tab", Zbior14(7, 45));
  const std::string test = katalog.Zapisz("test.tab", Zbior14(8, 30));
  const std::string opis = katalog.Sciezka("opis");
  const auto zObca = [&](const std::string& jaki) {
    TUruchomienie u;
    u.argumenty = Razem(Mpirun(1), {KNN_BATCH, trening, test, "--run", "subsets", "--threads", "2", "--chunk", "64",
                                    "--rank-timeout", "2", ":", "-np", "1", RANGA_OBCA, opis, jaki});
    u.limit = std::chrono::seconds(120);
    return Uruchom(u);
  };
  if (!std::filesystem::exists(opis)) {
    EXPECT_NE(zObca("").kod, 0);
    EXPECT_TRUE(std::filesystem::exists(opis));
  }
  return zObca(przypadek);
}

// A rank whose message is of the wrong size, of no known kind, or the results of no chunk of the search:
// rank 0 ends the job with an error that names the rank, and uses nothing of it.
TEST_F(Klaster, AMessageThatDoesNotFitIsAnErrorNamingTheRank) {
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
    const TWynikProcesu wynik = ZRangaObca(katalog, p.przypadek);
    EXPECT_NE(wynik.kod, 0);
    EXPECT_FALSE(wynik.zabity);
    EXPECT_THAT(wynik.bledy, HasSubstr(p.blad));
    EXPECT_THAT(wynik.wyjscie, Not(HasSubstr("Optymalne")));
  }
}

// A rank that takes a chunk and goes on saying it has done nothing of it (a hung worker) is given up after
// --rank-timeout: the job ends with the result so far, as a stop does.
TEST_F(Klaster, ARankThatMakesNoProgressOnItsChunkIsGivenUp) {
  const TWynikProcesu wynik = ZRangaObca(katalog, "bez-postepu");
  EXPECT_EQ(wynik.kod, 130) << wynik.bledy;
  EXPECT_THAT(wynik.bledy, HasSubstr("knn-batch: rank 1 (an unknown host) has made no progress on its chunks for 2 s "
                                     "(hung?): the search stops with its chunks "));
  EXPECT_THAT(wynik.wyjscie, HasSubstr("\nOptymalne:\nAtrybuty="));
}

// The hold-out search and a cross-validated one (whose output without a checkpoint the ranks are
// compared with: it is the one-process search's, its held-out figures after the search's own).
TEST_F(Klaster, ARunKilledMidWayResumesOverTheRanks) {
  const std::string trening = katalog.Zapisz("trening.tab", Zbior14(3, 45));
  const std::string test = katalog.Zapisz("test.tab", Zbior14(4, 30));
  const std::string plik = katalog.Sciezka("przeszukanie.ckpt");
  for (const Argumenty& walidacja : {Argumenty{}, Argumenty{"--cv", "5", "--seed", "7"}}) {
    SCOPED_TRACE(walidacja.empty() ? "hold-out" : "--cv 5");
    std::filesystem::remove(plik);
    const Argumenty wsad =
        Razem({trening, test, "--run", "subsets-all-k", "--threads", "2", "--chunk", "256"}, walidacja);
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
    EXPECT_THAT(wznowiony.bledy, HasSubstr("knn-batch: resumed from " + plik + ": "));
    EXPECT_TRUE(TWyjscieWyszukiwania(wznowiony.wyjscie) == TWyjscieWyszukiwania(cale.wyjscie));
  }
}

// A data file that no rank can read: the loader's message, then which file and why.
TEST_F(Klaster, DataMissingOnEveryRankIsNamedWithItsReason) {
  const std::string brak = katalog.Sciezka("brak.tab");
  const std::string test = katalog.Zapisz("test.tab", Zbior14(8, 30));
  const TWynikProcesu wynik = Uruchom(Mpirun(2), {brak, test, "--run", "subsets"});
  EXPECT_NE(wynik.kod, 0);
  EXPECT_EQ(wynik.wyjscie, "");
  EXPECT_THAT(wynik.bledy, testing::StartsWith("File not found\nknn-batch: cannot read " + brak +
                                               ": No such file or directory (on every rank)\n"));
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

namespace {

// Under mpirun with --no-log, rank 0 writes progress lines to its standard error (mpirun's pipe); a
// Ctrl+C to mpirun ends the job with the result so far within seconds, and the same command resumes,
// with another thread count, saying first what its checkpoint gave back. A cross-validated search
// stops and resumes so too, its lines counting fold evaluations (5 folds x 16384 masks) and its best
// so far by the folds' accuracy.
TEST_F(Klaster, ACtrlCToMpirunEndsTheJobWithItsResultAndTheSameCommandResumes) {
  const DlugieWyszukiwanie d(katalog);
  const struct {
    Argumenty walidacja;
    std::string razem, dokladnosc;
  } przypadki[] = {{{}, "16383", "Total accuracy"}, {{"--cv", "5"}, "81920", "Cross-validated accuracy"}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.dokladnosc);
    std::filesystem::remove(d.plik);
    const TWynikProcesu cale = Uruchom({}, Razem(Razem(d.wsad, p.walidacja), {"--threads", "2"}));
    ASSERT_EQ(cale.kod, 0);
    // The cut of the one-process run with two threads, whatever threads each run takes.
    const Argumenty zPlikiem = Razem(Razem(d.Pocietego(), p.walidacja), {"--checkpoint", d.plik, "--workers", "2"});

    TUruchomienie u;
    u.argumenty = Razem(Razem(Mpirun(2), {KNN_BATCH}), Razem(zPlikiem, {"--threads", "1", "--progress", "1"}));
    u.limit = std::chrono::seconds(120);
    std::chrono::steady_clock::time_point wyslany{};
    u.przerwijGdy = [&wyslany](const TWynikProcesu& dotad) {
      if (dotad.bledy.find("ranks working: 2 of 2") == std::string::npos) return false;
      wyslany = std::chrono::steady_clock::now();
      return true;
    };
    const TWynikProcesu przerwany = Uruchom(u);
    const auto czas = std::chrono::steady_clock::now() - wyslany;
    ASSERT_TRUE(przerwany.przerwany) << przerwany.bledy;
    EXPECT_LT(czas, std::chrono::seconds(5));
    EXPECT_THAT(przerwany.bledy, testing::ContainsRegex("knn-batch: [0-9]+ of " + p.razem +
                                                        " done \\([0-9]+ %\\), [0-9.]+ a second, [0-9]+ (s|min) "
                                                        "left; best so far Atrybuty=[01]{14}   K=5   " +
                                                        p.dokladnosc + "=[01]\\.[0-9]{4}; ranks working: 2 of 2\n"));
    EXPECT_THAT(przerwany.bledy, HasSubstr("knn-batch: stopped: "));
    EXPECT_THAT(przerwany.wyjscie,
                HasSubstr(p.walidacja.empty() ? "\nOptymalne:\nAtrybuty=" : "\nBest by cross-validation:\nAtrybuty="));
    ASSERT_TRUE(BlokadaZwolniona(d.plik));

    const TWynikProcesu wznowiony = Uruchom(Mpirun(3), Razem(zPlikiem, {"--threads", "4"}));
    EXPECT_EQ(wznowiony.kod, 0) << wznowiony.bledy;
    EXPECT_THAT(wznowiony.bledy, testing::StartsWith("knn-batch: resumed from " + d.plik + ": "));
    EXPECT_THAT(wznowiony.bledy, testing::ContainsRegex(": [1-9][0-9]* chunks, [1-9][0-9]* of 16384 combinations done; "
                                                        "best so far Atrybuty="));
    EXPECT_TRUE(TWyjscieWyszukiwania(wznowiony.wyjscie) == TWyjscieWyszukiwania(cale.wyjscie));
  }
}

// A rank stopped (SIGSTOP) mid-way is given up by rank 0 once it has been silent for --rank-timeout: the
// job ends with the result so far, as a stop does, naming the rank and its host, and the checkpoint
// resumes in one process without --chunk: it keeps the checkpoint's chunk.
TEST_F(Klaster, ARankThatStopsAnsweringIsGivenUpAndTheJobEndsWithItsResult) {
  const DlugieWyszukiwanie d(katalog);
  const Argumenty zPlikiem = Razem(d.wsad, {"--checkpoint", d.plik, "--threads", "1"});
  const std::string znacznik = "KNN_TEST_ZADANIA=" + katalog.Sciezka("");
  TUruchomienie u;
  u.argumenty = Razem(Razem(Mpirun(3), {KNN_BATCH}),
                      Razem(zPlikiem, {"--chunk", "64", "--progress", "1", "--rank-timeout", "2"}));
  u.zmienne = {znacznik};
  u.limit = std::chrono::seconds(120);
  pid_t zatrzymany = 0;
  u.przerwijGdy = [&](const TWynikProcesu& dotad) {
    if (zatrzymany == 0 && dotad.bledy.find("ranks working: 3 of 3") != std::string::npos &&
        (zatrzymany = ProcesRangi(1, znacznik)) != 0)
      ::kill(zatrzymany, SIGSTOP);
    return false;
  };
  const TWynikProcesu wynik = Uruchom(u);
  if (zatrzymany != 0 && ProcesRangi(1, znacznik) == zatrzymany) ::kill(zatrzymany, SIGKILL);
  ASSERT_NE(zatrzymany, 0) << wynik.bledy;
  EXPECT_FALSE(wynik.zabity);
  EXPECT_EQ(wynik.kod, 130) << wynik.bledy;
  EXPECT_THAT(wynik.bledy,
              testing::ContainsRegex("knn-batch: rank 1 \\(host [^)]+\\) has sent nothing for 2 s "
                                     "\\(stopped, hung or lost\\?\\): the search stops with its chunks "
                                     "[0-9, ]+ undone, and its result is incomplete; the same command with "
                                     "--checkpoint resumes it\n"));
  EXPECT_THAT(wynik.bledy, HasSubstr("knn-batch: stopped: "));
  EXPECT_THAT(wynik.wyjscie, HasSubstr("\nOptymalne:\nAtrybuty="));
  ASSERT_TRUE(BlokadaZwolniona(d.plik));

  const TWynikProcesu wznowiony = Uruchom({}, zPlikiem);
  EXPECT_EQ(wznowiony.kod, 0) << wznowiony.bledy;
  EXPECT_THAT(wznowiony.bledy, testing::StartsWith("knn-batch: resumed from "));
  const TWynikProcesu cale = Uruchom({}, Razem(d.wsad, {"--threads", "1"}));
  EXPECT_TRUE(TWyjscieWyszukiwania(wznowiony.wyjscie) == TWyjscieWyszukiwania(cale.wyjscie));
}

}  // namespace
