#include "TPlikCaly.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <utility>

#include "BladWykonania.h"
#include "TPlikBajtow.h"

namespace {
// Writes are gathered up to this much before they go to the file.
constexpr std::size_t RozmiarBufora = 64 * 1024;

// The temporary files of the writers alive now.
std::mutex mutexTymczasowych;
std::set<std::string> tymczasowe;

void Zapamietaj(const std::string& plik) {
  const std::lock_guard blokada(mutexTymczasowych);
  tymczasowe.insert(plik);
}

void Zapomnij(const std::string& plik) {
  const std::lock_guard blokada(mutexTymczasowych);
  tymczasowe.erase(plik);
}
}  // namespace

void UsunPlikiTymczasowe() noexcept {
  const std::lock_guard blokada(mutexTymczasowych);
  for (const std::string& plik : tymczasowe) ::unlink(plik.c_str());
}

TPlikCaly::TPlikCaly(std::string nazwa) : nazwa_(std::move(nazwa)) {
  const std::filesystem::path cel(nazwa_);
  // A name of its own in the same folder, so the rename stays on one file system; made by this call
  // alone (O_EXCL), with the permissions the user's umask gives a new file.
  for (int proba = 0; deskryptor_ < 0; ++proba) {
    const std::string tymczasowa =
        "." + cel.filename().string() + "." + std::to_string(::getpid()) + "." + std::to_string(proba);
    tymczasowa_ = (cel.parent_path() / tymczasowa).string();
    deskryptor_ = ::open(tymczasowa_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (deskryptor_ < 0 && (errno != EEXIST || proba == 100)) {
      const int kod = errno;
      tymczasowa_.clear();
      throw BladWykonania(nazwa_ + ": " + TekstBleduOtwarcia(kod, nazwa_));
    }
  }
  Zapamietaj(tymczasowa_);
}

TPlikCaly::~TPlikCaly() {
  if (deskryptor_ >= 0) ::close(deskryptor_);
  if (!przeniesiony_ && !tymczasowa_.empty()) {
    ::unlink(tymczasowa_.c_str());
    Zapomnij(tymczasowa_);
  }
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
  if (::fsync(deskryptor_) != 0) Blad(errno);
  if (::close(std::exchange(deskryptor_, -1)) != 0) Blad(errno);
}

void TPlikCaly::Przenies() {
  if (std::rename(tymczasowa_.c_str(), nazwa_.c_str()) != 0) Blad(errno);
  przeniesiony_ = true;
  Zapomnij(tymczasowa_);
}

void TPlikCaly::Blad(int kod) const { throw BladWykonania(nazwa_ + ": I/O error " + std::to_string(kod)); }
