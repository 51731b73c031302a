// knn-batch's results for scripts: JSON and TSV whatever the locale, the best masks, files written
// whole or not at all, failed writes told, and Ctrl+C marked in the exit status and the document.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Format.h"
#include "KatalogTestowy.h"
#include "ProcesTestowy.h"

namespace {

using nlohmann::json;
using testing::HasSubstr;
using Linie_ = std::vector<std::string>;

const std::string Przyklady = KNN_PRZYKLADY;

TWynikProcesu Wsad(const std::string& przyklad, const Linie_& opcje, const std::string& lcAll = "C") {
  TUruchomienie u;
  u.argumenty = {KNN_BATCH, Przyklady + "/" + przyklad + "/tst.tab", Przyklady + "/" + przyklad + "/trn.tab"};
  u.argumenty.insert(u.argumenty.end(), opcje.begin(), opcje.end());
  u.lcAll = lcAll;
  return Uruchom(u);
}

// The accuracy as the text writes it.
std::string Dokladnosc(const json& wynik, const std::string& separator) {
  return "Total accuracy=" + FormatujStalo(wynik["accuracy"].get<double>(), 4, separator);
}

// Each run on both examples: the document parses, its numbers use '.' under a Polish locale too, and it
// says what the text lines say.
TEST(WynikiWsadu, JsonOfEveryRunAgreesWithTheTextLines) {
  const struct {
    const char* przyklad;
    const char* tryb;
    const char* lcAll;
  } przypadki[] = {
      {"iris", "single", "pl_PL.UTF-8"},  {"iris", "sweep", "pl_PL.UTF-8"}, {"iris", "subsets", "C"},
      {"iris", "subsets-all-k", "C"},     {"wine", "single", "C"},          {"wine", "sweep", "C"},
      {"wine", "subsets", "pl_PL.UTF-8"}, {"wine", "subsets-all-k", "C"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.przyklad) + " " + p.tryb + " " + p.lcAll);
    const Linie_ opcje = {"--run", p.tryb, "--no-log", "--threads", "4"};
    const TWynikProcesu tekst = Wsad(p.przyklad, opcje, p.lcAll);
    Linie_ zJson = opcje;
    zJson.insert(zJson.end(), {"--format", "json"});
    const TWynikProcesu dokument = Wsad(p.przyklad, zJson, p.lcAll);
    ASSERT_EQ(tekst.kod, 0);
    ASSERT_EQ(dokument.kod, 0);
    EXPECT_EQ(dokument.bledy, "");
    const json j = json::parse(dokument.wyjscie);  // throws, and fails the test, on anything else
    EXPECT_EQ(dokument.wyjscie.find(','), dokument.wyjscie.find(",\n"));  // no decimal commas anywhere
    const Linie_ linie = Linie(tekst.wyjscie);
    const std::string separator = std::string(p.lcAll) == "C" ? "." : ",";

    EXPECT_EQ(j["settings"]["run"], p.tryb);
    EXPECT_EQ(j["settings"]["threads"], 4);
    EXPECT_EQ(linie[0], "Liczba obiektów: " + std::to_string(j["train"]["objects"].get<int>()));
    EXPECT_EQ(linie[4], "Najmniejsza klasa: " + std::to_string(j["train"]["smallest_class"].get<int>()));
    EXPECT_EQ(j["stopped"], false);
    EXPECT_EQ(j["evaluated"], j["total"]);
    const std::string tryb = p.tryb;
    if (tryb == "single") {
      // "", "Liczba obiektów przetworzonych: N", "", "Total accuracy=...", "Total coverage=...", "",
      // "Atrybuty=<mask>", "", "Czas pracy: ..."
      ASSERT_GE(linie.size(), 14u);
      EXPECT_EQ(linie[linie.size() - 6], Dokladnosc(j["result"], separator));
      EXPECT_EQ(linie[linie.size() - 3], "Atrybuty=" + j["result"]["mask"].get<std::string>());
      int obiekty = 0, wMacierzy = 0;
      for (const json& klasa : j["classes"]) obiekty += klasa["objects"].get<int>();
      for (const json& wiersz : j["confusion"])
        for (const json& liczba : wiersz) wMacierzy += liczba.get<int>();
      EXPECT_EQ("Liczba obiektów przetworzonych: " + std::to_string(obiekty), linie[linie.size() - 8]);
      EXPECT_EQ(wMacierzy, obiekty);
    } else {
      EXPECT_EQ(linie[linie.size() - 3],
                "Atrybuty=" + j["result"]["mask"].get<std::string>() + (tryb == "sweep" ? "    K=" : "   K=") +
                    std::to_string(j["result"]["k"].get<int>()) + "   " + Dokladnosc(j["result"], separator));
    }
    if (tryb == "sweep") {
      EXPECT_EQ(j["per_k"].size(), j["train"]["smallest_class"].get<std::size_t>());
    }
    if (tryb.starts_with("subsets")) {
      ASSERT_GE(j["top"].size(), 10u);
      const json& pierwsza = j["top"][0];
      EXPECT_EQ(pierwsza["mask"], j["result"]["mask"]);
      EXPECT_EQ(pierwsza["k"], j["result"]["k"]);
      EXPECT_EQ(pierwsza["accuracy"], j["result"]["accuracy"]);
      EXPECT_EQ(j["total"], 1 << j["train"]["attributes"].get<int>());
    }
  }
}

