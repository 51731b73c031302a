#include "TWatekKombinacji.h"

#include <chrono>

#include "BladWykonania.h"
#include "BlokiMasek.h"
#include "Format.h"
#include "SzybkiKlasyfikator.h"
#include "WszystkieK.h"

namespace {
// Combinations whose hand-offs go together at most, so that the window stays responsive and a stop
// is seen soon.
constexpr std::size_t KombinacjeNaPrzekazanie = 16;
// The every-K search computes masks ahead for about this long, or this many.
constexpr auto CzasBloku = std::chrono::milliseconds(20);
constexpr std::size_t NajwiecejMaskBloku = KombinacjeNaPrzekazanie;
}  // namespace

TWatekKombinacji::TWatekKombinacji(TWejscieWatku wejscie, bool stopPrzedK)
    : wejscie_(std::move(wejscie)), stopPrzedK_(stopPrzedK), dostarcz_([this] { Dostarcz(); }) {}

TWatekKombinacji::~TWatekKombinacji() = default;

void TWatekKombinacji::Resume() {
  wejscie_.PracujaceWatki.fetch_add(1, std::memory_order_relaxed);
  try {
    watek_.emplace([this] { Watek(); }, StosWatku);
  } catch (...) {
    wejscie_.PracujaceWatki.fetch_sub(1, std::memory_order_relaxed);
    throw;
  }
}

void TWatekKombinacji::WaitFor() {
  if (watek_ && watek_->joinable()) watek_->join();
}

void TWatekKombinacji::Watek() {
  std::atomic<int32_t>& pracujace = wejscie_.PracujaceWatki;
  PrzekazanieWatku& przekazanie = wejscie_.Przekazanie;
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
  const int32_t n = wejscie_.Dane.LiczbaAtrybutow;
  const int32_t wolne = n - BityPrefiksu;
  ostatnia_ = static_cast<int32_t>((int64_t{1} << wolne) - 1);
  MaskaAtrybutow maska = Prefiks;
  maska.resize(n, '0');
  doPrzekazania_.push_back({TPrzekazanie::Zerowanie});
  std::size_t zebrane = 0;
  // 64-bit, so that the loop ends after 2^31 - 1.
  for (int64_t c = 0; c <= ostatnia_; ++c) {
    doPrzekazania_.push_back({TPrzekazanie::Stop});
    doPrzekazania_.push_back({TPrzekazanie::Postep, c});
    for (int32_t j = 0; j < wolne; ++j) maska[BityPrefiksu + j] = (c >> j) & 1 ? '1' : '0';
    for (int32_t K = PierwszeK(); K <= OstatnieK(); ++K) {
      if (stopPrzedK_) doPrzekazania_.push_back({TPrzekazanie::Stop});
      if (!Znana(c, K)) {
        // An evaluation that takes time comes after everything before it has been applied.
        if (!Przekaz()) return;
        zebrane = 0;
        Ocen(c, maska, K);
      }
      const std::optional<double> dokladnosc = Wynik(c, K);
      if (!dokladnosc) {
        // The failed evaluation ends the run quietly; what came before it still reaches the window.
        przerwanyBledemOceny_ = true;
        Przekaz();
        return;
      }
      doPrzekazania_.push_back({TPrzekazanie::Wynik, c, K, *dokladnosc});
    }
    if (++zebrane == KombinacjeNaPrzekazanie) {
      if (!Przekaz()) return;
      zebrane = 0;
    }
  }
  Przekaz();
}

bool TWatekKombinacji::Przekaz() {
  if (doPrzekazania_.empty()) return true;
  zatrzymany_ = false;
  try {
    wejscie_.Przekazanie.Synchronizuj(dostarcz_);
  } catch (...) {
    doPrzekazania_.clear();
    throw;
  }
  doPrzekazania_.clear();
  return !zatrzymany_;
}

void TWatekKombinacji::Dostarcz() {
  const TSlotWatku& slot = wejscie_.Slot;
  for (const TPrzekazanie& p : doPrzekazania_) {
    switch (p.rodzaj) {
      case TPrzekazanie::Zerowanie:
        slot.Zeruj();
        break;
      case TPrzekazanie::Stop:
        if (Terminated()) {
          zatrzymany_ = true;
          return;
        }
        break;
      case TPrzekazanie::Postep:
        slot.UstawPostep(static_cast<int32_t>(p.c), ostatnia_);
        break;
      case TPrzekazanie::Wynik: {
        const MaskaAtrybutow maska = MaskaKombinacji(p.c);
        if (Loguj) {
          Linia = "Atrybuty=" + maska + "    K=" + std::to_string(p.K) + "   Total accuracy=" +
                  FormatujStalo(p.dokladnosc, 4, wejscie_.Separator);
          DopiszLinie();
        }
        slot.Zglos(p.dokladnosc, p.K, maska);
        break;
      }
    }
  }
}

