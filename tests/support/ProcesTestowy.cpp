/*
 * Runs a program as a child process, gathers what it writes to standard output and error, and
 * reports how it ended. Uruchom prepares arguments, environment and descriptors before the fork,
 * so the child has only to set up its descriptors and signals and exec. The parent then polls both
 * streams against a single deadline, may send the signal as output arrives, and reaps the child
 * once the streams are done.
 */
#include "ProcesTestowy.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <thread>

extern char** environ;

namespace {

// For the parent only: the child reports its own failures by exit status 127, since an exception
// there would unwind through a second copy of the test.
void Sprawdz(bool warunek, const char* co) {
  if (!warunek) throw std::runtime_error(std::string(co) + " failed");
}

// The test's environment with LC_ALL and the variables named replaced.
std::vector<std::string> Srodowisko(const TUruchomienie& u) {
  std::vector<std::string> zmienne = u.zmienne;
  zmienne.push_back("LC_ALL=" + u.lcAll);
  // The '=' stays in the name, so LC_ALL= cannot match a longer name that begins alike; an entry
  // without one gives npos + 1 = 0, an empty name.
  const auto nazwa = [](std::string_view z) { return z.substr(0, z.find('=') + 1); };
  std::vector<std::string> srodowisko;
  for (char** z = environ; *z; ++z) {
    const bool zastapiona =
        std::any_of(zmienne.begin(), zmienne.end(), [&](const std::string& nowa) { return nazwa(nowa) == nazwa(*z); });
    if (!zastapiona) srodowisko.emplace_back(*z);
  }
  srodowisko.insert(srodowisko.end(), zmienne.begin(), zmienne.end());
  return srodowisko;
}

// The pointers lead into the strings' own buffers, so teksty must outlive the result unchanged.
// The closing null is how execve finds the end.
std::vector<char*> Wskazniki(std::vector<std::string>& teksty) {
  std::vector<char*> wskazniki;
  for (auto& t : teksty) wskazniki.push_back(t.data());
  wskazniki.push_back(nullptr);
  return wskazniki;
}

// A pseudo-terminal: the controlling side for the test, the terminal side for the program.
std::pair<int, int> Terminal(int kolumny) {
  const int glowny = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  Sprawdz(glowny >= 0 && ::grantpt(glowny) == 0 && ::unlockpt(glowny) == 0, "posix_openpt");
  const int podrzedny = ::open(::ptsname(glowny), O_RDWR | O_NOCTTY | O_CLOEXEC);
  Sprawdz(podrzedny >= 0, "open pts");
  // Set before the program starts, so that it finds the width at its first look.
  winsize rozmiar{};
  rozmiar.ws_row = 24;
  rozmiar.ws_col = static_cast<unsigned short>(kolumny);
  ::ioctl(podrzedny, TIOCSWINSZ, &rozmiar);
  return {glowny, podrzedny};
}

// Whether the signal waits, sent to the process but not yet taken by it; false once it has ended.
bool Oczekuje(pid_t pid, int sygnal) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string linia; std::getline(status, linia);) {
    if (linia.starts_with("State:") && linia.find('Z') != std::string::npos) return false;
    if (linia.starts_with("ShdPnd:") || linia.starts_with("SigPnd:")) {
      // The masks are hexadecimal with signal n at bit n - 1: SIGINT is 2, so a mask ending in 2
      // has it pending.
      const unsigned long long maska = std::stoull(linia.substr(linia.find(':') + 1), nullptr, 16);
      if ((maska >> (sygnal - 1)) & 1) return true;
    }
  }
  return false;
}

}  // namespace

