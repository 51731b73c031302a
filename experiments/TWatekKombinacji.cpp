// Who owns what. Everything here belongs to the worker's thread from Resume to its end, except
// terminated_, the one flag other threads set (atomic). The main thread touches the worker only in
// Dostarcz, which runs inside a hand-off while the worker waits in Synchronizuj: it reads the records
// gathered and the description, and its answer goes back through the hand-off, so no member of the
// worker's is written there. The coordinator reads the run's outcome (przerwanyBledemOceny_, blad_)
// only once the worker has left PracujaceWatki (release) and has been joined.
// Re-entry. Gathering (Zbieraj and its state c_, k_, etap_, doPrzekazania_) is entered from Execute and,
// while an evaluation runs, from Takt, which the evaluation calls back on the same thread. That is
// safe because Execute keeps nothing of the gathering across Ocen: it hands the combination and K over
// by value and reads the state afresh afterwards, and gathering only ever moves on through results
// already at hand. PrzekazaniaWatkow.EveryRecordGatheredDuringABlockReachesTheLogOnceAndInOrder fails
// should either stop holding, and under ThreadSanitizer reports the race should the hand-off stop
// blocking.
#include "TWatekKombinacji.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "BladWykonania.h"
#include "BlokiMasek.h"
#include "MaskiKombinacji.h"
#include "SzybkiKlasyfikator.h"
#include "WszystkieK.h"

namespace {
// Combinations whose hand-offs go together at most, so that the window stays responsive and a stop
// is seen soon.
constexpr int64_t KombinacjeNaPrzekazanie = 16;
// While a long evaluation runs, what is already known is handed over at least this often, counted in
// the worker's own running time.
constexpr auto OkresPrzekazan = std::chrono::milliseconds(100);
// The every-K search computes masks ahead for about this long, or this many.
constexpr auto CzasBloku = std::chrono::milliseconds(20);
constexpr std::size_t NajwiecejMaskBloku = KombinacjeNaPrzekazanie;
// The fixed-K search's first block is this many bits smaller than the others, so that the first
// results come after a small share of a block's time.
constexpr int32_t MniejszyPierwszyBlok = 8;
// At the search's start, a full block that would take longer than this (of the worker's running time)
// after the first is reached by doubling the blocks, since nothing of a block is known before its end:
// the results keep coming meanwhile. Shorter ones follow the first at once, as a doubled block costs
// about one more term per combination. A worker that begins later in the search (a chunk) takes full
// blocks at once: its results follow others', and doubled blocks would cost it that term for each of
// its first full block's combinations, chunk after chunk.
constexpr auto DlugiBlok = std::chrono::seconds(1);

// The running time of the calling thread, whatever else the machine is doing.
std::chrono::nanoseconds CzasWatku() {
  timespec czas{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &czas);
  return std::chrono::seconds(czas.tv_sec) + std::chrono::nanoseconds(czas.tv_nsec);
}
}  // namespace

TWatekKombinacji::TWatekKombinacji(const TOpisWatku& opis, const TPolaczenieWatku& polaczenie, bool stopPrzedK)
    : opis_(opis), polaczenie_(polaczenie), stopPrzedK_(stopPrzedK) {}

TWatekKombinacji::~TWatekKombinacji() = default;

void TWatekKombinacji::Resume() {
  polaczenie_.PracujaceWatki.fetch_add(1, std::memory_order_relaxed);
  try {
    watek_.emplace([this] { Watek(); }, StosWatku);
  } catch (...) {
    polaczenie_.PracujaceWatki.fetch_sub(1, std::memory_order_relaxed);
    throw;
  }
}

void TWatekKombinacji::WaitFor() {
  if (watek_ && watek_->joinable()) watek_->join();
}

void TWatekKombinacji::Watek() {
  std::atomic<int32_t>& pracujace = polaczenie_.PracujaceWatki;
  PrzekazanieWatku& przekazanie = polaczenie_.Przekazanie;
  try {
    Execute();
  } catch (...) {
    // Not an evaluation's failure, which ends the run quietly: the coordinator raises it once every
    // worker has ended.
    blad_ = std::current_exception();
  }
  // Makes everything above visible to the coordinator, which may join and release this worker from
  // here on.
  pracujace.fetch_sub(1, std::memory_order_release);
  przekazanie.Obudz();
}