MaskaAtrybutow TWatekKombinacji::MaskaKombinacji(int64_t c) const {
  MaskaAtrybutow maska = Prefiks;
  for (int32_t j = 0; j < wejscie_.Dane.LiczbaAtrybutow - BityPrefiksu; ++j) maska += (c >> j) & 1 ? '1' : '0';
  return maska;
}

void TWatekKombinacji::DopiszLinie() { wejscie_.Slot.DopiszLinie(Linia); }

TWatekA::TWatekA(TWejscieWatku wejscie) : TWatekKombinacji(std::move(wejscie), false) {}

TWatekA::~TWatekA() = default;

bool TWatekA::Znana(int64_t c, int32_t) const { return c == pojedyncza_ || (bloki_ && bloki_->Zawiera(c)); }

void TWatekA::Ocen(int64_t c, const MaskaAtrybutow& maska, int32_t) {
  if (const auto miara = RozpoznajMiare(wejscie_.Odleglosc)) {
    if (!bloki_) bloki_ = std::make_unique<TBlokiMasek>(wejscie_.Dane, *miara, K, Prefiks);
    // The block that starts here; a stop meanwhile leaves it, and the combination under way is then
    // evaluated on its own, as it must still count.
    if (bloki_->Policz(c, [this] { return Terminated(); })) return;
  }
  pojedyncza_ = c;
  try {
    wynikPojedynczej_ = KlasyfikujSzybko(wejscie_.Dane, wejscie_.Odleglosc, K, maska);
  } catch (const BladWykonania&) {
    wynikPojedynczej_.reset();
  }
}

std::optional<double> TWatekA::Wynik(int64_t c, int32_t) const {
  if (c == pojedyncza_) return wynikPojedynczej_;
  if (bloki_->Bledna(c)) return std::nullopt;
  return bloki_->Dokladnosc(c);
}

TWatekB::TWatekB(TWejscieWatku wejscie) : TWatekKombinacji(std::move(wejscie), true) {}

TWatekB::~TWatekB() = default;

bool TWatekB::Znana(int64_t c, int32_t) const {
  return pierwszaBloku_ >= 0 && c >= pierwszaBloku_ && c - pierwszaBloku_ < static_cast<int64_t>(blok_.size());
}

void TWatekB::Ocen(int64_t c, const MaskaAtrybutow& maska, int32_t K) {
  const TMagazynDanych& dane = wejscie_.Dane;
  if (const auto miara = RozpoznajMiare(wejscie_.Odleglosc)) {
    // This mask and, for a few milliseconds more, the ones after it, so that their hand-offs can go
    // together; a stop meanwhile ends the block after the mask under way.
    const auto start = std::chrono::steady_clock::now();
    pierwszaBloku_ = c;
    blok_.clear();
    for (int64_t j = c; j <= OstatniaKombinacja() && blok_.size() < NajwiecejMaskBloku; ++j) {
      if (j > c && (Terminated() || std::chrono::steady_clock::now() - start > CzasBloku)) break;
      const TUlozenieDanych u = UlozDane(dane, AtrybutyMaski(MaskaKombinacji(j), dane.LiczbaAtrybutow));
      blok_.push_back(DokladnosciWszystkichK(u, *miara, wejscie_.Najmniejsza, 1));
    }
    return;
  }
  if (K == 1)
    wszystkieK_ = std::make_unique<TKlasyfikatorWszystkichK>(dane, wejscie_.Odleglosc, maska, wejscie_.Najmniejsza, 1);
  try {
    wynikK_ = wszystkieK_->Klasyfikuj(K);
  } catch (const BladWykonania&) {
    wynikK_.reset();
  }
}

std::optional<double> TWatekB::Wynik(int64_t c, int32_t K) const {
  if (!Znana(c, K)) return wynikK_;
  const TDokladnosciWszystkichK& wyniki = blok_[c - pierwszaBloku_];
  if (wyniki.Bledne(K)) return std::nullopt;
  return wyniki.Dokladnosc(K);
}

void UruchomWatekKombinacji(TWatekKombinacji& watek) { watek.Resume(); }
