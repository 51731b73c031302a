/*
 * Reads this process's memory and thread figures from /proc, afresh at each call; the one value
 * kept between calls is the starting size in PomiarPamieci. A separate helper runs a procedure in
 * a forked child without root and brings its text back through a pipe.
 */
#include "ZasobyProcesu.h"

#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <thread>

namespace {

// A "Name:   1234 kB" line of /proc/self/status, in kB; -1 when missing.
long PoleStatusu(std::string_view pole) {
  std::ifstream status("/proc/self/status");
  for (std::string linia; std::getline(status, linia);) {
    // The colon must follow at once, so a field whose longer name merely begins with pole is
    // passed over.
    if (!linia.starts_with(pole) || linia.size() <= pole.size() || linia[pole.size()] != ':') continue;
    const std::size_t cyfry = linia.find_first_of("0123456789");
    long wartosc = -1;
    // Parsing stops at the first non-digit: "VmRSS:   1234 kB" gives 1234.
    if (cyfry != std::string::npos) std::from_chars(linia.data() + cyfry, linia.data() + linia.size(), wartosc);
    return wartosc;
  }
  return -1;
}

}  // namespace

PomiarPamieci::PomiarPamieci() {
  // The temporary stream is flushed and closed at the end of this statement, so the reset comes
  // before the starting size is read.
  std::ofstream("/proc/self/clear_refs") << "5";  // resets VmHWM to the present resident size
  poczatekKB_ = PoleStatusu("VmRSS");
}

long PomiarPamieci::WzrostKB() const { return PoleStatusu("VmHWM") - poczatekKB_; }

namespace {
std::string NazwaWatku(const std::filesystem::path& zadanie) {
  std::string nazwa;
  std::getline(std::ifstream(zadanie / "comm"), nazwa);
  return nazwa;
}
}  // namespace

int LiczbaWatkowProcesu(std::string_view oproczNazwy) {
  int watki = 0;
  for (const auto& wpis : std::filesystem::directory_iterator("/proc/self/task"))
    watki += oproczNazwy.empty() || NazwaWatku(wpis.path()) != oproczNazwy;
  return watki;
}

std::string NazwyWatkowProcesu() {
  std::string nazwy;
  for (const auto& wpis : std::filesystem::directory_iterator("/proc/self/task"))
    nazwy += (nazwy.empty() ? "" : ", ") + NazwaWatku(wpis.path());
  return nazwy;
}

bool WatekSpi(pid_t watek) {
  std::ifstream stan("/proc/self/task/" + std::to_string(watek) + "/stat");
  const std::string opis((std::istreambuf_iterator<char>(stan)), std::istreambuf_iterator<char>());
  // Searched from the end, since a thread's name may itself hold a parenthesis.
  const std::size_t nawias = opis.rfind(')');  // the state follows the name in parentheses
  return nawias != std::string::npos && opis.compare(nawias, 3, ") S") == 0;
}

int LiczbaWatkowPoChwili(int oczekiwana, std::string_view oproczNazwy) {
  const auto termin = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (LiczbaWatkowProcesu(oproczNazwy) != oczekiwana && std::chrono::steady_clock::now() < termin)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Counted once more, so after a timeout the caller gets the real number, not the expected one.
  return LiczbaWatkowProcesu(oproczNazwy);
}

std::string WDzieckuBezRoota(const std::function<std::string()>& procedura) {
  int rura[2];
  if (::pipe(rura) != 0) return "no pipe";
  const pid_t dziecko = ::fork();
  if (dziecko == 0) {
    ::close(rura[0]);
    constexpr uid_t Nikt = 65534;
    // The group goes first: once the user is no longer root, setgid would be refused.
    const std::string tekst =
        ::geteuid() == 0 && (::setgid(Nikt) != 0 || ::setuid(Nikt) != 0) ? "could not give up root" : procedura();
    const ssize_t zapisane = ::write(rura[1], tekst.data(), tekst.size());
    ::_exit(zapisane == static_cast<ssize_t>(tekst.size()) ? 0 : 1);
  }
  ::close(rura[1]);
  std::string wynik;
  char bufor[256];
  // Read to the end before waiting, as a child with more text than the pipe holds would block in
  // its write.
  for (ssize_t n; (n = ::read(rura[0], bufor, sizeof bufor)) > 0;) wynik.append(bufor, static_cast<std::size_t>(n));
  ::close(rura[0]);
  ::waitpid(dziecko, nullptr, 0);
  return wynik;
}
