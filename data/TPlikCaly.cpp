#include "TPlikCaly.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "OpisBledu.h"
#include "RejestrTymczasowych.h"

namespace fs = std::filesystem;

namespace {

// Writes are gathered up to this much before they go to the file.
constexpr std::size_t RozmiarBufora = 64 * 1024;
// As many symbolic links in a row as the system itself follows.
constexpr int MaksDowiazan = 40;
constexpr std::string_view KoncowkaTymczasowej = ".tmp";

// Each temporary name of the process is new, so none is ever taken twice.
std::atomic<unsigned long> licznikTymczasowych{0};

// The file a name stands for, following symbolic links (also one to a file not yet there); whether
// it exists, and its state. 0, or the system's error code.
int Rozwiaz(const std::string& nazwa, std::string& cel, struct stat& stan, bool& istnieje) {
  fs::path sciezka(nazwa);
  for (int dowiazanie = 0;; ++dowiazanie) {
    if (::lstat(sciezka.c_str(), &stan) != 0) {
      if (errno != ENOENT) return errno;
      istnieje = false;
      break;
    }
    istnieje = true;
    if (!S_ISLNK(stan.st_mode)) break;
    if (dowiazanie == MaksDowiazan) return ELOOP;
    std::error_code blad;
    const fs::path dokad = fs::read_symlink(sciezka, blad);
    if (blad) return blad.value();
    // A relative link counts from its own folder; an absolute one replaces the path.
    sciezka = sciezka.parent_path() / dokad;
  }
  cel = sciezka.string();
  return 0;
}

// ".NAME.": how the temporary names of a target begin.
std::string PrzedrostekTymczasowej(const fs::path& cel) {
  std::string przedrostek(1, '.');
  przedrostek += cel.filename().string();
  przedrostek += '.';
  return przedrostek;
}

// "PID.N": decimal digits, a dot, decimal digits; the PID, or 0 when the text is not of that form.
pid_t ProcesTymczasowej(std::string_view srodek) {
  const std::size_t kropka = srodek.find('.');
  if (kropka == std::string_view::npos || kropka + 1 == srodek.size()) return 0;
  for (std::size_t i = 0; i < srodek.size(); ++i) {
    if (i != kropka && (srodek[i] < '0' || srodek[i] > '9')) return 0;
  }
  pid_t proces = 0;
  const auto [koniec, blad] = std::from_chars(srodek.data(), srodek.data() + kropka, proces);
  return blad == std::errc() && koniec == srodek.data() + kropka ? proces : 0;
}

}  // namespace

BladZapisu::BladZapisu(const std::string& nazwa, const std::string& opis)
    : BladWykonania((nazwa.empty() ? std::string("\"\"") : nazwa) + ": " + opis), opis_(opis) {}