TWynikProcesu Uruchom(const TUruchomienie& u) {
  int wyjscie[2], bledy[2];
  Sprawdz(::pipe2(wyjscie, O_CLOEXEC) == 0, "pipe");
  if (u.kolumnyTerminala > 0) {
    std::tie(bledy[0], bledy[1]) = Terminal(u.kolumnyTerminala);
  } else {
    Sprawdz(::pipe2(bledy, O_CLOEXEC) == 0, "pipe");
  }

  // These copies own the text behind argv and envp, and are built before the fork because
  // allocating memory is not async-signal-safe.
  std::vector<std::string> argumenty = u.argumenty;
  std::vector<std::string> srodowisko = Srodowisko(u);
  const std::vector<char*> argv = Wskazniki(argumenty), envp = Wskazniki(srodowisko);
  const pid_t pid = ::fork();
  Sprawdz(pid >= 0, "fork");
  if (pid == 0) {
    // Only async-signal-safe calls up to the exec: the test may have threads of its own.
    const int nic = ::open("/dev/null", O_RDONLY);
    // Descriptors made by dup2 do not inherit close-on-exec, so these stay open in the program
    // while the pipe ends they came from close.
    if (nic < 0 || ::dup2(nic, STDIN_FILENO) < 0 || ::dup2(wyjscie[1], STDOUT_FILENO) < 0 ||
        ::dup2(bledy[1], STDERR_FILENO) < 0)
      ::_exit(127);
    // The program must see Ctrl+C and the ending signals even when the test runner ignores them.
    struct sigaction domyslna {};
    domyslna.sa_handler = SIG_DFL;
    for (const int sygnal : {SIGHUP, SIGINT, SIGTERM}) ::sigaction(sygnal, &domyslna, nullptr);
    // The mask too passes through fork and exec, so it is set whole: empty, or holding just the
    // signal that is to wait.
    sigset_t maska;
    sigemptyset(&maska);
    if (u.przedStartem) sigaddset(&maska, u.sygnal);
    ::sigprocmask(SIG_SETMASK, &maska, nullptr);
    // Blocked, it waits through the exec for the program to take it.
    if (u.przedStartem) ::kill(::getpid(), u.sygnal);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(wyjscie[1]);
  ::close(bledy[1]);

  TWynikProcesu wynik;
  pollfd zrodla[2] = {{wyjscie[0], POLLIN, 0}, {bledy[0], POLLIN, 0}};
  std::string* cele[2] = {&wynik.wyjscie, &wynik.bledy};
  // Streams not yet at their end. They can reach it because the parent has closed its own write
  // ends above.
  int otwarte = 2;
  const auto termin = std::chrono::steady_clock::now() + u.limit;
  const auto przerwij = [&] {
    // Set before sending, so the signals go out in one round however much output follows.
    wynik.przerwany = true;
    for (int i = 0; i < u.razy; ++i) {
      if (i > 0) {
        // Looked at every millisecond until taken, within the limit.
        while (Oczekuje(pid, u.sygnal) && std::chrono::steady_clock::now() < termin)
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      ::kill(pid, u.sygnal);
    }
  };
  wynik.przerwany = u.przedStartem;
  while (otwarte > 0) {
    const auto zostalo =
        std::chrono::duration_cast<std::chrono::milliseconds>(termin - std::chrono::steady_clock::now());
    // Clamped to 0, because poll takes a negative time as no limit. After the kill that is wanted:
    // only the remaining output and the end of the streams are awaited.
    const int czekaj = wynik.zabity ? -1 : static_cast<int>(std::max<long long>(zostalo.count(), 0));
    const int gotowe = ::poll(zrodla, 2, czekaj);
    if (gotowe < 0) {
      if (errno == EINTR) continue;
      break;
    }
    // The deadline has passed. The loop goes on, so output written before the kill is still
    // collected.
    if (gotowe == 0) {
      ::kill(pid, SIGKILL);
      wynik.zabity = true;
      continue;
    }
    for (int i = 0; i < 2; ++i) {
      // A closed stream keeps its place with descriptor -1, which poll skips. A hangup without
      // data also sets revents and so reaches the read below.
      if (zrodla[i].fd < 0 || zrodla[i].revents == 0) continue;
      char bufor[4096];
      const ssize_t n = ::read(zrodla[i].fd, bufor, sizeof bufor);
      if (n <= 0) {  // end of a pipe, or EIO once the program has closed its terminal
        ::close(zrodla[i].fd);
        zrodla[i].fd = -1;
        --otwarte;
        continue;
      }
      cele[i]->append(bufor, static_cast<std::size_t>(n));
      // Asked after each chunk, which may end in the middle of a line.
      if (!wynik.przerwany && u.przerwijGdy && u.przerwijGdy(wynik)) przerwij();
    }
  }

  // Waiting comes after the reading: a program blocked on a full pipe would never exit.
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) wynik.kod = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) wynik.sygnal = WTERMSIG(status);
  return wynik;
}

std::vector<std::string> Linie(const std::string& tekst) {
  std::vector<std::string> linie;
  std::size_t od = 0;
  for (std::size_t lf; (lf = tekst.find('\n', od)) != std::string::npos; od = lf + 1)
    linie.push_back(tekst.substr(od, lf - od));
  // "a\n" gives just "a", while "a\n\nb" gives "a", "" and "b".
  if (od < tekst.size()) linie.push_back(tekst.substr(od));
  return linie;
}
