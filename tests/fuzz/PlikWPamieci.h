#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// A failed check of a fuzz target: told on standard error, then abort, which libFuzzer reports with the
// input.
[[noreturn]] inline void Blad(const char* co) {
  std::fputs("fuzz: ", stderr);
  std::fputs(co, stderr);
  std::fputs("\n", stderr);
  std::abort();
}

inline void Sprawdz(bool warunek, const char* co) {
  if (!warunek) Blad(co);
}

// A file in memory that the readers open by its /proc name like any other file.
class PlikWPamieci {
 public:
  explicit PlikWPamieci(const char* nazwa) : deskryptor_(::memfd_create(nazwa, MFD_CLOEXEC)) {
    Sprawdz(deskryptor_ >= 0, "memfd_create");
  }
  // The file's name, holding the padding and then the bytes.
  std::string Zapisz(std::string_view odstep, std::string_view bajty) const {
    Sprawdz(::ftruncate(deskryptor_, 0) == 0, "ftruncate");
    Sprawdz(::pwrite(deskryptor_, odstep.data(), odstep.size(), 0) == static_cast<ssize_t>(odstep.size()), "pwrite");
    Sprawdz(::pwrite(deskryptor_, bajty.data(), bajty.size(), static_cast<off_t>(odstep.size())) ==
                static_cast<ssize_t>(bajty.size()),
            "pwrite");
    return "/proc/self/fd/" + std::to_string(deskryptor_);
  }

 private:
  int deskryptor_;
};
