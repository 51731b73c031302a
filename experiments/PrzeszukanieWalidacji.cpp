#include "PrzeszukanieWalidacji.h"

#include <chrono>
#include <climits>
#include <exception>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "MaskiKombinacji.h"

namespace {

// How often a worker's block under way moves the progress bar.
constexpr std::chrono::milliseconds OkresPostepu{100};

// The workers of one search: each owns its masks and its thread; every result goes to the main thread
// through a hand-off, where the search's tallies live. Joined whichever way the search is left.
class TPracownicy {
 public:
  TPracownicy(const TWalidacja& walidacja, const TZadanieWalidacji& zadanie, int32_t liczbaAtrybutow, FrontEnd& okno,
              const std::atomic<bool>& stop, TWynikWalidacjiKombinacji& wynik, const TSluchaczWalidacji& sluchacz)
      : walidacja_(walidacja),
        zadanie_(zadanie),
        n_(liczbaAtrybutow),
        okno_(okno),
        stop_(stop),
        wynik_(wynik),
        sluchacz_(sluchacz),
        liczbaK_(zadanie.wszystkieK ? zadanie.kMax : 1),
        razem_((int64_t{1} << liczbaAtrybutow) * walidacja.Czesci().liczba * liczbaK_),
        wToku_(std::size_t{1} << zadanie.bity, 0),
        bledy_(std::size_t{1} << zadanie.bity) {}

  // Left early (a failed start, an error): the workers stop, served until they have ended.
  ~TPracownicy() {
    porzuc_ = true;
    while (pracujace_.load(std::memory_order_acquire) > 0) okno_.CzekajNaZdarzenia();
    for (std::thread& watek : watki_) watek.join();
  }

  void Uruchom() {
    pracujace_ = static_cast<int32_t>(bledy_.size());
    for (int32_t i = 0; i < static_cast<int32_t>(bledy_.size()); ++i) {
      try {
        watki_.emplace_back([this, i] { Watek(i); });
      } catch (...) {
        pracujace_ -= static_cast<int32_t>(bledy_.size()) - i;
        throw;
      }
    }
  }

  // Serves the hand-offs until every worker has ended; a worker's failure other than an overflow is
  // raised here.
  void Czekaj() {
    while (pracujace_.load(std::memory_order_acquire) > 0) okno_.CzekajNaZdarzenia();
    for (std::thread& watek : watki_) watek.join();
    watki_.clear();
    for (const std::exception_ptr& blad : bledy_)
      if (blad) std::rethrow_exception(blad);
  }

 private:
  void Watek(int32_t numer) {
    try {
      Pracuj(numer);
    } catch (...) {
      bledy_[static_cast<std::size_t>(numer)] = std::current_exception();
    }
    pracujace_.fetch_sub(1, std::memory_order_release);
    okno_.Obudz();
  }

  void Pracuj(int32_t numer) {
    if (zadanie_.wszystkieK)
      PracujWszystkieK(numer);
    else
      PracujBlokami(numer);
  }

  bool Dalej() const { return !stop_.load(std::memory_order_relaxed) && !porzuc_; }

  // The fixed-K search a block of masks at a time (BlokiMasek.h), the folds passed over per object.
  void PracujBlokami(int32_t numer) {
    const int64_t kombinacji = int64_t{1} << (n_ - zadanie_.bity);
    const std::unique_ptr<TBlokiWalidacji> bloki =
        walidacja_.BlokiMasek(zadanie_.K, PrefiksWatku(numer, zadanie_.bity));
    for (int64_t od = 0; od < kombinacji && Dalej();) {
      const int32_t bity = bloki->BityBloku();
      const int64_t maski = od - od % (int64_t{1} << bity) + (int64_t{1} << bity) - od;
      // The bar moves within the block too, from its first test object on.
      auto ostatni = std::chrono::steady_clock::now() - OkresPostepu;
      std::optional<TWynikiBloku> blok = bloki->Policz(od, bity, [&](double udzial) {
        if (const auto teraz = std::chrono::steady_clock::now(); teraz - ostatni >= OkresPostepu) {
          ostatni = teraz;
          okno_.Synchronizuj([&] { Postep(numer, static_cast<int64_t>(udzial * static_cast<double>(maski))); });
        }
        return Dalej();
      });
      if (!blok && porzuc_) return;
      // A stop left the block; its first combination was under way and counts, as the combination
      // the hold-out search's worker is on when a stop comes does.
      if (!blok) blok = bloki->Policz(od, 0, [](double) { return true; });
      bool blad = false;
      okno_.Synchronizuj([&] {
        for (int64_t c = blok->od; c < blok->koniec; ++c) {
          if ((blad = blok->Bledna(c))) break;
          Zastosuj(numer, c, zadanie_.K, blok->Dokladnosc(c));
        }
        Zakoncz(numer, blad, blok->koniec - blok->od);
      });
      // An overflow ends its worker, as in the hold-out search: its later masks stay unsearched.
      if (blad) return;
      od = blok->koniec;
    }
  }

