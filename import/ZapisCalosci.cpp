#include "ZapisCalosci.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <utility>

#include "BladImportu.h"
#include "TPlikBajtow.h"

namespace {

namespace fs = std::filesystem;

// A temporary file that removes itself unless it has been renamed into place.
class TPlikTymczasowy {
 public:
  explicit TPlikTymczasowy(const fs::path& cel) : cel_(cel) {
    // A name of its own in the same folder, so the rename stays on one file system; made by this call
    // alone (O_EXCL), with the permissions the user's umask gives a new file.
    for (int proba = 0; deskryptor_ < 0; ++proba) {
      std::string nazwa = ".";
      nazwa.append(cel.filename().string()).append(".").append(std::to_string(::getpid()));
      nazwa.append(".").append(std::to_string(proba));
      sciezka_ = cel.parent_path() / nazwa;
      deskryptor_ = ::open(sciezka_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (deskryptor_ < 0 && (errno != EEXIST || proba == 100)) {
        const int kod = errno;
        sciezka_.clear();
        throw Blad(TekstBleduOtwarcia(kod, cel_.string()));
      }
    }
  }

  // The text, flushed to the disk and the file closed.
  void Zapisz(const std::string& tresc) {
    for (std::size_t zapisane = 0; zapisane < tresc.size();) {
      const ssize_t ile = ::write(deskryptor_, tresc.data() + zapisane, tresc.size() - zapisane);
      if (ile < 0 && errno == EINTR) continue;
      if (ile < 0) throw BladZapisu();
      zapisane += static_cast<std::size_t>(ile);
    }
    if (::fsync(deskryptor_) != 0) throw BladZapisu();
    const int deskryptor = std::exchange(deskryptor_, -1);
    if (::close(deskryptor) != 0) throw BladZapisu();
  }
  ~TPlikTymczasowy() {
    if (deskryptor_ >= 0) ::close(deskryptor_);
    if (!przeniesiony_ && !sciezka_.empty()) ::unlink(sciezka_.c_str());
  }
  TPlikTymczasowy(const TPlikTymczasowy&) = delete;
  TPlikTymczasowy& operator=(const TPlikTymczasowy&) = delete;

  void Przenies() {
    if (std::rename(sciezka_.c_str(), cel_.c_str()) != 0) throw BladZapisu();
    przeniesiony_ = true;
  }

 private:
  BladImportu Blad(const std::string& tekst) const { return BladPliku(cel_.string(), tekst); }
  BladImportu BladZapisu() const { return Blad("I/O error " + std::to_string(errno)); }

  fs::path cel_;
  fs::path sciezka_;
  int deskryptor_ = -1;
  bool przeniesiony_ = false;
};

}  // namespace

void ZapiszCalosc(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& pliki) {
  std::error_code blad;
  fs::create_directories(folder, blad);
  if (blad) throw BladPliku(folder, TekstBleduOtwarcia(blad.value(), folder));
  std::vector<std::unique_ptr<TPlikTymczasowy>> tymczasowe;
  for (const auto& [nazwa, tresc] : pliki) {
    tymczasowe.push_back(std::make_unique<TPlikTymczasowy>(fs::path(folder) / nazwa));
    tymczasowe.back()->Zapisz(tresc);
  }
  for (const auto& plik : tymczasowe) plik->Przenies();
}
