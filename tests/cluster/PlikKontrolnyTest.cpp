// --checkpoint, with knn-batch run as a process: a killed run resumes to the uninterrupted run's output,
// a torn last record is dropped and said so, a damaged one loses itself alone, a record that does not fit
// the search and a checkpoint of other data, options or version are refused, and so is a second run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "KatalogTestowy.h"
#include "ProcesTestowy.h"
#include "WyjscieWyszukiwania.h"

namespace {

using testing::AnyOf;
using testing::Eq;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;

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

// The hold-out searches and the cross-validated ones, whose best so far is by the folds' accuracy.
TEST_F(PlikKontrolny, AKilledRunResumesToTheOutputOfAnUninterruptedOne) {
  const struct {
    std::string tryb;
    std::vector<std::string> walidacja;
  } przypadki[] = {{"subsets", {}},
                   {"subsets-all-k", {}},
                   {"subsets", {"--cv", "loo"}},
                   {"subsets-all-k", {"--cv", "3", "--seed", "5"}}};
  for (const auto& [tryb, walidacja] : przypadki) {
    SCOPED_TRACE(tryb + (walidacja.empty() ? "" : " --cv " + walidacja[1]));
    std::filesystem::remove(plik);
    std::vector<std::string> opcje = {"--run", tryb, "--threads", "2", "--k", "3", "--chunk", "512"};
    opcje.insert(opcje.end(), walidacja.begin(), walidacja.end());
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
    // Perhaps the record the kill cut short, dropped; then what the checkpoint gave back.
    EXPECT_THAT(wznowiony.bledy,
                MatchesRegex("(knn-batch: .*: the last [0-9]+ bytes, from byte [0-9]+, are no whole "
                             "record .*: they are dropped\n)?knn-batch: resumed from " +
                             plik +
                             ": [1-9][0-9]* chunks, [1-9][0-9]* of 16384 combinations done; "
                             "best so far Atrybuty=[01]{14}   K=[0-9]+   " +
                             (walidacja.empty() ? "Total" : "Cross-validated") + " accuracy=[01]\\.[0-9]{4}\n"));
    EXPECT_TRUE(TWyjscieWyszukiwania(wznowiony.wyjscie) == TWyjscieWyszukiwania(cale.wyjscie));
    EXPECT_GT(std::filesystem::file_size(plik), zapisane);

    // Once complete, the checkpoint alone gives the whole output again.
    const TWynikProcesu zPliku = Wsad(zPlikiem);
    EXPECT_TRUE(TWyjscieWyszukiwania(zPliku.wyjscie) == TWyjscieWyszukiwania(cale.wyjscie));
  }
}

// The last record cut short, or followed by bytes that are no record, as a kill while writing leaves
// it: the run says what it drops, computes that chunk again and appends after the last sound one.
// One worker of 2^14 combinations in four chunks, each record 20 + 37 + 8 x 4096 bytes.
TEST_F(PlikKontrolny, ATornLastRecordIsIgnored) {
  const std::vector<std::string> opcje = {"--run",   "subsets", "--threads",    "1",
                                          "--chunk", "4096",    "--checkpoint", plik};
  const TWynikProcesu cale = Wsad(opcje);
  ASSERT_EQ(cale.kod, 0) << cale.bledy;
  const auto pelny = std::filesystem::file_size(plik);
  constexpr std::uintmax_t Rekord = 20 + 37 + 8 * 4096;
  const struct {
    const char* opis;
    std::uintmax_t obciete;
    std::string doklejone;
    std::uintmax_t odBajtu;
  } przypadki[] = {
      {"cut inside the last record", 100, "", pelny - Rekord},
      {"cut inside the last record's marker and length", Rekord - 5, "", pelny - Rekord},
      {"a whole marker, length and checksums of nothing", 0,
       std::string("\xB5KNR\x20\0\0\0\0\0\0\0\x01\x02\x03\x04\x05\x06\x07\x08", 20), pelny},
      {"a spoilt byte in the last record", 0, "X", pelny - Rekord},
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
    EXPECT_THAT(wznowiony.bledy, HasSubstr("knn-batch: " + plik + ": the last "));
    EXPECT_THAT(wznowiony.bledy, HasSubstr(" bytes, from byte " + std::to_string(p.odBajtu) +
                                           ", are no whole record (a run stopped while writing it): they are dropped"));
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

// A cross-validated search's checkpoint names its folds: a resume with other folds (another seed, count
// or method), without --cv, or with --cv on a hold-out search's checkpoint is refused, saying so.
TEST_F(PlikKontrolny, ACheckpointOfOtherFoldsIsRefused) {
  const std::vector<std::string> opcje = {"--run", "subsets", "--k", "3", "--chunk", "4096", "--checkpoint", plik};
  const auto Z = [&opcje](std::vector<std::string> walidacja) {
    walidacja.insert(walidacja.begin(), opcje.begin(), opcje.end());
    return walidacja;
  };
  ASSERT_EQ(Wsad(Z({"--cv", "5"})).kod, 0);
  const std::string folds = "validation: 5 stratified folds, seed 1, folds of the objects 60 bytes, CRC-32 ";
  const std::string zPliku = "knn-batch: " + plik + ": a checkpoint of another search (" + folds;
  const std::string holdOut = katalog.Sciezka("hold-out.ckpt");
  std::vector<std::string> naTescie = opcje;
  naTescie.back() = holdOut;
  ASSERT_EQ(Wsad(naTescie).kod, 0);
  // A hold-out search's header is what it was before the folds came in, so that its files still resume.
  std::ifstream strumien(holdOut, std::ios::binary);
  const std::string bajty{std::istreambuf_iterator<char>(strumien), std::istreambuf_iterator<char>()};
  EXPECT_THAT(bajty.substr(0, bajty.find("\n\n") + 2),
              MatchesRegex("knn-batch checkpoint 2\ntraining: [0-9]+ bytes, CRC-32 [0-9a-f]{8}\ntest: [0-9]+ bytes, "
                           "CRC-32 [0-9a-f]{8}\nrun: subsets\nk: 3\ndistance: kartezjanska\nthreads: 2\nchunk: "
                           "4096\n\n"));
  const struct {
    std::vector<std::string> opcje;
    std::string blad;
  } przypadki[] = {
      {Z({"--cv", "5", "--seed", "2"}), zPliku},
      {Z({"--cv", "5", "--seed", "2"}),
       " in the checkpoint, 5 stratified folds, seed 2, folds of the objects 60 bytes"},
      {Z({"--cv", "3"}), " in the checkpoint, 3 stratified folds, seed 1, folds of the objects 60 bytes, CRC-32 "},
      {Z({"--cv", "loo"}), " in the checkpoint, leave-one-out, 15 folds, folds of the objects 60 bytes, CRC-32 "},
      {opcje, " in the checkpoint, none (the test file) here)"},
      {[&] {
         std::vector<std::string> v = naTescie;
         v.insert(v.end(), {"--cv", "5"});
         return v;
       }(),
       "knn-batch: " + holdOut +
           ": a checkpoint of another search (validation: none (the test file) in the "
           "checkpoint, 5 stratified folds, seed 1, folds of the objects 60 bytes, CRC-32 "},
  };
  const auto pelny = std::filesystem::file_size(plik);
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.blad);
    const TWynikProcesu wynik = Wsad(p.opcje);
    EXPECT_EQ(wynik.kod, 1);
    EXPECT_THAT(wynik.bledy, HasSubstr(p.blad));
    EXPECT_EQ(TWyjscieWyszukiwania(wynik.wyjscie).kombinacje.size(), 0u);
    EXPECT_EQ(std::filesystem::file_size(plik), pelny);
  }
  // The same folds resume it.
  const TWynikProcesu wznowiony = Wsad(Z({"--cv", "5", "--seed", "1"}));
  EXPECT_EQ(wznowiony.kod, 0) << wznowiony.bledy;
  EXPECT_THAT(wznowiony.bledy, HasSubstr("knn-batch: resumed from " + plik + ": 4 chunks, 16384 of 16384"));
}

// A checkpoint taken apart: its header and each record's bytes, and put together again with sound
// checksums, so that a case can change what a record says and nothing else.
struct TRekordy {
  std::string naglowek;
  std::vector<std::string> rekordy;  // each whole: marker, length, checksums, bytes