TPlikCaly::TPlikCaly(std::string nazwa) : nazwa_(std::move(nazwa)) {
  if (nazwa_.empty()) Blad(ENOENT);
  struct stat stan {};
  bool istnieje = false;
  if (const int kod = Rozwiaz(nazwa_, cel_, stan, istnieje)) Blad(kod);
  if (istnieje && !S_ISREG(stan.st_mode) && !S_ISDIR(stan.st_mode)) {
    // Replacing a device or a FIFO would take it from everyone who uses it: it is written directly,
    // and a FIFO waits here for its reader.
    naMiejscu_ = true;
    do {
      deskryptor_ = ::open(cel_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    } while (deskryptor_ < 0 && errno == EINTR);
    if (deskryptor_ < 0) Blad(errno);
    return;
  }

  // A name of its own in the target's folder, so the rename stays on one file system; absolute, so
  // the signal guard finds it whatever the working folder; made by this call alone (O_EXCL), with
  // the permissions the user's umask gives a new file.
  std::error_code blad;
  const fs::path cel = fs::absolute(cel_, blad);
  if (blad) Blad(blad.value());
  // "wyniki/", "." and ".." name folders, whatever is there; another folder in a file's place is
  // refused by the rename, as it may come there while the file is written.
  if (const fs::path plik = cel.filename(); plik.empty() || plik == "." || plik == "..") Blad(EISDIR);
  const std::string przedrostek = PrzedrostekTymczasowej(cel) + std::to_string(::getpid()) + ".";
  for (int proba = 0; deskryptor_ < 0; ++proba) {
    tymczasowa_ =
        (cel.parent_path() / (przedrostek + std::to_string(licznikTymczasowych++) + std::string(KoncowkaTymczasowej)))
            .string();
    miejsce_ = ZajmijMiejsceTymczasowego(tymczasowa_);
    deskryptor_ = ::open(tymczasowa_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (deskryptor_ >= 0) break;
    const int kod = errno;
    ZwolnijMiejsceTymczasowego(std::exchange(miejsce_, -1));
    // One left by a dead process of the same number is passed by.
    if (kod != EEXIST || proba == 100) Blad(kod);
  }
  tymczasowaIstnieje_ = true;
  if (!istnieje || !S_ISREG(stan.st_mode)) return;
  // The replaced file's owner first, as a change of owner clears the set-ID bits that the mode then
  // puts back; an owner the process may not give is left to it.
  [[maybe_unused]] const int wlasciciel = ::fchown(deskryptor_, stan.st_uid, stan.st_gid);
  if (::fchmod(deskryptor_, stan.st_mode & 07777) != 0) {
    const int kod = errno;
    Sprzatnij();
    Blad(kod);
  }
}

TPlikCaly::~TPlikCaly() { Sprzatnij(); }

void TPlikCaly::Sprzatnij() noexcept {
  if (deskryptor_ >= 0) ::close(std::exchange(deskryptor_, -1));
  if (std::exchange(tymczasowaIstnieje_, false)) ::unlink(tymczasowa_.c_str());
  if (miejsce_ >= 0) ZwolnijMiejsceTymczasowego(std::exchange(miejsce_, -1));
}

void TPlikCaly::Pisz(std::string_view tekst) {
  bufor_.append(tekst);
  if (bufor_.size() >= RozmiarBufora) Oproznij();
}

void TPlikCaly::Oproznij() {
  for (std::size_t zapisane = 0; zapisane < bufor_.size();) {
    const ssize_t ile = ::write(deskryptor_, bufor_.data() + zapisane, bufor_.size() - zapisane);
    if (ile < 0 && errno == EINTR) continue;
    if (ile < 0) Blad(errno);
    zapisane += static_cast<std::size_t>(ile);
  }
  bufor_.clear();
}

void TPlikCaly::Domknij() {
  Oproznij();
  // A device or a FIFO keeps nothing on a disk (and refuses fsync).
  if (!naMiejscu_ && ::fsync(deskryptor_) != 0) Blad(errno);
  if (::close(std::exchange(deskryptor_, -1)) != 0) Blad(errno);
}

void TPlikCaly::Przenies() {
  if (naMiejscu_) return;
  if (std::rename(tymczasowa_.c_str(), cel_.c_str()) != 0) Blad(errno);
  tymczasowaIstnieje_ = false;
  UsunPozostawione();
}

void TPlikCaly::Wymien() {
  if (naMiejscu_) return;
  struct stat stan {};
  const bool istnieje = ::lstat(cel_.c_str(), &stan) == 0;
  // An exchange would put a folder under the temporary name and the file in its place.
  if (istnieje && S_ISDIR(stan.st_mode)) Blad(EISDIR);
  const unsigned int sposob = istnieje ? RENAME_EXCHANGE : RENAME_NOREPLACE;
  if (::renameat2(AT_FDCWD, tymczasowa_.c_str(), AT_FDCWD, cel_.c_str(), sposob) != 0) {
    if (errno != EINVAL) Blad(errno);
    // A file system that cannot exchange: replaced, with nothing kept to put back.
    Przenies();
    wymiana_ = istnieje ? Wymiana::Zastapiony : Wymiana::Nowy;
    return;
  }
  wymiana_ = istnieje ? Wymiana::Zachowany : Wymiana::Nowy;
  tymczasowaIstnieje_ = istnieje;
  UsunPozostawione();
}

void TPlikCaly::Przywroc() noexcept {
  if (wymiana_ == Wymiana::Zachowany)
    ::renameat2(AT_FDCWD, tymczasowa_.c_str(), AT_FDCWD, cel_.c_str(), RENAME_EXCHANGE);
  else if (wymiana_ == Wymiana::Nowy)
    ::unlink(cel_.c_str());
  wymiana_ = Wymiana::Brak;
}

void TPlikCaly::UsunPozostawione() const {
  // Only names of exactly this form are temporary files of this target (".wyniki.json.PID.N.tmp"; the
  // target "wyniki.json.7" has longer ones), and only those of a process that is gone: one that lives
  // may still be writing.
  const fs::path tymczasowa(tymczasowa_);
  const std::string przedrostek = PrzedrostekTymczasowej(cel_);
  std::error_code blad;
  for (fs::directory_iterator wpis(tymczasowa.parent_path(), blad), koniec; !blad && wpis != koniec;
       wpis.increment(blad)) {
    const std::string nazwa = wpis->path().filename().string();
    if (!nazwa.starts_with(przedrostek) || !nazwa.ends_with(KoncowkaTymczasowej)) continue;
    const std::string_view srodek = std::string_view(nazwa).substr(
        przedrostek.size(), nazwa.size() - przedrostek.size() - KoncowkaTymczasowej.size());
    const pid_t proces = ProcesTymczasowej(srodek);
    if (proces <= 0) continue;
    const bool martwy =
        proces == ::getpid() ? !JestZywymTymczasowym(wpis->path().string()) : ::kill(proces, 0) != 0 && errno == ESRCH;
    if (martwy) ::unlink(wpis->path().c_str());
  }
}

void TPlikCaly::Blad(int kod) const { throw BladZapisu(nazwa_, OpisBledu(kod)); }