// One header, then the rows the table has: test objects, Ks, or every evaluation of a search.
TEST(WynikiWsadu, TsvRowsAreTheRunsTable) {
  const struct {
    const char* tryb;
    const char* naglowek;
    std::size_t wiersze;
  } przypadki[] = {
      {"single", "object\tclass\tpredicted\tsum", 50},
      {"sweep", "k\taccuracy", 33},
      {"subsets", "mask\tattributes\tk\taccuracy", 16},
      {"subsets-all-k", "mask\tattributes\tk\taccuracy", 16 * 33},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.tryb);
    const TWynikProcesu wynik = Wsad("iris", {"--run", p.tryb, "--format", "tsv"}, "pl_PL.UTF-8");
    ASSERT_EQ(wynik.kod, 0);
    const Linie_ linie = Linie(wynik.wyjscie);
    ASSERT_EQ(linie.size(), p.wiersze + 1);
    EXPECT_EQ(linie[0], p.naglowek);
    for (std::size_t i = 1; i < linie.size(); ++i) {
      EXPECT_EQ(std::count(linie[i].begin(), linie[i].end(), '\t'),
                std::ranges::count(std::string_view(p.naglowek), '\t'));
      EXPECT_EQ(linie[i].find(','), std::string::npos) << linie[i];
    }
  }
  // The iris single run with K 5: object 1 (class 1) given class 1.
  const Linie_ wiersze = Linie(Wsad("iris", {"--run", "single", "--format", "tsv"}).wyjscie);
  EXPECT_THAT(wiersze[1], testing::MatchesRegex("1\t1\t1\t[0-9.e+-]+"));
}

// --top: after the result lines, the best masks, ties with the last included; wine has five masks at
// 0.9831 with K 5, all listed even when three are asked for, the first being the result line's.
TEST(WynikiWsadu, TopListsTheBestMasksAndEveryTieWithTheLast) {
  const TWynikProcesu wynik = Wsad("wine", {"--run", "subsets", "--no-log", "--top", "3"});
  ASSERT_EQ(wynik.kod, 0);
  const Linie_ linie = Linie(wynik.wyjscie);
  const auto naglowek = std::find(linie.begin(), linie.end(), "Najlepsze kombinacje:");
  ASSERT_NE(naglowek, linie.end());
  const Linie_ najlepsze(naglowek + 1, linie.end());
  ASSERT_EQ(najlepsze.size(), 5u);
  EXPECT_EQ(najlepsze[0], linie[7]);  // the result line, after the statistics, "" and "Optymalne:"
  for (const std::string& linia : najlepsze) EXPECT_THAT(linia, testing::EndsWith("   K=5   Total accuracy=0.9831"));
  // Without --top the text stays as it was.
  EXPECT_EQ(Linie(Wsad("wine", {"--run", "subsets", "--no-log"}).wyjscie).size(), naglowek - linie.begin() - 1);
}

// --output: the file whole, nothing on standard output, no temporary file left; a place that cannot
// be written, and a full disk under standard output, exit 1 with a message and leave nothing.
TEST(WynikiWsadu, OutputIsWrittenWholeOrNotAtAllAndFailuresAreTold) {
  KatalogTestowy katalog;
  const std::string plik = katalog.Sciezka("wyniki.json");
  const TWynikProcesu zapisany = Wsad("iris", {"--run", "sweep", "--format", "json", "--output", plik});
  EXPECT_EQ(zapisany.kod, 0);
  EXPECT_EQ(zapisany.wyjscie, "");
  std::ifstream strumien(plik);
  const json j = json::parse(strumien);
  EXPECT_EQ(j["per_k"].size(), 33u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(katalog.Sciezka("")), {}), 1);

  const std::string niemozliwy = katalog.Sciezka("brak/wyniki.tsv");
  const TWynikProcesu nieudany = Wsad("iris", {"--run", "sweep", "--format", "tsv", "--output", niemozliwy});
  EXPECT_EQ(nieudany.kod, 1);
  EXPECT_EQ(nieudany.wyjscie, "");
  EXPECT_EQ(nieudany.bledy, "knn-batch: " + niemozliwy + ": No such file or directory\n");

  for (const char* format : {"text", "json"}) {
    TUruchomienie u;
    u.argumenty = {"/bin/sh", "-c",
                   std::string(KNN_BATCH) + " " + Przyklady + "/iris/tst.tab " + Przyklady +
                       "/iris/trn.tab --run sweep --format " + format + " > /dev/full"};
    const TWynikProcesu pelny = Uruchom(u);
    EXPECT_EQ(pelny.kod, 1) << format;
    EXPECT_EQ(pelny.bledy, "knn-batch: standard output: No space left on device\n") << format;
  }
}

