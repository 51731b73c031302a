// --checkpoint, with knn-batch run as a process: a killed run resumes to the uninterrupted run's output,
// a torn last record is ignored, a checkpoint of other data or options is refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KatalogTestowy.h"
#include "ProcesTestowy.h"
#include "WyjscieWyszukiwania.h"

namespace {

using testing::HasSubstr;

struct PlikKontrolny : testing::Test {
  KatalogTestowy katalog;
  // 5 training objects a class: the every-K search runs K from 1 to 5, a line for each mask and K.
  std::string trening = katalog.Zapisz("trening.tab", Zbior14(1, 15));
  std::string test = katalog.Zapisz("test.tab", Zbior14(2, 30));
  std::string plik = katalog.Sciezka("przeszukanie.ckpt");

  TWynikProcesu Wsad(const std::vector<std::string>& opcje, const std::string& treningowy = "") const {
    TUruchomienie u;
    u.argumenty = {KNN_BATCH, treningowy.empty() ? trening : treningowy, test};
    u.argumenty.insert(u.argumenty.end(), opcje.begin(), opcje.end());
    return Uruchom(u);
  }
};

TEST_F(PlikKontrolny, AKilledRunResumesToTheOutputOfAnUninterruptedOne) {
  for (const std::string tryb : {"subsets", "subsets-all-k"}) {
    SCOPED_TRACE(tryb);
    std::filesystem::remove(plik);
    const std::vector<std::string> opcje = {"--run", tryb, "--threads", "2", "--k", "3", "--chunk", "512"};
    const TWynikProcesu cale = Wsad(opcje);
    ASSERT_EQ(cale.kod, 0) << cale.bledy;

    std::vector<std::string> zPlikiem = opcje;
    zPlikiem.insert(zPlikiem.end(), {"--checkpoint", plik});
    std::vector<std::string> zabity = {KNN_BATCH, trening, test};
    zabity.insert(zabity.end(), zPlikiem.begin(), zPlikiem.end());
    const TWynikProcesu przerwany = ZabityWPolowie(zabity, cale.wyjscie);
    ASSERT_TRUE(przerwany.przerwany);
    ASSERT_EQ(przerwany.kod, -1);
    const auto zapisane = std::filesystem::file_size(plik);
    EXPECT_GT(zapisane, 200u);

    const TWynikProcesu wznowiony = Wsad(zPlikiem);
    EXPECT_EQ(wznowiony.kod, 0) << wznowiony.bledy;
    EXPECT_EQ(wznowiony.bledy, "");
    EXPECT_TRUE(TWyjscieWyszukiwania(wznowiony.wyjscie) == TWyjscieWyszukiwania(cale.wyjscie));
    EXPECT_GT(std::filesystem::file_size(plik), zapisane);

    // Once complete, the checkpoint alone gives the whole output again.
    const TWynikProcesu zPliku = Wsad(zPlikiem);
    EXPECT_TRUE(TWyjscieWyszukiwania(zPliku.wyjscie) == TWyjscieWyszukiwania(cale.wyjscie));
  }
}

// The last record cut short, or followed by bytes that are no record, as a kill while writing leaves
// it: the run ignores what is not whole, computes that chunk again and appends after the last sound one.
// One worker of 2^14 combinations in four chunks, each record 12 + 9 + 8 x 4096 bytes.
TEST_F(PlikKontrolny, ATornLastRecordIsIgnored) {
  const std::vector<std::string> opcje = {"--run",   "subsets", "--threads",    "1",
                                          "--chunk", "4096",    "--checkpoint", plik};
  const TWynikProcesu cale = Wsad(opcje);
  ASSERT_EQ(cale.kod, 0) << cale.bledy;
  const auto pelny = std::filesystem::file_size(plik);
  const struct {
    const char* opis;
    std::uintmax_t obciete;
    std::string doklejone;
  } przypadki[] = {
      {"cut inside the last record", 100, ""},
      {"cut inside the last record's length and checksum", 12 + 9 + 8 * 4096 - 5, ""},
      {"a whole length and checksum of nothing", 0, std::string("\x20\0\0\0\0\0\0\0\x01\x02\x03\x04", 12)},
      {"a spoilt byte in the last record", 0, "X"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    Wsad(opcje);  // whole again
    ASSERT_EQ(std::filesystem::file_size(plik), pelny);
    if (p.obciete > 0) std::filesystem::resize_file(plik, pelny - p.obciete);
    if (!p.doklejone.empty()) {
      std::fstream f(plik, std::ios::in | std::ios::out | std::ios::binary);
      if (p.doklejone == "X") {
        f.seekg(static_cast<std::streamoff>(pelny - 3));
        const char bajt = static_cast<char>(f.get() ^ 0x40);
        f.seekp(static_cast<std::streamoff>(pelny - 3));
        f.put(bajt);
      } else {
        f.seekp(0, std::ios::end);
        f.write(p.doklejone.data(), static_cast<std::streamsize>(p.doklejone.size()));
      }
    }
    const TWynikProcesu wznowiony = Wsad(opcje);
    EXPECT_EQ(wznowiony.kod, 0) << wznowiony.bledy;
    EXPECT_TRUE(TWyjscieWyszukiwania(wznowiony.wyjscie) == TWyjscieWyszukiwania(cale.wyjscie));
    EXPECT_EQ(std::filesystem::file_size(plik), pelny);
  }
}

// Another copy of the data, or other options that decide the results, and the file is left alone with
// a message that says what differs; so is a file that is no checkpoint.
TEST_F(PlikKontrolny, ACheckpointOfOtherDataOrOptionsIsRefused) {
  const std::vector<std::string> opcje = {"--run", "subsets", "--k", "3", "--chunk", "4096", "--checkpoint", plik};
  ASSERT_EQ(Wsad(opcje).kod, 0);
  const auto pelny = std::filesystem::file_size(plik);
  std::string inny = Zbior14(1, 45);
  inny[0] = inny[0] == '1' ? '2' : '1';
  const std::string innyTrening = katalog.Zapisz("inny.tab", inny);
  const struct {
    std::vector<std::string> opcje;
    std::string treningowy, roznica;
  } przypadki[] = {
      {opcje, innyTrening, "training: "},
      {{"--run", "subsets", "--k", "2", "--chunk", "4096", "--checkpoint", plik}, "", "k: 3 in the checkpoint, 2 here"},
      {{"--run", "subsets-all-k", "--chunk", "4096", "--checkpoint", plik},
       "",
       "run: subsets in the checkpoint, subsets-all-k here"},
      {{"--run", "subsets", "--k", "3", "--checkpoint", plik, "--distance", "miejska", "--chunk", "4096"},
       "",
       "distance: kartezjanska in the checkpoint, miejska here"},
      {{"--run", "subsets", "--k", "3", "--checkpoint", plik, "--threads", "4", "--chunk", "4096"},
       "",
       "threads: 2 in the checkpoint, 4 here"},
      {{"--run", "subsets", "--k", "3", "--checkpoint", plik, "--chunk", "100"},
       "",
       "chunk: 4096 in the checkpoint, 100 here"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.roznica);
    const TWynikProcesu wynik = Wsad(p.opcje, p.treningowy);
    EXPECT_EQ(wynik.kod, 1);
    EXPECT_THAT(wynik.bledy, HasSubstr("knn-batch: " + plik + ": a checkpoint of another search ("));
    EXPECT_THAT(wynik.bledy, HasSubstr(p.roznica));
    EXPECT_EQ(TWyjscieWyszukiwania(wynik.wyjscie).kombinacje.size(), 0u);
    EXPECT_EQ(std::filesystem::file_size(plik), pelny);
  }
  const std::string obcy = katalog.Zapisz("obcy.txt", "zakupy: chleb\n");
  const TWynikProcesu wynik = Wsad({"--run", "subsets", "--checkpoint", obcy});
  EXPECT_EQ(wynik.kod, 1);
  EXPECT_THAT(wynik.bledy, HasSubstr(obcy + ": not a checkpoint of knn-batch"));
}

TEST_F(PlikKontrolny, TheChunkOptionsGoWithTheSubsetSearchesOnly) {
  for (const auto& [opcje, blad] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"--checkpoint", plik}, "--checkpoint needs --run subsets or subsets-all-k"},
           {{"--run", "sweep", "--chunk", "8"}, "--chunk needs --run subsets or subsets-all-k"},
           {{"--run", "subsets", "--chunk", "0"}, "--chunk: bad value '0' (expected a whole number from 1)"}}) {
    const TWynikProcesu wynik = Wsad(opcje);
    EXPECT_EQ(wynik.kod, 2);
    EXPECT_EQ(wynik.bledy, "knn-batch: " + blad + " (see knn-batch --help)\n");
    EXPECT_FALSE(std::filesystem::exists(plik));
  }
}

}  // namespace
