/*
 * Opens a regular file by descriptor and hands out its bytes in order from the descriptor's
 * offset, which NaPoczatek resets.
 */
#include "TOdczytPliku.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

TOdczytPliku::TOdczytPliku(const std::string& nazwa) {
  // Without O_NONBLOCK opening a FIFO would wait for a writer; a regular file reads the same either way.
  deskryptor_ = ::open(nazwa.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (deskryptor_ < 0) throw BladOdczytu{.przyOtwarciu = true, .kod = errno};
  struct stat opis {};
  const bool stan = ::fstat(deskryptor_, &opis) == 0;
  if (stan && S_ISREG(opis.st_mode)) return;
  // Built before the close, which may overwrite errno; the destructor does not run when a
  // constructor throws, so the descriptor is closed here.
  const BladOdczytu blad = stan ? BladOdczytu{.rodzaj = opis.st_mode} : BladOdczytu{.kod = errno};
  ::close(deskryptor_);
  throw blad;
}

TOdczytPliku::~TOdczytPliku() { ::close(deskryptor_); }

std::size_t TOdczytPliku::Czytaj(void* dokad, std::size_t najwiecej) {
  for (;;) {
    const ssize_t przeczytane = ::read(deskryptor_, dokad, najwiecej);
    // A short read is passed on as it is; only a failure with EINTR repeats the call.
    if (przeczytane >= 0) return static_cast<std::size_t>(przeczytane);
    if (errno != EINTR) throw BladOdczytu{.kod = errno};
  }
}

void TOdczytPliku::NaPoczatek() {
  if (::lseek(deskryptor_, 0, SEEK_SET) != 0) throw BladOdczytu{.kod = errno};
}