std::string Tresc(const std::string& plik) {
  std::ifstream strumien(plik, std::ios::binary);
  return {std::istreambuf_iterator<char>(strumien), std::istreambuf_iterator<char>()};
}

// --output into a device or a FIFO writes there and leaves it what it was; through a symbolic link it
// replaces the link's target, which keeps its mode; what cannot be written is told in words.
TEST(WynikiWsadu, OutputGoesIntoDevicesFifosAndLinkTargetsAndFailuresAreInWords) {
  const Linie_ tsv = {"--run", "sweep", "--format", "tsv"};
  const std::string oczekiwane = Wsad("iris", tsv).wyjscie;
  ASSERT_FALSE(oczekiwane.empty());
  const auto DoPliku = [&](const std::string& plik) {
    Linie_ opcje = tsv;
    opcje.insert(opcje.end(), {"--output", plik});
    return Wsad("iris", opcje);
  };
  const TWynikProcesu wNic = DoPliku("/dev/null");
  EXPECT_EQ(wNic.kod, 0);
  EXPECT_EQ(wNic.bledy, "");
  const TWynikProcesu pelny = DoPliku("/dev/full");
  EXPECT_EQ(pelny.kod, 1);
  EXPECT_EQ(pelny.bledy, "knn-batch: /dev/full: No space left on device\n");
  for (const char* urzadzenie : {"/dev/null", "/dev/full"}) {
    EXPECT_EQ(std::filesystem::symlink_status(urzadzenie).type(), std::filesystem::file_type::character) << urzadzenie;
  }

  KatalogTestowy katalog;
  const std::string fifo = katalog.Sciezka("potok");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string przeczytane;
  std::thread czytelnik([&] { przeczytane = Tresc(fifo); });  // to the writer's end of the file
  const TWynikProcesu doPotoku = DoPliku(fifo);
  czytelnik.join();
  EXPECT_EQ(doPotoku.kod, 0) << doPotoku.bledy;
  EXPECT_EQ(przeczytane, oczekiwane);
  EXPECT_EQ(std::filesystem::symlink_status(fifo).type(), std::filesystem::file_type::fifo);

  const std::string cel = katalog.Zapisz("cel.tsv", "stare\n");
  ASSERT_EQ(::chmod(cel.c_str(), 0600), 0);
  const std::string dowiazanie = katalog.Sciezka("wyniki.tsv");
  std::filesystem::create_symlink("cel.tsv", dowiazanie);
  EXPECT_EQ(DoPliku(dowiazanie).kod, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(dowiazanie));
  EXPECT_EQ(Tresc(cel), oczekiwane);
  EXPECT_EQ(std::filesystem::status(cel).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  const std::string plik = katalog.Zapisz("plik", "");
  const struct {
    std::string nazwa;
    std::string komunikat;
  } bledy[] = {
      {"", "\"\": No such file or directory"},
      {katalog.Sciezka(""), katalog.Sciezka("") + ": Is a directory"},
      {plik + "/wyniki.tsv", plik + "/wyniki.tsv: Not a directory"},
  };
  for (const auto& b : bledy) {
    const TWynikProcesu w = DoPliku(b.nazwa);
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.bledy, "knn-batch: " + b.komunikat + "\n");
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(katalog.Folder()), {}), 4);
}

// A subset search of many seconds' work on 12 attributes: two classes, `obiekty` objects in each file.
struct TDlugieWyszukiwanie {
  KatalogTestowy katalog;
  std::string trening, test;

