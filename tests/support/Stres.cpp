/*
 * Bounds randomized stress loops in time and count, aborts a process that stops making progress,
 * and checks program logs against reference accuracies. The log checks split a line into mask, K
 * and accuracy text, work out from its position which mask and K were due, and build the expected
 * result line from the best accuracy seen. Accuracies are compared with the reference as text and
 * become numbers only to pick the best. The watchdog shares a counter and a stop flag with its
 * thread, both guarded by one mutex.
 */
#include "Stres.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <string_view>

#include "Format.h"

namespace {

// "0.1234" or "0,1234" as a number, to compare accuracies.
double Liczba(std::string tekst) {
  // from_chars reads only a point, whatever the locale: "0,1234" would stop at the comma and give
  // 0. Text that is no number stays -1, below the 0 every search for the best starts from.
  for (char& znak : tekst)
    if (znak == ',') znak = '.';
  double wartosc = -1;
  std::from_chars(tekst.data(), tekst.data() + tekst.size(), wartosc);
  return wartosc;
}

std::string Maska(int64_t numer, int32_t n) {
  std::string maska(n, '0');
  // Character j is bit j, least significant first: number 5 with n = 4 gives "1010".
  for (int32_t j = 0; j < n; ++j)
    if (numer >> j & 1) maska[j] = '1';
  return maska;
}

struct TOcena {
  std::string maska;
  int32_t K;
  std::string dokladnosc;
};

// "Atrybuty=<mask><spaces>K=<K>   Total accuracy=<acc>" with the given spaces before K.
bool Rozbierz(const std::string& linia, std::string_view odstep, TOcena& ocena) {
  constexpr std::string_view Poczatek = "Atrybuty=", Dokladnosc = "   Total accuracy=";
  if (!linia.starts_with(Poczatek)) return false;
  // The spacing tells line kinds apart: a line with three spaces before K is not taken when four
  // are asked for.
  const std::size_t k = linia.find(std::string(odstep) + "K=");
  const std::size_t d = linia.find(Dokladnosc);
  if (k == std::string::npos || d == std::string::npos || d < k) return false;
  ocena.maska = linia.substr(Poczatek.size(), k - Poczatek.size());
  const std::size_t cyfryK = k + odstep.size() + 2;
  ocena.K = 0;
  std::from_chars(linia.data() + cyfryK, linia.data() + d, ocena.K);
  ocena.dokladnosc = linia.substr(d + Dokladnosc.size());
  return true;
}

std::string LiniaOceny(const TOcena& o, std::string_view odstep) {
  return "Atrybuty=" + o.maska + std::string(odstep) + "K=" + std::to_string(o.K) + "   Total accuracy=" + o.dokladnosc;
}

std::string_view Zmienna(const char* nazwa) {
  const char* wartosc = std::getenv(nazwa);
  return wartosc ? wartosc : "";
}

}  // namespace

TPetlaStresu::TPetlaStresu(const char* nazwa, int iteracje, double sekundy) : najwiecej_(iteracje) {
  const std::string_view soak = Zmienna("KNN_STRES_SEKUNDY");
  if (!soak.empty()) {
    // Text that does not parse leaves the caller's seconds in force, but the iteration limit is
    // lifted all the same.
    std::from_chars(soak.data(), soak.data() + soak.size(), sekundy);
    najwiecej_ = std::numeric_limits<int>::max();
  }
  koniec_ = std::chrono::steady_clock::now() +
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(sekundy));
  const std::string_view ziarno = Zmienna("KNN_STRES_ZIARNO");
  uint64_t wartosc = std::random_device{}();
  if (!ziarno.empty()) std::from_chars(ziarno.data(), ziarno.data() + ziarno.size(), wartosc);
  losowe_.seed(wartosc);
  // std::endl flushes, so the seed is already out if the process is aborted later.
  std::cout << nazwa << ": KNN_STRES_ZIARNO=" << std::to_string(wartosc) << std::endl;
}

bool TPetlaStresu::Dalej() {
  // The first iteration ignores the clock, so even a spent time limit gives one pass unless the
  // iteration limit is 0.
  if (wykonane_ >= najwiecej_ || (wykonane_ > 0 && std::chrono::steady_clock::now() >= koniec_)) return false;
  ++wykonane_;
  return true;
}

TStraznikZawieszenia::TStraznikZawieszenia(std::chrono::seconds limit) : limit_(limit) {
  watek_ = std::thread([this] {
    std::unique_lock lock(mutex_);
    for (;;) {
      // The lock is held from this reading until the wait releases it, so no renewal slips in
      // between unseen. Several renewals before the thread wakes count as one.
      const uint64_t widziane = odnowienia_;
      // False only when the whole limit passed with neither a renewal nor a stop; each renewal
      // starts a new full limit.
      if (!zmiana_.wait_for(lock, limit_, [&] { return koniec_ || odnowienia_ != widziane; })) {
        std::cerr << "no progress for " << std::to_string(limit_.count()) << " s: a hang" << std::endl;
        std::abort();
      }
      if (koniec_) return;
    }
  });
}

TStraznikZawieszenia::~TStraznikZawieszenia() {
  {
    // Setting the flag under the mutex keeps the notification from falling between the thread's
    // check and its sleep, where join would then wait out the rest of the limit.
    std::lock_guard lock(mutex_);
    koniec_ = true;
  }
  zmiana_.notify_all();
  watek_.join();
}

