#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "KatalogTestowy.h"
#include "TPlikCaly.h"
#include "ZasobyProcesu.h"

namespace {

namespace fs = std::filesystem;

std::string Tresc(const std::string& plik) {
  std::ifstream strumien(plik, std::ios::binary);
  return {std::istreambuf_iterator<char>(strumien), std::istreambuf_iterator<char>()};
}

std::set<std::string> Nazwy(const fs::path& folder) {
  std::set<std::string> nazwy;
  for (const fs::directory_entry& wpis : fs::directory_iterator(folder)) nazwy.insert(wpis.path().filename().string());
  return nazwy;
}

struct stat Stan(const std::string& nazwa, bool zaDowiazaniem = true) {
  struct stat stan {};
  EXPECT_EQ(zaDowiazaniem ? ::stat(nazwa.c_str(), &stan) : ::lstat(nazwa.c_str(), &stan), 0) << nazwa;
  return stan;
}

void Zapisz(const std::string& nazwa, const std::string& tresc) {
  TPlikCaly plik(nazwa);
  plik.Pisz(tresc);
  plik.Zakoncz();
}

// The text of the failure, or "" when the file was written.
std::string BladZapisuDo(const std::string& nazwa) {
  try {
    Zapisz(nazwa, "tresc\n");
  } catch (const BladZapisu& blad) {
    return blad.what();
  }
  return "";
}

// Devices are written where they are and stay devices; a full one is told in words.
TEST(TPlikCaly, DevicesAreWrittenInPlaceAndStayDevices) {
  EXPECT_EQ(BladZapisuDo("/dev/null"), "");
  EXPECT_EQ(BladZapisuDo("/dev/full"), std::string("/dev/full: ") + std::strerror(ENOSPC));
  for (const char* urzadzenie : {"/dev/null", "/dev/full"}) {
    EXPECT_TRUE(S_ISCHR(Stan(urzadzenie).st_mode)) << urzadzenie;
    EXPECT_EQ(Stan(urzadzenie).st_mode & 0777, 0666u) << urzadzenie;
  }
}

// A FIFO is written into for its reader, not replaced by a file.
TEST(TPlikCaly, AFifoIsWrittenForItsReader) {
  KatalogTestowy katalog;
  const std::string fifo = katalog.Sciezka("potok");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string przeczytane;
  // The reader opens, reads to the end of the writer's data and ends: joining it is the sign.
  std::thread czytelnik([&] {
    std::ifstream strumien(fifo, std::ios::binary);
    przeczytane.assign(std::istreambuf_iterator<char>(strumien), std::istreambuf_iterator<char>());
  });
  EXPECT_NO_THROW(Zapisz(fifo, "przez potok\n"));
  czytelnik.join();
  EXPECT_EQ(przeczytane, "przez potok\n");
  EXPECT_TRUE(S_ISFIFO(Stan(fifo).st_mode));
  EXPECT_EQ(Nazwy(katalog.Folder()), std::set<std::string>{"potok"});
}

// A replaced file keeps its mode and owner; a symbolic link stays a link and its target, in its own
// folder, is replaced, also one not there yet.
TEST(TPlikCaly, AReplacedFileKeepsItsModeAndOwnerAndALinkStaysALink) {
  KatalogTestowy katalog;
  fs::create_directories(katalog.Sciezka("a"));
  fs::create_directories(katalog.Sciezka("b"));
  const std::string prywatny = katalog.Zapisz("b/prywatny.txt", "stare\n");
  ASSERT_EQ(::chmod(prywatny.c_str(), 0600), 0);
  // Only root can give a file to someone else; then its owner must stay.
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(prywatny.c_str(), 1234, 5678), 0);
  }
  const std::string dowiazanie = katalog.Sciezka("a/dowiazanie");
  fs::create_symlink("../b/prywatny.txt", dowiazanie);
  const std::string wiszace = katalog.Sciezka("a/wiszace");
  fs::create_symlink("../b/nowy.txt", wiszace);

  Zapisz(prywatny, "wprost\n");
  EXPECT_EQ(Tresc(prywatny), "wprost\n");
  Zapisz(dowiazanie, "przez dowiazanie\n");
  Zapisz(wiszace, "nowy\n");

  EXPECT_TRUE(S_ISLNK(Stan(dowiazanie, false).st_mode));
  EXPECT_TRUE(S_ISLNK(Stan(wiszace, false).st_mode));
  EXPECT_EQ(fs::read_symlink(dowiazanie), "../b/prywatny.txt");
  EXPECT_EQ(Tresc(prywatny), "przez dowiazanie\n");
  EXPECT_EQ(Tresc(katalog.Sciezka("b/nowy.txt")), "nowy\n");
  const struct stat stan = Stan(prywatny, false);
  EXPECT_TRUE(S_ISREG(stan.st_mode));
  EXPECT_EQ(stan.st_mode & 07777, 0600u);
  if (root) {
    EXPECT_EQ(stan.st_uid, 1234u);
    EXPECT_EQ(stan.st_gid, 5678u);
  }
  EXPECT_EQ(Nazwy(katalog.Sciezka("a")), (std::set<std::string>{"dowiazanie", "wiszace"}));
  EXPECT_EQ(Nazwy(katalog.Sciezka("b")), (std::set<std::string>{"nowy.txt", "prywatny.txt"}));
}