  explicit TDlugieWyszukiwanie(int obiekty) {
    std::string tekst[2];
    uint32_t x = 7;
    for (std::string& plik : tekst) {
      for (int i = 0; i < obiekty; ++i) {
        for (int j = 0; j < 12; ++j) plik += std::to_string((x = x * 1664525u + 1013904223u) >> 22) + " ";
        plik += std::to_string(i % 2 + 1) + "\n";
      }
    }
    trening = katalog.Zapisz("t.tab", tekst[0]);
    test = katalog.Zapisz("s.tab", tekst[1]);
  }

  // Signalled once the search is under way: its progress bar is on the terminal of standard error.
  TUruchomienie Przerwane(const Linie_& opcje) const {
    TUruchomienie u;
    u.argumenty = {KNN_BATCH, trening, test, "--run", "subsets"};
    u.argumenty.insert(u.argumenty.end(), opcje.begin(), opcje.end());
    u.kolumnyTerminala = 120;
    u.przerwijGdy = [](const TWynikProcesu& dotad) { return dotad.bledy.starts_with("["); };
    return u;
  }
};

// A stopped run's document says the search stopped and how far it got, and so does standard error (after
// the bar, on the terminal); exit status 130.
void SprawdzZatrzymany(const TWynikProcesu& dokument) {
  ASSERT_TRUE(dokument.przerwany);
  ASSERT_EQ(dokument.kod, 130) << dokument.bledy;
  const json j = json::parse(dokument.wyjscie);
  EXPECT_EQ(j["stopped"], true);
  EXPECT_LT(j["evaluated"].get<int>(), 4096);
  EXPECT_TRUE(dokument.bledy.ends_with("\r\x1b[Kknn-batch: stopped: " + std::to_string(j["evaluated"].get<int>()) +
                                       " of 4096 combinations evaluated\r\n"))
      << dokument.bledy;
}

TEST(WynikiWsadu, CtrlCMarksTheResultsStopped) {
  const TDlugieWyszukiwanie dane(400);
  SprawdzZatrzymany(Uruchom(dane.Przerwane({"--format", "json"})));
}

// One Ctrl+C that reaches the program twice, the second time once it has taken the first: a stop every
// time, never an end without the document.
TEST(WynikiWsadu, OneCtrlCDeliveredTwiceIsOneStopEveryTime) {
  const TDlugieWyszukiwanie dane(400);
  TUruchomienie u = dane.Przerwane({"--format", "json"});
  u.razy = 2;
  for (int i = 0; i < 100; ++i) {
    SCOPED_TRACE(i);
    SprawdzZatrzymany(Uruchom(u));
    if (HasFailure()) break;
  }
}

// A Ctrl+C before the run begins (here one waiting as the program starts): nothing is run and nothing
// written, whatever was asked; exit status 130.
TEST(WynikiWsadu, ACtrlCBeforeTheRunEndsTheProgramWithNothingWritten) {
  KatalogTestowy katalog;
  const std::string plik = katalog.Sciezka("wyniki.json");
  for (const Linie_& opcje : {Linie_{}, Linie_{"--run", "sweep", "--format", "json", "--output", plik}}) {
    TUruchomienie u;
    u.argumenty = {KNN_BATCH, Przyklady + "/iris/tst.tab", Przyklady + "/iris/trn.tab"};
    u.argumenty.insert(u.argumenty.end(), opcje.begin(), opcje.end());
    u.przedStartem = true;
    const TWynikProcesu w = Uruchom(u);
    EXPECT_EQ(w.kod, 130);
    EXPECT_EQ(w.wyjscie, "");
    EXPECT_EQ(w.bledy, "knn-batch: stopped: before the run\n");
    EXPECT_TRUE(std::filesystem::is_empty(katalog.Folder()));
  }
}

// SIGTERM and SIGHUP end the program as their default action would, and the file being written for
// --output is neither left half written nor as its temporary file.
TEST(WynikiWsadu, SigtermAndSighupEndTheProgramLeavingNoFile) {
  const TDlugieWyszukiwanie dane(400);
  const std::filesystem::path folder = dane.katalog.Sciezka("wyniki");
  std::filesystem::create_directory(folder);
  const auto tymczasowy = [&folder] { return !std::filesystem::is_empty(folder); };
  for (const int sygnal : {SIGTERM, SIGHUP}) {
    TUruchomienie u = dane.Przerwane({"--format", "json", "--output", (folder / "wyniki.json").string()});
    u.sygnal = sygnal;
    // The temporary file is there when the signal is sent.
    u.przerwijGdy = [&](const TWynikProcesu& dotad) { return dotad.bledy.starts_with("[") && tymczasowy(); };
    const TWynikProcesu w = Uruchom(u);
    EXPECT_TRUE(w.przerwany) << sygnal;
    EXPECT_EQ(w.sygnal, sygnal);
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << sygnal;
  }
}

}  // namespace
