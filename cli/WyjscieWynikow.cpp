/*
 * Writes result lines to a file or to standard output and holds back the first failure until
 * Zakoncz, so a run is not cut short by it. After a failure further lines are dropped. Zakoncz has
 * to be called, as it finishes the file and throws the kept error.
 */
#include "WyjscieWynikow.h"

#include <cerrno>
#include <cstring>

#include "BladWykonania.h"

namespace {
[[noreturn]] void BladWyjscia(int kod) { throw BladWykonania(std::string("standard output: ") + std::strerror(kod)); }
}  // namespace

TWyjscieWynikow::TWyjscieWynikow(const std::optional<std::string>& plik) {
  if (plik) plik_.emplace(*plik);
}

void TWyjscieWynikow::Linia(std::string_view linia) {
  if (plik_) {
    if (bladPliku_) return;
    try {
      plik_->Pisz(linia);
      plik_->Pisz("\n");
    } catch (const BladWykonania&) {
      // Kept as it is, to be rethrown unchanged by Zakoncz.
      bladPliku_ = std::current_exception();
    }
    return;
  }
  if (bladWyjscia_ != 0) return;
  // Each line at once, as the window shows it; a full disk or a closed pipe is remembered.
  if (std::fwrite(linia.data(), 1, linia.size(), stdout) != linia.size() || std::fputc('\n', stdout) == EOF ||
      std::fflush(stdout) == EOF)
    bladWyjscia_ = errno != 0 ? errno : EIO;
}

void TWyjscieWynikow::Zakoncz() {
  if (plik_) {
    if (bladPliku_) std::rethrow_exception(bladPliku_);
    plik_->Zakoncz();
    return;
  }
  // EIO stands in when errno carries no reason.
  if (bladWyjscia_ == 0 && std::fflush(stdout) == EOF) bladWyjscia_ = errno != 0 ? errno : EIO;
  if (bladWyjscia_ != 0) BladWyjscia(bladWyjscia_);
}