// What cannot be written is told by name in the system's words, leaves what was there and no
// temporary file.
TEST(TPlikCaly, FailuresNameTheFileInWordsAndLeaveNothing) {
  KatalogTestowy katalog;
  const std::string plik = katalog.Zapisz("plik", "stary\n");
  fs::create_directories(katalog.Sciezka("folder/w folderze"));
  const struct {
    std::string nazwa;
    std::string pokazana;
    int kod;
  } przypadki[] = {
      {plik + "/wyniki.txt", plik + "/wyniki.txt", ENOTDIR},
      {"", "\"\"", ENOENT},
      {katalog.Sciezka("folder"), katalog.Sciezka("folder"), EISDIR},
      {katalog.Sciezka("brak/wyniki.txt"), katalog.Sciezka("brak/wyniki.txt"), ENOENT},
  };
  const std::set<std::string> przed = Nazwy(katalog.Folder());
  for (const auto& p : przypadki) {
    EXPECT_EQ(BladZapisuDo(p.nazwa), p.pokazana + ": " + std::strerror(p.kod));
    EXPECT_EQ(Nazwy(katalog.Folder()), przed) << p.nazwa;
  }
  EXPECT_EQ(Tresc(plik), "stary\n");
  EXPECT_EQ(Nazwy(katalog.Sciezka("folder")), std::set<std::string>{"w folderze"});
}

// The signal guard's call removes the temporary file of a writer still at work.
TEST(TPlikCaly, UsunPlikiTymczasoweRemovesTheTemporaryFilesOfLiveWriters) {
  KatalogTestowy katalog;
  const std::string cel = katalog.Sciezka("wyniki.json");
  TPlikCaly pierwszy(cel), drugi(katalog.Sciezka("log.txt"));
  pierwszy.Pisz("{}");
  EXPECT_EQ(Nazwy(katalog.Folder()).size(), 2u);
  UsunPlikiTymczasowe();
  EXPECT_TRUE(Nazwy(katalog.Folder()).empty());
  EXPECT_FALSE(fs::exists(cel));
}

// A set being exchanged keeps the old contents in its temporary files: the removal for a signal
// waits until the exchange is over, so the set is never left half old, half new.
TEST(TPlikCaly, TheRemovalForASignalWaitsForAnExchangeOfASet) {
  KatalogTestowy katalog;
  const std::string cel = katalog.Zapisz("tst.tab", "stare\n");
  TPlikCaly plik(cel);
  plik.Pisz("nowe\n");
  plik.Domknij();
  std::optional<TWymianaZestawu> zestaw(std::in_place);
  plik.Wymien();
  std::atomic<pid_t> usuwajacy{0};
  std::atomic<bool> usuniete{false};
  std::thread sygnal([&] {
    usuwajacy = static_cast<pid_t>(::gettid());
    UsunPlikiTymczasowe();
    usuniete = true;
  });
  while (!usuniete && (usuwajacy == 0 || !WatekSpi(usuwajacy))) std::this_thread::yield();
  EXPECT_FALSE(usuniete);
  EXPECT_EQ(Nazwy(katalog.Folder()).size(), 2u);  // the new file and the old one under the temporary name
  plik.Przywroc();
  zestaw.reset();
  sygnal.join();
  EXPECT_EQ(Nazwy(katalog.Folder()), std::set<std::string>{"tst.tab"});
  EXPECT_EQ(Tresc(cel), "stare\n");
}

// A writer killed outright leaves its temporary file; the next write of the same target removes it,
// and leaves what is not a dead process's temporary file of that target.
TEST(TPlikCaly, TheNextWriteRemovesWhatAKilledWriterLeft) {
  KatalogTestowy katalog;
  const std::string cel = katalog.Sciezka("wyniki");
  const pid_t dziecko = ::fork();
  ASSERT_GE(dziecko, 0);
  if (dziecko == 0) {
    TPlikCaly plik(cel);
    plik.Pisz("niedokonczone");
    plik.Domknij();
    ::kill(::getpid(), SIGKILL);
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(dziecko, &status, 0), dziecko);
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::set<std::string> pozostawione = Nazwy(katalog.Folder());
  ASSERT_EQ(pozostawione.size(), 1u);
  ASSERT_TRUE(pozostawione.begin()->starts_with(".wyniki." + std::to_string(dziecko) + "."));
  // This process's own number with a writer that no longer lives: dead too.
  const std::string wlasna = ".wyniki." + std::to_string(::getpid()) + ".999999.tmp";
  katalog.Zapisz(wlasna, "");
  const std::set<std::string> zostaja = {
      ".wyniki.1.0.tmp",                                      // process 1 lives
      ".wyniki.7." + std::to_string(dziecko) + ".0.tmp",      // the target "wyniki.7"
      ".wyniki.x" + std::to_string(dziecko) + ".0.tmp",       // not a number
      ".wyniki." + std::to_string(dziecko) + ".0.tmp.stare",  // another ending
  };
  for (const std::string& nazwa : zostaja) katalog.Zapisz(nazwa, "");

  Zapisz(cel, "calosc\n");
  EXPECT_EQ(Tresc(cel), "calosc\n");
  std::set<std::string> oczekiwane = zostaja;
  oczekiwane.insert("wyniki");
  EXPECT_EQ(Nazwy(katalog.Folder()), oczekiwane);
}

}  // namespace