void TStraznikZawieszenia::Odnow() {
  {
    std::lock_guard lock(mutex_);
    ++odnowienia_;
  }
  zmiana_.notify_all();
}

std::string WynikKombinacji(const std::vector<std::string>& log, int32_t n, int32_t bity,
                            const std::vector<int32_t>& ks, const TDokladnoscWzorcowa& wzorzec,
                            const std::string& separator) {
  constexpr std::string_view Odstep = "    ";
  const int32_t watki = 1 << bity;
  std::vector<int64_t> zrobione(watki, 0);
  // Each worker's slot as the workers keep it: accuracy 0, no mask, K 1 until something is better.
  std::vector<TOcena> najlepsze(watki, TOcena{"", 1, ""});
  std::vector<double> dokladnosci(watki, 0);
  for (const std::string& linia : log) {
    TOcena o;
    if (!Rozbierz(linia, Odstep, o)) continue;
    // Checked before the worker's bits are read from the mask; bity must not exceed n.
    if (o.maska.size() != static_cast<std::size_t>(n)) return "!a line of another mask length: " + linia;
    int32_t watek = 0;  // the first bity characters spell the worker's number, least significant first
    for (int32_t j = 0; j < bity; ++j)
      if (o.maska[j] == '1') watek |= 1 << j;
    // Workers' lines may interleave freely, as each is held only to its own count.
    const int64_t krok = zrobione[watek]++;
    // A worker goes through all of ks before its mask number grows by watki. With bity = 1, ks =
    // {1, 3} and n = 3, worker 1's fourth line has krok 3: mask number 1 + (3 / 2) * 2 = 3, so
    // "110" with K = 3. ks must not be empty.
    const TOcena oczekiwana{Maska(watek + (krok / static_cast<int64_t>(ks.size())) * watki, n), ks[krok % ks.size()],
                            o.dokladnosc};
    if (o.maska != oczekiwana.maska || o.K != oczekiwana.K)
      return "!worker " + std::to_string(watek) + " logged " + linia + " where " + LiniaOceny(oczekiwana, Odstep) +
             " was due";
    if (o.dokladnosc != wzorzec(o.maska, o.K)) return "!a wrong accuracy: " + linia;
    // Strictly greater, so the earliest of a worker's equal lines stays; an accuracy of 0 never
    // fills the slot.
    if (Liczba(o.dokladnosc) > dokladnosci[watek]) {
      dokladnosci[watek] = Liczba(o.dokladnosc);
      najlepsze[watek] = o;
    }
  }
  int32_t zwyciezca = 0;
  // On a tie the lowest worker number wins.
  for (int32_t j = 1; j < watki; ++j)
    if (dokladnosci[j] > dokladnosci[zwyciezca]) zwyciezca = j;
  TOcena wynik = najlepsze[zwyciezca];
  // Still empty when no line beat 0; the result then has an empty mask and K = 1.
  if (wynik.dokladnosc.empty()) wynik.dokladnosc = FormatujStalo(0, 4, separator);
  return LiniaOceny(wynik, "   ");
}

std::string WynikPrzegladu(const std::vector<std::string>& log, const std::string& maska, int32_t najmniejsza,
                           const TDokladnoscWzorcowa& wzorzec, const std::string& separator) {
  constexpr std::string_view Dokladnosc = "   Total accuracy=";
  // Unlike the subset search, a sweep in which nothing beats 0 still names its mask, with K = 1.
  TOcena najlepsza{maska, 1, FormatujStalo(0, 4, separator)};
  double wartosc = 0;
  int32_t K = 0;
  for (const std::string& linia : log) {
    if (!linia.starts_with("K=")) continue;
    // The prefix runs past the number, so "K=12" cannot pass for K = 1.
    const std::string oczekiwana = "K=" + std::to_string(++K) + std::string(Dokladnosc);
    if (K > najmniejsza || !linia.starts_with(oczekiwana))
      return "!the sweep logged " + linia + " where K=" + std::to_string(K) + " was due";
    const std::string dokladnosc = linia.substr(oczekiwana.size());
    if (dokladnosc != wzorzec(maska, K)) return "!a wrong accuracy: " + linia;
    // Among equal accuracies the smallest K stays.
    if (Liczba(dokladnosc) > wartosc) {
      wartosc = Liczba(dokladnosc);
      najlepsza = {maska, K, dokladnosc};
    }
  }
  if (K == 0) return "!the sweep logged no K";
  return LiniaOceny(najlepsza, "    ");
}

std::string BladPojedynczego(const std::vector<std::string>& log, const std::string& maska, int32_t K,
                             const TDokladnoscWzorcowa& wzorzec) {
  const std::string podsumowanie = "Total accuracy=" + wzorzec(maska, K);
  if (std::find(log.begin(), log.end(), podsumowanie) == log.end()) return "no line " + podsumowanie;
  // The size test comes first because the index is unsigned and would wrap on a short log.
  if (log.size() < 4 || log[log.size() - 3] != "Atrybuty=" + maska) return "no mask line Atrybuty=" + maska;
  return "";
}

std::string LiniaWyniku(const std::vector<std::string>& log) {
  // In a log of exactly five lines the heading is at index 1 and the result at index 2.
  if (log.size() < 5 || log[log.size() - 4] != "Optymalne:") return "";
  return log[log.size() - 3];
}
