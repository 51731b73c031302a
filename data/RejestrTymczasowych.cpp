#include "RejestrTymczasowych.h"

#include <unistd.h>

#include <map>
#include <mutex>

#include "TPlikCaly.h"

namespace {

// The registry is read by the signal guard's thread, ordinary code, so one lock keeps it.
std::mutex mutexRejestru;
std::map<int, std::string> tymczasowe;
int nastepneMiejsce = 0;

// Held while files are exchanged as a set (TWymianaZestawu), so that their removal waits.
std::mutex wymianaZestawu;

}  // namespace

int ZajmijMiejsceTymczasowego(const std::string& tymczasowa) {
  const std::lock_guard blokada(mutexRejestru);
  tymczasowe.emplace(nastepneMiejsce, tymczasowa);
  return nastepneMiejsce++;
}

void ZwolnijMiejsceTymczasowego(int miejsce) noexcept {
  const std::lock_guard blokada(mutexRejestru);
  tymczasowe.erase(miejsce);
}

bool JestZywymTymczasowym(const std::string& tymczasowa) noexcept {
  const std::lock_guard blokada(mutexRejestru);
  for (const auto& [miejsce, nazwa] : tymczasowe)
    if (nazwa == tymczasowa) return true;
  return false;
}

TWymianaZestawu::TWymianaZestawu() { wymianaZestawu.lock(); }
TWymianaZestawu::~TWymianaZestawu() { wymianaZestawu.unlock(); }

void UsunPlikiTymczasowe() noexcept {
  const std::lock_guard poWymianie(wymianaZestawu);
  const std::lock_guard blokada(mutexRejestru);
  for (const auto& [miejsce, nazwa] : tymczasowe) ::unlink(nazwa.c_str());
}