void TWatekKombinacji::Execute() {
  c_ = opis_.Od;
  doPrzekazania_.push_back({TPrzekazanie::Zerowanie});
  ostatniePrzekazanie_ = CzasWatku();
  for (;;) {
    if (LiczNaprzod()) {
      if (zatrzymany_ || przerwanyBledemOceny_) return;
      continue;
    }
    switch (Zbieraj(c_ + KombinacjeNaPrzekazanie)) {
      case TKrok::Zebrano:
        if (!Przekaz()) return;
        break;
      case TKrok::PotrzebnaOcena:
        // An evaluation that takes time comes after everything before it has been applied.
        if (!Przekaz()) return;
        Ocen(c_, MaskaKombinacji(c_), k_);
        break;
      case TKrok::BladOceny:
        // The failed evaluation ends the run quietly; what came before it still reaches the window.
        przerwanyBledemOceny_ = true;
        Przekaz();
        return;
      case TKrok::Koniec:
        Przekaz();
        return;
    }
  }
}

TWatekKombinacji::TKrok TWatekKombinacji::Zbieraj(int64_t granica) {
  // 64-bit combination numbers, so that the walk ends after 2^31 - 1.
  for (;;) {
    switch (etap_) {
      case TEtap::Przed:
        if (c_ > opis_.Do) return TKrok::Koniec;
        if (c_ >= granica) return TKrok::Zebrano;
        doPrzekazania_.push_back({TPrzekazanie::Stop});
        doPrzekazania_.push_back({TPrzekazanie::Postep, c_});
        k_ = PierwszeK();
        etap_ = TEtap::PrzedK;
        break;
      case TEtap::PrzedK:
        if (k_ > OstatnieK()) {
          ++c_;
          etap_ = TEtap::Przed;
          break;
        }
        if (stopPrzedK_) doPrzekazania_.push_back({TPrzekazanie::Stop});
        etap_ = TEtap::Ocena;
        break;
      case TEtap::Ocena: {
        if (!Znana(c_, k_)) return TKrok::PotrzebnaOcena;
        const std::optional<double> dokladnosc = Wynik(c_, k_);
        if (!dokladnosc) return TKrok::BladOceny;
        doPrzekazania_.push_back({TPrzekazanie::Wynik, c_, k_, *dokladnosc});
        ++k_;
        etap_ = TEtap::PrzedK;
        break;
      }
    }
  }
}

bool TWatekKombinacji::Takt(int64_t granica, bool odRazu) {
  if (zatrzymany_) return false;
  const bool stop = Terminated();
  if (!stop && !odRazu && CzasWatku() - ostatniePrzekazanie_ < OkresPrzekazan) return true;
  // After a stop everything known goes, so that the main thread finds the stop where the worker would.
  if (Zbieraj(stop ? opis_.Do + 1 : granica) == TKrok::BladOceny) {
    // As Execute would: the run ends quietly with what came before.
    przerwanyBledemOceny_ = true;
    Przekaz();
    return false;
  }
  if (!doPrzekazania_.empty()) {
    if (!Przekaz()) return false;
  } else {
    ostatniePrzekazanie_ = CzasWatku();
  }
  return !stop;
}

bool TWatekKombinacji::Przekaz() {
  if (doPrzekazania_.empty()) return true;
  bool dalej = true;
  try {
    polaczenie_.Przekazanie.Synchronizuj([this, &dalej] { dalej = Dostarcz(); });
  } catch (...) {
    doPrzekazania_.clear();
    throw;
  }
  doPrzekazania_.clear();
  ostatniePrzekazanie_ = CzasWatku();
  if (!dalej) zatrzymany_ = true;
  return !zatrzymany_;
}

bool TWatekKombinacji::Dostarcz() const {
  TOdbiorcaWatku& odbiorca = polaczenie_.Odbiorca;
  for (const TPrzekazanie& p : doPrzekazania_) {
    switch (p.rodzaj) {
      case TPrzekazanie::Zerowanie:
        odbiorca.Zeruj();
        break;
      case TPrzekazanie::Stop:
        if (Terminated()) return false;
        break;
      case TPrzekazanie::Postep:
        odbiorca.UstawPostep(p.c, opis_.Do);
        break;
      case TPrzekazanie::Wynik:
        odbiorca.Zglos(p.c, p.K, p.dokladnosc);
        break;
    }
  }
  return true;
}

std::shared_ptr<const TUlozenieDanych> TUlozenieWyszukiwania::Ulozenie() {
  std::call_once(raz_, [this] { ulozenie_ = UlozenieBlokow(dane_); });
  return ulozenie_;
}

