#include "PrzeszukanieWalidacji.h"

#include <exception>
#include <thread>
#include <vector>

#include "MaskiKombinacji.h"

namespace {

// The workers of one search: each owns its masks and its thread; every result goes to the main thread
// through a hand-off, where the search's tallies live. Joined whichever way the search is left.
class TPracownicy {
 public:
  TPracownicy(const TWalidacja& walidacja, const TZadanieWalidacji& zadanie, int32_t liczbaAtrybutow,
              FrontEnd& okno, const std::atomic<bool>& stop, TWynikWalidacjiKombinacji& wynik,
              const TSluchaczWalidacji& sluchacz)
      : walidacja_(walidacja),
        zadanie_(zadanie),
        n_(liczbaAtrybutow),
        okno_(okno),
        stop_(stop),
        wynik_(wynik),
        sluchacz_(sluchacz),
        liczbaK_(zadanie.wszystkieK ? zadanie.kMax : 1),
        razem_((int64_t{1} << liczbaAtrybutow) * walidacja.Czesci().liczba * liczbaK_),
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
    const int32_t bity = zadanie_.bity;
    const int64_t kombinacji = int64_t{1} << (n_ - bity);
    const int32_t czesci = walidacja_.Czesci().liczba;
    TWalidacja::TLiczenie liczenie(walidacja_, zadanie_.K, zadanie_.wszystkieK ? zadanie_.kMax : 0);
    std::vector<int32_t> trafienia(static_cast<std::size_t>(liczbaK_));
    for (int64_t c = 0; c < kombinacji && !stop_.load(std::memory_order_relaxed) && !porzuc_; ++c) {
      const MaskaAtrybutow maska = MaskaKombinacji(numer, bity, n_, c);
      liczenie.Maska(maska);
      std::fill(trafienia.begin(), trafienia.end(), 0);
      bool blad = false;
      for (int32_t s = 0; s < walidacja_.LiczbaObiektow() && !blad; ++s) {
        if (zadanie_.wszystkieK)
          blad = !liczenie.WszystkieK(s, trafienia.data());
        else if (const int32_t klasa = liczenie.Klasa(s); klasa == 0)
          blad = true;
        else
          trafienia[0] += Trafiona(klasa, liczenie.Poprawna(s), walidacja_.LiczbaKlas());
      }
      okno_.Synchronizuj([&] {
        if (blad) {
          ++wynik_.przerwaneBledemOceny;
          return;
        }
        for (int32_t k = 0; k < liczbaK_; ++k) {
          const int32_t K = zadanie_.wszystkieK ? k + 1 : zadanie_.K;
          const double dokladnosc = walidacja_.LiczbaObiektow() != 0
                                        ? static_cast<double>(trafienia[static_cast<std::size_t>(k)]) /
                                              walidacja_.LiczbaObiektow()
                                        : 0;
          const TOcenionaKombinacja ocena{numer, c, K, dokladnosc};
          wynik_.najlepsze.Dodaj(ocena);
          if (sluchacz_.poOcenie) sluchacz_.poOcenie(ocena, maska);
        }
        zrobione_ += int64_t{czesci} * liczbaK_;
        if (sluchacz_.postep) sluchacz_.postep(zrobione_, razem_);
      });
      // An overflow ends its worker, as in the hold-out search: its later masks stay unsearched.
      if (blad) return;
    }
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
  int64_t zrobione_ = 0;  // main thread
  std::vector<std::exception_ptr> bledy_;
  std::vector<std::thread> watki_;
  std::atomic<int32_t> pracujace_{0};
  std::atomic<bool> porzuc_{false};
};

}  // namespace

TWynikWalidacjiKombinacji PrzeszukajZWalidacja(const TWalidacja& walidacja, const TZadanieWalidacji& zadanie,
                                               int32_t liczbaAtrybutow, std::size_t ile, FrontEnd& okno,
                                               const std::atomic<bool>& stop, const TSluchaczWalidacji& sluchacz) {
  TWynikWalidacjiKombinacji wynik;
  wynik.najlepsze =
      TNajlepszeKombinacje(zadanie.bity, liczbaAtrybutow, zadanie.wszystkieK ? zadanie.kMax : 1, ile);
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
