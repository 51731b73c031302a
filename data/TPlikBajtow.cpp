#include "TPlikBajtow.h"

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "BladWykonania.h"

namespace {

[[noreturn]] void BladWejscia(int kodBledu) { throw BladWykonania("I/O error " + std::to_string(kodBledu)); }

// The load command's own texts for a file it cannot open, from the system's error code.
std::string TekstBleduOtwarcia(int kodBledu, const std::string& nazwa) {
  switch (kodBledu) {
    case ENOENT: {
      // The system says the same for a missing file and a missing folder; the user needs to know which.
      std::filesystem::path folder = std::filesystem::path(nazwa).parent_path();
      if (folder.empty()) folder = ".";
      std::error_code blad;
      return std::filesystem::is_directory(folder, blad) ? "File not found" : "Invalid filename";
    }
    case ENOTDIR:
      return "Invalid filename";
    case EACCES:
    case EPERM:
      return "File access denied";
    default:
      return "I/O error " + std::to_string(kodBledu);
  }
}

}  // namespace

TPlikBajtow::TPlikBajtow(const std::string& nazwa) {
  // Without O_NONBLOCK opening a FIFO would wait for a writer; a regular file reads the same either way.
  deskryptor_ = ::open(nazwa.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (deskryptor_ < 0) throw BladWykonania(TekstBleduOtwarcia(errno, nazwa));
  struct stat opis {};
  if (::fstat(deskryptor_, &opis) != 0) {
    const int kod = errno;
    ::close(deskryptor_);
    BladWejscia(kod);
  }
  // A folder, a FIFO or a device is no data file: refused like a file the user may not read.
  if (!S_ISREG(opis.st_mode)) {
    ::close(deskryptor_);
    throw BladWykonania("File access denied");
  }
}

TPlikBajtow::~TPlikBajtow() { ::close(deskryptor_); }

bool TPlikBajtow::Doczytaj() {
  if (zakonczony_) return false;
  for (;;) {
    const ssize_t przeczytane = ::read(deskryptor_, bufor_.get(), RozmiarBufora);
    if (przeczytane > 0) {
      pozycja_ = 0;
      koniec_ = static_cast<std::size_t>(przeczytane);
      return true;
    }
    if (przeczytane == 0) {
      zakonczony_ = true;
      return false;
    }
    if (errno != EINTR) BladWejscia(errno);
  }
}