MaskaAtrybutow TWatekKombinacji::MaskaKombinacji(int64_t c) const {
  return ::MaskaKombinacji(opis_.Numer, opis_.BityPrefiksu, opis_.Dane.LiczbaAtrybutow, c);
}

TWatekA::TWatekA(const TOpisWatku& opis, const TPolaczenieWatku& polaczenie)
    : TWatekKombinacji(opis, polaczenie, false) {}

TWatekA::~TWatekA() = default;

bool TWatekA::Znana(int64_t c, int32_t) const {
  if (c == pojedyncza_) return true;
  for (const TWynikiBloku& blok : bloki_)
    if (blok.Zawiera(c)) return true;
  return false;
}

void TWatekA::Ocen(int64_t c, const MaskaAtrybutow& maska, int32_t) {
  if (const auto miara = RozpoznajMiare(opis_.Odleglosc); miara && !Terminated()) {
    // The first block, smaller than the others. The ones after it are computed ahead (LiczNaprzod),
    // or here when the hand-offs caught up with the blocks, which happens while they are small: the
    // search never leaves the blocks for the plain evaluator, many times slower.
    int32_t bity = 0;
    if (!liczacy_) {
      const MaskaAtrybutow prefiks = PrefiksWatku(opis_.Numer, opis_.BityPrefiksu);
      if (opis_.Walidacja) {
        liczacy_ = opis_.Walidacja->BlokiMasek(opis_.K, prefiks);
      } else {
        std::vector<std::unique_ptr<TBlokiMasek>> bloki;
        bloki.push_back(std::make_unique<TBlokiMasek>(opis_.Ulozenie->Ulozenie(), *miara, opis_.K, prefiks));
        liczacy_ = std::make_unique<TBlokiWalidacji>(std::move(bloki), opis_.Dane.LiczbaTestowych);
      }
      bity = std::max(liczacy_->BityBloku() - MniejszyPierwszyBlok, 0);
    } else {
      bity = BityNastepnego(c);
    }
    // Everything before c has been handed over.
    bloki_.clear();
    if (PoliczBlok(c, BityBlokuOd(c, bity))) return;
  }
  // Another measure; or a block left for a stop, whose combination under way must still count.
  pojedyncza_ = c;
  try {
    wynikPojedynczej_ = opis_.Walidacja ? opis_.Walidacja->Ocen(opis_.K, maska, 1).Dokladnosc()
                                        : KlasyfikujSzybko(opis_.Dane, opis_.Odleglosc, opis_.K, maska);
  } catch (const BladWykonania&) {
    wynikPojedynczej_.reset();
  }
}

bool TWatekA::LiczNaprzod() {
  if (!liczacy_ || bloki_.empty() || Terminated()) return false;
  const int64_t nastepna = bloki_.back().koniec;
  // Ahead by one block at most, and only while the one before it is being handed over.
  if (nastepna > OstatniaKombinacja() || !bloki_.back().Zawiera(Biezaca())) return false;
  while (bloki_.size() > 1) bloki_.erase(bloki_.begin());
  PoliczBlok(nastepna, BityBlokuOd(nastepna, BityNastepnego(nastepna)));
  return true;
}

int32_t TWatekA::BityNastepnego(int64_t od) const {
  int32_t bity = liczacy_->BityBloku();
  if (opis_.Od == 0 && bityOstatniego_ < bity &&
      czasOstatniego_ * (int64_t{1} << (bity - bityOstatniego_)) > DlugiBlok) {
    // Twice the last block, beginning at a multiple of its size so that none of it is skipped.
    bity = bityOstatniego_ + 1;
    while (bity > 0 && od % (int64_t{1} << bity) != 0) --bity;
  }
  return bity;
}

int32_t TWatekA::BityBlokuOd(int64_t od, int32_t bity) const {
  // A block that began before the range or ran past it would compute masks that are not this run's.
  const auto pierwsza = [od](int32_t b) { return od - od % (int64_t{1} << b); };
  while (bity > 0 && (pierwsza(bity) < opis_.Od || pierwsza(bity) + (int64_t{1} << bity) - 1 > OstatniaKombinacja()))
    --bity;
  return bity;
}

