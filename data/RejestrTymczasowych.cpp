#include "RejestrTymczasowych.h"

#include <climits>
#include <cstring>

#include <atomic>
#include <mutex>

#include <unistd.h>

#include "OpisBledu.h"
#include "TPlikCaly.h"

namespace {

enum Stan : int { Wolne, Zapisywane, Zajete };

// No allocation and no lock: a signal may come at any moment, in any thread. A place is written only
// while it is Zapisywane, which the handler passes over.
struct TMiejsce {
  std::atomic<int> stan{Wolne};
  char nazwa[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free);

// Far more than the files ever written at once (an import writes four).
constexpr int LiczbaMiejsc = 128;
TMiejsce miejsca[LiczbaMiejsc];

}  // namespace

int ZajmijMiejsceTymczasowego(const std::string& tymczasowa, const std::string& nazwaPliku) {
  if (tymczasowa.size() >= PATH_MAX) throw BladZapisu(nazwaPliku, OpisBledu(ENAMETOOLONG));
  for (int i = 0; i < LiczbaMiejsc; ++i) {
    int wolne = Wolne;
    if (!miejsca[i].stan.compare_exchange_strong(wolne, Zapisywane, std::memory_order_acquire)) continue;
    std::memcpy(miejsca[i].nazwa, tymczasowa.c_str(), tymczasowa.size() + 1);
    miejsca[i].stan.store(Zajete, std::memory_order_release);
    return i;
  }
  throw BladZapisu(nazwaPliku, OpisBledu(EMFILE));
}

void ZwolnijMiejsceTymczasowego(int miejsce) noexcept { miejsca[miejsce].stan.store(Wolne, std::memory_order_release); }

bool JestZywymTymczasowym(const std::string& tymczasowa) noexcept {
  for (const TMiejsce& miejsce : miejsca) {
    if (miejsce.stan.load(std::memory_order_acquire) == Zajete && tymczasowa == miejsce.nazwa) return true;
  }
  return false;
}

namespace {
std::mutex wymianaZestawu;
}  // namespace

TWymianaZestawu::TWymianaZestawu() { wymianaZestawu.lock(); }
TWymianaZestawu::~TWymianaZestawu() { wymianaZestawu.unlock(); }

void UsunPlikiTymczasowe() noexcept {
  const std::lock_guard poWymianie(wymianaZestawu);
  for (const TMiejsce& miejsce : miejsca) {
    if (miejsce.stan.load(std::memory_order_acquire) == Zajete) ::unlink(miejsce.nazwa);
  }
}