  explicit TRekordy(const std::string& plik) {
    std::ifstream strumien(plik, std::ios::binary);
    const std::string bajty{std::istreambuf_iterator<char>(strumien), std::istreambuf_iterator<char>()};
    std::size_t od = bajty.find("\n\n") + 2;
    naglowek = bajty.substr(0, od);
    while (od + 20 <= bajty.size()) {
      const std::size_t dlugosc = 20 + static_cast<std::size_t>(Liczba(bajty, od + 4, 8));
      rekordy.push_back(bajty.substr(od, dlugosc));
      od += dlugosc;
    }
  }

  static uint64_t Liczba(std::string_view bajty, std::size_t od, int ile) {
    uint64_t liczba = 0;
    for (int i = 0; i < ile; ++i) liczba |= uint64_t{static_cast<unsigned char>(bajty[od + i])} << (8 * i);
    return liczba;
  }
  static void Wpisz(std::string& bajty, std::size_t od, uint64_t liczba, int ile) {
    for (int i = 0; i < ile; ++i) bajty[od + i] = static_cast<char>((liczba >> (8 * i)) & 0xFF);
  }
  // The record with other bytes after its checksums, its length and checksum made to fit them.
  static std::string Zszyj(std::string rekord) {
    Wpisz(rekord, 4, rekord.size() - 20, 8);
    const auto* b = reinterpret_cast<const Bytef*>(rekord.data());
    Wpisz(rekord, 16, crc32(crc32(0, b + 4, 12), b + 20, static_cast<uInt>(rekord.size() - 20)), 4);
    return rekord;
  }
  // Where record i begins in the file.
  std::size_t Od(std::size_t i) const {
    std::size_t od = naglowek.size();
    for (std::size_t j = 0; j < i; ++j) od += rekordy[j].size();
    return od;
  }
  std::string Plik() const {
    std::string bajty = naglowek;
    for (const std::string& r : rekordy) bajty += r;
    return bajty;
  }
};

// A record's bytes after the checksums: index (8), worker (4), first combination (8), combinations (8),
// first K (4), number of Ks (4), flags (1), then the accuracies.
constexpr std::size_t Indeks = 20, PierwszaKombinacja = 32, Flagi = 56, Dokladnosci = 57;

std::string ZDokladnoscia(std::string rekord, std::size_t ktora, double dokladnosc) {
  TRekordy::Wpisz(rekord, Dokladnosci + 8 * ktora, std::bit_cast<uint64_t>(dokladnosc), 8);
  return TRekordy::Zszyj(rekord);
}

// 64 chunks of 256 combinations of the one worker, recorded in order, on 30 test objects. A record that checks sound
// but does not fit the search is refused with the file and its offset, and nothing is run or changed; the cases that
// once crashed the run or resumed it to a wrong result are among them.
TEST_F(PlikKontrolny, ASoundRecordThatDoesNotFitTheSearchIsRefused) {
  const std::vector<std::string> opcje = {"--run", "subsets", "--threads", "1", "--chunk", "256", "--checkpoint", plik};
  ASSERT_EQ(Wsad(opcje).kod, 0);
  const TRekordy cale(plik);
  ASSERT_EQ(cale.rekordy.size(), 64u);
  const std::string& r = cale.rekordy[0];
  const auto zmieniony = [&](std::size_t od, uint64_t liczba, int ile) {
    std::string inny = r;
    TRekordy::Wpisz(inny, od, liczba, ile);
    return TRekordy::Zszyj(inny);
  };
  std::string innegoWyszukiwania = r;
  TRekordy::Wpisz(innegoWyszukiwania, 12, TRekordy::Liczba(r, 12, 4) ^ 1, 4);
  const struct {
    std::string opis, rekord, blad;
  } przypadki[] = {
      {"an index beyond the search", zmieniony(Indeks, uint64_t{1} << 40, 8),
       "does not fit this search: chunk 1099511627776 of a search of 64 chunks"},
      {"fewer accuracies than the chunk's", TRekordy::Zszyj(r.substr(0, Dokladnosci + 8 * 64)),
       "does not fit this search: 64 accuracies for chunk 0 of 256 evaluations"},
      {"an accuracy that is no share of the test objects", ZDokladnoscia(r, 3, 0.55),
       "does not fit this search: accuracy 0.55 (evaluation 3 of chunk 0) is no share of the 30 test objects"},
      {"an accuracy above 1", ZDokladnoscia(r, 0, 2.0), "accuracy 2 (evaluation 0 of chunk 0) is no share"},
      {"a chunk of another cut", zmieniony(PierwszaKombinacja, 128, 8),
       "does not fit this search: chunk 0 of another cut (worker 0, 256 combinations from 128, 1 K from 5; this "
       "search's is worker 0, 256 combinations from 0, 1 K from 5)"},
      {"unknown flags", zmieniony(Flagi, 4, 1), "does not fit this search: unknown flags 4"},
      {"another search's record", TRekordy::Zszyj(innegoWyszukiwania),
       "belongs to another search's checkpoint; this file is not to be trusted"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    // After three sound records, so that the offset is not the header's end.
    TRekordy uszkodzone = cale;
    uszkodzone.rekordy.resize(3);
    uszkodzone.rekordy.push_back(p.rekord);
    const std::string bajty = uszkodzone.Plik();
    katalog.Zapisz("przeszukanie.ckpt", bajty);
    const TWynikProcesu wynik = Wsad(opcje);
    EXPECT_EQ(wynik.kod, 1);
    EXPECT_THAT(wynik.bledy,
                HasSubstr("knn-batch: " + plik + ": the record at byte " + std::to_string(uszkodzone.Od(3)) + " "));
    EXPECT_THAT(wynik.bledy, HasSubstr(p.blad));
    EXPECT_EQ(TWyjscieWyszukiwania(wynik.wyjscie).kombinacje.size(), 0u);
    EXPECT_EQ(std::filesystem::file_size(plik), bajty.size());
  }
}

// Damage in the middle of the file, and a chunk recorded twice: the run says where, keeps every sound
// record (only the damaged chunk runs again and is appended) and prints the uninterrupted output, each
// line once.
TEST_F(PlikKontrolny, DamageInTheMiddleLosesOnlyTheDamagedRecord) {
  const std::vector<std::string> opcje = {"--run", "subsets", "--threads", "1", "--chunk", "256", "--checkpoint", plik};
  const TWynikProcesu pelny = Wsad(opcje);
  ASSERT_EQ(pelny.kod, 0);
  const TRekordy cale(plik);
  ASSERT_EQ(cale.rekordy.size(), 64u);
  const std::size_t od = cale.Od(10), rekord = cale.rekordy[10].size();
  const auto zBajtem = [&](std::size_t gdzie) {
    std::string bajty = cale.Plik();
    bajty[gdzie] = static_cast<char>(bajty[gdzie] ^ 0x08);
    return bajty;
  };
  TRekordy dluzszy = cale;
  dluzszy.rekordy[10] = TRekordy::Zszyj(cale.rekordy[10] + std::string(8 * 200, '\0'));
  TRekordy powtorzony = cale;
  powtorzony.rekordy.insert(powtorzony.rekordy.begin() + 11, cale.rekordy[10]);
  const struct {
    std::string opis, bajty, uwaga;
    std::size_t dopisane;
  } przypadki[] = {
      {"a changed accuracy", zBajtem(od + Dokladnosci + 8 * 100 + 3),
       "bytes " + std::to_string(od) + " to " + std::to_string(od + rekord - 1) +
           " are a damaged record: they are skipped, and the records from byte " + std::to_string(od + rekord) +
           " on are read",
       rekord},
      {"a spoilt length", zBajtem(od + 5),
       "bytes " + std::to_string(od) + " to " + std::to_string(od + rekord - 1) + " are a damaged record", rekord},
      {"a spoilt marker", zBajtem(od), "bytes " + std::to_string(od) + " to " + std::to_string(od + rekord - 1),
       rekord},
      {"a sound record longer than any chunk's", dluzszy.Plik(),
       "bytes " + std::to_string(od) + " to " + std::to_string(od + rekord + 8 * 200 - 1) + " are a damaged record",
       rekord},
      {"a duplicated record", powtorzony.Plik(),
       "the record at byte " + std::to_string(od + rekord) + " repeats chunk 10, read already: it is skipped", 0},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    katalog.Zapisz("przeszukanie.ckpt", p.bajty);
    const TWynikProcesu wynik = Wsad(opcje);
    EXPECT_EQ(wynik.kod, 0) << wynik.bledy;
    EXPECT_THAT(wynik.bledy, HasSubstr("knn-batch: " + plik + ": " + p.uwaga));
    EXPECT_TRUE(TWyjscieWyszukiwania(wynik.wyjscie) == TWyjscieWyszukiwania(pelny.wyjscie));
    EXPECT_EQ(std::filesystem::file_size(plik), p.bajty.size() + p.dopisane);
  }
}

TEST_F(PlikKontrolny, ACheckpointOfAnotherVersionIsRefused) {
  const std::vector<std::string> opcje = {"--run", "subsets", "--chunk", "4096", "--checkpoint", plik};
  ASSERT_EQ(Wsad(opcje).kod, 0);
  std::string bajty = TRekordy(plik).Plik();
  bajty.replace(0, std::string("knn-batch checkpoint 2").size(), "knn-batch checkpoint 1");
  katalog.Zapisz("przeszukanie.ckpt", bajty);
  const TWynikProcesu wynik = Wsad(opcje);
  EXPECT_EQ(wynik.kod, 1);
  EXPECT_THAT(wynik.bledy, HasSubstr("knn-batch: " + plik +
                                     ": a checkpoint of another version of knn-batch (format 1; this one reads "
                                     "format 2)"));
  EXPECT_EQ(std::filesystem::file_size(plik), bajty.size());
}

// A second run on the checkpoint of one under way is refused, naming the file and the process that
// holds it; the first one's records stay as they were.
TEST_F(PlikKontrolny, ASecondRunOnTheSameCheckpointIsRefused) {
  const std::vector<std::string> opcje = {"--run", "subsets-all-k", "--chunk", "64", "--checkpoint", plik};
  TUruchomienie pierwszy;
  pierwszy.argumenty = {KNN_BATCH, trening, test};
  pierwszy.argumenty.insert(pierwszy.argumenty.end(), opcje.begin(), opcje.end());
  std::optional<TWynikProcesu> drugi;
  // Its first line means its checkpoint is open; while this looks, its output waits and so does it.
  pierwszy.przerwijGdy = [&](const TWynikProcesu& dotad) {
    if (drugi || dotad.wyjscie.find("    K=") == std::string::npos) return false;
    drugi = Wsad(opcje);
    return true;
  };
  pierwszy.sygnal = SIGKILL;
  const TWynikProcesu wynik = Uruchom(pierwszy);
  ASSERT_TRUE(wynik.przerwany);
  ASSERT_TRUE(drugi);
  EXPECT_EQ(drugi->kod, 1);
  EXPECT_THAT(drugi->bledy, HasSubstr("knn-batch: " + plik + ": another run is using this checkpoint (process "));
  EXPECT_THAT(drugi->bledy, HasSubstr(" holds it); let it end, or give this run another file"));
  EXPECT_EQ(TWyjscieWyszukiwania(drugi->wyjscie).kombinacje.size(), 0u);
  // The first run's records, whole but for a last one its kill may have cut short, read back alone.
  const TWynikProcesu wznowiony = Wsad(opcje);
  EXPECT_EQ(wznowiony.kod, 0) << wznowiony.bledy;
  EXPECT_THAT(wznowiony.bledy, Not(HasSubstr("repeats")));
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