bool TWatekA::PoliczBlok(int64_t od, int32_t bity) {
  // What is known and not yet handed over goes out evenly while the block is computed, its first share
  // at once.
  const int64_t poczatek = Biezaca();
  const int64_t znane = bloki_.empty() ? 0 : bloki_.back().koniec - poczatek;
  bool pierwszy = true;
  const std::chrono::nanoseconds start = CzasWatku();
  auto wyniki = liczacy_->Policz(od, bity, [&](double udzial) {
    return Takt(poczatek + static_cast<int64_t>(std::ceil(udzial * static_cast<double>(znane))),
                std::exchange(pierwszy, false));
  });
  if (!wyniki) return false;
  bityOstatniego_ = bity;
  czasOstatniego_ = CzasWatku() - start;
  bloki_.push_back(std::move(*wyniki));
  return true;
}

std::optional<double> TWatekA::Wynik(int64_t c, int32_t) const {
  if (c == pojedyncza_) return wynikPojedynczej_;
  for (const TWynikiBloku& blok : bloki_) {
    if (!blok.Zawiera(c)) continue;
    if (blok.Bledna(c)) return std::nullopt;
    return blok.Dokladnosc(c);
  }
  return std::nullopt;
}

TWatekB::TWatekB(const TOpisWatku& opis, const TPolaczenieWatku& polaczenie)
    : TWatekKombinacji(opis, polaczenie, true) {}

TWatekB::~TWatekB() = default;

bool TWatekB::WBloku(int64_t c) const {
  return pierwszaBloku_ >= 0 && c >= pierwszaBloku_ && c - pierwszaBloku_ < static_cast<int64_t>(blok_.size());
}

bool TWatekB::Znana(int64_t c, int32_t K) const { return WBloku(c) || (c == pojedynczaC_ && K == pojedynczeK_); }

void TWatekB::Ocen(int64_t c, const MaskaAtrybutow& maska, int32_t K) {
  const TMagazynDanych& dane = opis_.Dane;
  if (const auto miara = RozpoznajMiare(opis_.Odleglosc)) {
    // This mask and, for a few milliseconds more, the ones after it, so that their hand-offs can go
    // together; a stop meanwhile ends the block after the mask under way.
    const auto start = std::chrono::steady_clock::now();
    pierwszaBloku_ = c;
    blok_.clear();
    for (int64_t j = c; j <= OstatniaKombinacja() && blok_.size() < NajwiecejMaskBloku; ++j) {
      if (j > c && (Terminated() || std::chrono::steady_clock::now() - start > CzasBloku)) break;
      const MaskaAtrybutow maskaJ = MaskaKombinacji(j);
      blok_.push_back(opis_.Walidacja
                          ? opis_.Walidacja->WszystkieK(maskaJ, OstatnieK(), 1)
                          : DokladnosciWszystkichK(UlozDane(dane, AtrybutyMaski(maskaJ, dane.LiczbaAtrybutow)), *miara,
                                                   dane.Najmniejsza, 1));
    }
    return;
  }
  if (K == 1)
    wszystkieK_ = std::make_unique<TKlasyfikatorWszystkichK>(dane, opis_.Odleglosc, maska, dane.Najmniejsza, 1);
  pojedynczaC_ = c;
  pojedynczeK_ = K;
  try {
    wynikK_ = wszystkieK_->Klasyfikuj(K);
  } catch (const BladWykonania&) {
    wynikK_.reset();
  }
}

std::optional<double> TWatekB::Wynik(int64_t c, int32_t K) const {
  if (!WBloku(c)) return wynikK_;
  const TDokladnosciWszystkichK& wyniki = blok_[c - pierwszaBloku_];
  if (wyniki.Bledne(K)) return std::nullopt;
  return wyniki.Dokladnosc(K);
}

std::unique_ptr<TWatekKombinacji> NowyWatekKombinacji(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc,
                                                      const TZadanieKombinacji& zadanie, const TPorcja& porcja,
                                                      const TPolaczenieWatku& polaczenie,
                                                      std::shared_ptr<TUlozenieWyszukiwania> ulozenie,
                                                      const TWalidacja* walidacja) {
  const int64_t ostatniaWatku = (int64_t{1} << (dane.LiczbaAtrybutow - zadanie.Bity)) - 1;
  const TOpisWatku opis{dane,
                        odleglosc,
                        porcja.Numer,
                        zadanie.Bity,
                        zadanie.K,
                        porcja.Od,
                        std::min(porcja.Do, ostatniaWatku),
                        std::move(ulozenie),
                        walidacja};
  if (zadanie.WszystkieK) return std::make_unique<TWatekB>(opis, polaczenie);
  return std::make_unique<TWatekA>(opis, polaczenie);
}

void UruchomWatekKombinacji(TWatekKombinacji& watek) { watek.Resume(); }