  // The every-K search a mask at a time, every K of it in one pass.
  void PracujWszystkieK(int32_t numer) {
    const int64_t kombinacji = int64_t{1} << (n_ - zadanie_.bity);
    for (int64_t c = 0; c < kombinacji && Dalej(); ++c) {
      const MaskaAtrybutow maska = MaskaKombinacji(numer, zadanie_.bity, n_, c);
      const TDokladnosciWszystkichK wyniki = walidacja_.WszystkieK(maska, zadanie_.kMax, 1);
      const bool blad = wyniki.Bledne(zadanie_.kMax);
      okno_.Synchronizuj([&] {
        // Only a mask with every K counts; the Ks before the one that raised are its worker's last.
        for (int32_t K = 1; K <= zadanie_.kMax && !wyniki.Bledne(K); ++K) Zastosuj(numer, c, K, wyniki.Dokladnosc(K));
        Zakoncz(numer, blad, 1);
      });
      if (blad) return;
    }
  }

  // Main thread: one evaluation into the tallies and to the listener.
  void Zastosuj(int32_t numer, int64_t c, int32_t K, double dokladnosc) {
    const TOcenionaKombinacja ocena{numer, c, K, dokladnosc};
    wynik_.najlepsze.Dodaj(ocena);
    if (sluchacz_.poOcenie) sluchacz_.poOcenie(ocena, MaskaKombinacji(numer, zadanie_.bity, n_, c));
  }

  // Main thread: masks done (before an overflow, if one ended the worker), and the progress.
  void Zakoncz(int32_t numer, bool blad, int64_t maski) {
    if (blad) ++wynik_.przerwaneBledemOceny;
    zrobione_ += maski * walidacja_.Czesci().liczba * liczbaK_;
    Postep(numer, 0);
  }

  // Main thread: the masks of worker numer's block under way done so far, and the progress.
  void Postep(int32_t numer, int64_t wBloku) {
    wToku_[static_cast<std::size_t>(numer)] = wBloku * walidacja_.Czesci().liczba * liczbaK_;
    int64_t zrobione = zrobione_;
    for (const int64_t w : wToku_) zrobione += w;
    if (sluchacz_.postep) sluchacz_.postep(zrobione, razem_);
  }

  const TWalidacja& walidacja_;
  const TZadanieWalidacji zadanie_;
  const int32_t n_;
  FrontEnd& okno_;
  const std::atomic<bool>& stop_;
  TWynikWalidacjiKombinacji& wynik_;
  const TSluchaczWalidacji& sluchacz_;
  const int32_t liczbaK_;
  const int64_t razem_;
  int64_t zrobione_ = 0;        // main thread
  std::vector<int64_t> wToku_;  // main thread: per worker, of its block under way
  std::vector<std::exception_ptr> bledy_;
  std::vector<std::thread> watki_;
  std::atomic<int32_t> pracujace_{0};
  std::atomic<bool> porzuc_{false};
};

}  // namespace

int PozycjaPaskaWalidacji(int64_t zrobione, int64_t razem) {
  return static_cast<int>(zrobione / (razem / INT_MAX + 1));
}

TWynikWalidacjiKombinacji PrzeszukajZWalidacja(const TWalidacja& walidacja, const TZadanieWalidacji& zadanie,
                                               int32_t liczbaAtrybutow, std::size_t ile, FrontEnd& okno,
                                               const std::atomic<bool>& stop, const TSluchaczWalidacji& sluchacz) {
  TWynikWalidacjiKombinacji wynik;
  wynik.najlepsze = TNajlepszeKombinacje(zadanie.bity, liczbaAtrybutow, zadanie.wszystkieK ? zadanie.kMax : 1, ile);
  wynik.planowane = int64_t{1} << liczbaAtrybutow;
  {
    TPracownicy pracownicy(walidacja, zadanie, liczbaAtrybutow, okno, stop, wynik, sluchacz);
    pracownicy.Uruchom();
    pracownicy.Czekaj();
  }
  wynik.najlepsze.Zakoncz();
  wynik.zatrzymany = stop.load() && wynik.najlepsze.Ocenione() < wynik.planowane;
  return wynik;
}
