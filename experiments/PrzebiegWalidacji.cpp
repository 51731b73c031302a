/*
 * Carries out one cross-validated run and stores its result in logika.Wyniki. PrzebiegZWalidacja
 * resolves the measure, reads the settings, builds a TKontekst and hands it to the function of the
 * chosen mode. That function evaluates over the folds, settles the mask and K, and then classifies
 * the test set, whose score has no say in the choice. The long evaluations run on other threads
 * while the calling thread serves events, and their errors surface on the calling thread.
 */
#include "PrzebiegWalidacji.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>
#include <thread>

#include "LiczbyTekstowe.h"
#include "PrzeszukanieWalidacji.h"
#include "TLogikaOkna.h"
#include "UlozenieDanych.h"
#include "Walidacja.h"

namespace {

// Masks are counted in signed 32 bits, as in the hold-out search.
constexpr int32_t MaksAtrybutowKombinacji = 31;

// praca on a thread of its own while the calling thread serves the window's events; its error is
// raised here.
template <typename Praca>
auto NaWatku(FrontEnd& okno, Praca praca) -> decltype(praca()) {
  // The worker fills wynik or blad and the caller reads them after join, so neither needs a lock.
  std::optional<decltype(praca())> wynik;
  std::exception_ptr blad;
  std::atomic<bool> koniec{false};
  std::thread watek([&] {
    try {
      wynik.emplace(praca());
    } catch (...) {
      blad = std::current_exception();
    }
    // Set after success and failure alike, or the loop below would not end. The store precedes
    // Obudz: woken first, the calling thread could still read false and go back to waiting.
    koniec.store(true, std::memory_order_release);
    okno.Obudz();
  });
  while (!koniec.load(std::memory_order_acquire)) okno.CzekajNaZdarzenia();
  watek.join();
  if (blad) std::rethrow_exception(blad);
  return std::move(*wynik);
}

// Everything a run needs, made once: the engine over the folds and the window's settings.
struct TKontekst {
  // The references belong to the caller and must outlive the run.
  TLogikaOkna& logika;
  const TCzesci& czesci;
  const std::atomic<bool>& stop;
  const TPostepWalidacji& postep;
  TUstawieniaWalidacji ustawienia;
  // Null until PrzebiegZWalidacja fills it in; Walidacja() and Ocen dereference it, so no mode may
  // start before that.
  std::unique_ptr<TWalidacja> walidacja;

  TWalidacjaWyniku Walidacja() const {
    return {czesci.liczba, czesci.poJednym, czesci.ziarno, walidacja->LiczbaObiektow(), {}, 0, {}, {}};
  }
  // Calling an empty std::function throws, so a run without a listener skips the report.
  void Postep(int64_t zrobione, int64_t razem) const {
    if (postep) postep(zrobione, razem);
  }
  // Not wrapped in NaWatku here, because NaZbiorzeTestowym already does that itself.
  TWynikPojedynczego NaTestowym(const MaskaAtrybutow& maska, int32_t K) const {
    return NaZbiorzeTestowym(logika, maska, K);
  }
  TWynikWalidacji Ocen(const MaskaAtrybutow& maska, int32_t K) const {
    return NaWatku(logika.Okno, [&] { return walidacja->Ocen(K, maska, logika.LiczbaWatkow); });
  }
};

void Pojedynczy(TKontekst& k) {
  const MaskaAtrybutow& maska = k.ustawienia.maska;
  const int32_t K = k.ustawienia.K;
  k.Postep(0, 2);
  TWalidacjaWyniku walidacja = k.Walidacja();
  walidacja.wybranego = k.Ocen(maska, K);
  k.Postep(1, 2);
  TWynikPojedynczego wynik = k.NaTestowym(maska, K);
  walidacja.naTestowym = wynik.dokladnosc;
  wynik.walidacja = std::move(walidacja);
  k.Postep(2, 2);
  // The number is taken after both evaluations, so an error in either leaves the earlier result
  // and the numbering untouched.
  wynik.numer = ++k.logika.Wyniki.numer;
  k.logika.Wyniki.pojedynczy = std::move(wynik);
}

// Every K in turn, so that a stop keeps the Ks done.
void Przeglad(TKontekst& k) {
  const int32_t najwiekszeK = k.ustawienia.najwiekszeK;
  TWynikPrzegladu przeglad{k.ustawienia.maska, {}, najwiekszeK};
  TWalidacjaWyniku walidacja = k.Walidacja();
  // Fold evaluations plus one step for the test set: 7 Ks over 10 folds give 71, and the bar
  // stands at 30 after K = 3. The product is formed in 64 bits so that it cannot overflow int32_t.
  const int64_t razem = int64_t{najwiekszeK} * k.czesci.liczba + 1;
  k.Postep(0, razem);
  for (int32_t K = 1; K <= najwiekszeK; ++K) {
    // Read between Ks, so a K once begun is finished. A stop before K = 1 leaves poK empty and the
    // block after the loop is skipped.
    if (k.stop.load()) {
      przeglad.zatrzymany = true;
      break;
    }
    TWynikWalidacji wynik = k.Ocen(przeglad.maska, K);
    // DopiszK and push_back go together, once per K, which keeps the result of K at index K - 1 in
    // both lists. The accuracy is read before wynik is moved away.
    DopiszK(przeglad, wynik.Dokladnosc());
    walidacja.poK.push_back(std::move(wynik));
    k.Postep(int64_t{K} * k.czesci.liczba, razem);
  }
  if (!walidacja.poK.empty()) {
    // A copy, since poK keeps its own entry; K = 3 is element 2.
    walidacja.wybranego = walidacja.poK[static_cast<std::size_t>(przeglad.najlepszeK - 1)];
    walidacja.naTestowym = k.NaTestowym(przeglad.maska, przeglad.najlepszeK).dokladnosc;
  }
  // A stopped run's bar stays where the stop found it.
  if (!przeglad.zatrzymany) k.Postep(razem, razem);
  przeglad.ustawienia = k.logika.UstawieniaPrzebiegu();
  przeglad.walidacja = std::move(walidacja);
  przeglad.numer = ++k.logika.Wyniki.numer;
  k.logika.Wyniki.przeglad = std::move(przeglad);
}

void Przeszukanie(TKontekst& k, bool wszystkieK) {
  TLogikaOkna& l = k.logika;
  const int32_t n = l.Dane.LiczbaAtrybutow;
  if (n > MaksAtrybutowKombinacji)
    throw std::runtime_error("Przeszukiwanie kombinacji jest możliwe dla najwyżej " +
                             std::to_string(MaksAtrybutowKombinacji) + " atrybutów; wczytany zbiór ma ich " +
                             std::to_string(n) + ".");
  // 0 marks an every-K search in the stored result, while the task below gets at least 1.
  const int32_t K = wszystkieK ? 0 : k.ustawienia.K;
  // The first bity characters of a mask name its worker, so they cannot outnumber the attributes:
  // with n = 2 and BityWatkow = 3, four workers take one mask each.
  const TZadanieWalidacji zadanie{wszystkieK, std::max(K, 1), k.ustawienia.najwiekszeK, std::min(l.BityWatkow, n)};
  // Follows the listener's total plus the test-set step: 4 attributes, 5 folds and a fixed K give
  // 16 * 5 + 1 = 81. Starting at 1 keeps the closing report full even if no progress was told.
  int64_t razem = 1;
  TSluchaczWalidacji sluchacz;
  sluchacz.postep = [&](int64_t zrobione, int64_t planowane) {
    razem = planowane + 1;
    k.Postep(zrobione, razem);
  };
  TWynikWalidacjiKombinacji przeszukanie =
      PrzeszukajZWalidacja(*k.walidacja, zadanie, n, l.IleNajlepszych, l.Okno, k.stop, sluchacz);
  // Copied out before przeszukanie is handed over by move.
  const int32_t przerwane = przeszukanie.przerwaneBledemOceny;
  const bool zatrzymany = przeszukanie.zatrzymany;
  TWynikPrzeszukania wynik = WynikPrzeszukaniaWalidacji(l, wszystkieK, K, std::move(przeszukanie));

  // The held-out accuracy of every mask kept, best first by cross-validation.
  TWalidacjaWyniku walidacja = k.Walidacja();
  walidacja.naTestowymNajlepszych = NaTestowymNajlepszych(l, wynik.najlepsze);
  // Empty when no mask was evaluated. Otherwise its front belongs to wynik.maska, as both come
  // from the head of the same list. The winner is evaluated over the folds again because the
  // search kept just its accuracy, not a full TWynikWalidacji.
  if (!walidacja.naTestowymNajlepszych.empty()) {
    walidacja.wybranego = k.Ocen(wynik.maska, wynik.najlepszeK);
    walidacja.naTestowym = walidacja.naTestowymNajlepszych.front();
  }
  if (!zatrzymany) k.Postep(razem, razem);
  wynik.walidacja = std::move(walidacja);
  l.Wyniki.Przeszukanie(wszystkieK) = std::move(wynik);
  // Raised last, once the result is stored, so that the masks done survive the error.
  if (przerwane > 0)
    throw std::runtime_error(std::to_string(przerwane) +
                             " wątków przeszukiwania zakończyło pracę wcześniej z powodu przepełnienia ("
                             "Floating point overflow); wynik obejmuje tylko kombinacje ocenione przed nim.");
}

}  // namespace

TWynikPojedynczego NaZbiorzeTestowym(TLogikaOkna& logika, const MaskaAtrybutow& maska, int32_t K) {
  TWynikPojedynczego wynik;
  wynik.maska = maska;
  wynik.K = K;
  wynik.liczbaKlas = logika.Dane.LiczbaKlas;
  // The worker writes wynik.obiekty through the pointer; wynik must stay alive and untouched until
  // NaWatku has joined it.
  wynik.dokladnosc =
      NaWatku(logika.Okno, [&] { return logika.Klasyfikuj(K, maska, false, logika.LiczbaWatkow, &wynik.obiekty); });
  wynik.ustawienia = logika.UstawieniaPrzebiegu();
  return wynik;
}

// K is not passed but taken from the list's length, so calls must start at K = 1 and skip none.
// After 0.90, 0.95, 0.95 the best K is 2.
void DopiszK(TWynikPrzegladu& przeglad, double dokladnosc) {
  przeglad.dokladnosci.push_back(dokladnosc);
  if (dokladnosc > przeglad.najlepsza) {
    przeglad.najlepsza = dokladnosc;
    przeglad.najlepszeK = static_cast<int32_t>(przeglad.dokladnosci.size());
  }
}

// Entry i scores mask i of Lista(), with that mask's own K.
std::vector<double> NaTestowymNajlepszych(TLogikaOkna& logika, const TNajlepszeKombinacje& najlepsze) {
  std::vector<double> dokladnosci;
  for (const TOcenionaKombinacja& ocena : najlepsze.Lista())
    dokladnosci.push_back(NaZbiorzeTestowym(logika, najlepsze.Maska(ocena), ocena.K).dokladnosc);
  return dokladnosci;
}

TWynikPrzeszukania WynikPrzeszukaniaWalidacji(TLogikaOkna& logika, bool wszystkieK, int32_t K,
                                              TWynikWalidacjiKombinacji&& przeszukanie) {
  // A local list, so najlepsza stays valid when przeszukanie.najlepsze is moved from below.
  const std::vector<TOcenionaKombinacja> lista = przeszukanie.najlepsze.Lista();
  const TOcenionaKombinacja* najlepsza = lista.empty() ? nullptr : &lista.front();
  MaskaAtrybutow maska = najlepsza ? przeszukanie.najlepsze.Maska(*najlepsza) : MaskaAtrybutow();
  // Braces evaluate their items from left to right, so Ocenione() is read before the move; the
  // order of the fields matters.
  return TWynikPrzeszukania{wszystkieK,
                            K,
                            logika.Dane.LiczbaAtrybutow,
                            przeszukanie.najlepsze.Ocenione(),
                            przeszukanie.planowane,
                            przeszukanie.zatrzymany,
                            std::move(maska),
                            najlepsza ? najlepsza->K : 1,
                            najlepsza ? najlepsza->dokladnosc : 0,
                            std::move(przeszukanie.najlepsze),
                            ++logika.Wyniki.numer,
                            logika.UstawieniaPrzebiegu(),
                            std::nullopt};
}

TUstawieniaWalidacji UstawieniaWalidacji(const TLogikaOkna& logika, const TCzesci& czesci) {
  TUstawieniaWalidacji ustawienia;
  ustawienia.maska = logika.MaskaZListy();
  // At least 1, because std::clamp below needs a lower bound no greater than the upper one.
  ustawienia.najwiekszeK = std::max(NajwiekszeKCzesci(logika.Dane, czesci), 1);
  // As OdczytajK reads it, without writing it back: the window shows nothing of this run.
  const int32_t K = CzytajLiczbeCalkowita(logika.Okno.Tekst(Kontrolka::eK)).value_or(5);
  // With a limit of 8, a typed 12 becomes 8 and a typed 0 becomes 1.
  ustawienia.K = std::clamp(K, 1, ustawienia.najwiekszeK);
  return ustawienia;
}

void PrzebiegZWalidacja(TLogikaOkna& logika, TTrybPrzebiegu tryb, const TCzesci& czesci, const std::atomic<bool>& stop,
                        const TPostepWalidacji& postep) {
  // Checked before anything is built or started, so an unknown measure leaves the results as they
  // were.
  const std::optional<TMiara> miara = RozpoznajMiare(logika.Odleglosc);
  if (!miara) throw std::runtime_error("Walidacja krzyżowa działa tylko z miarami odległości okna.");
  TKontekst k{logika, czesci, stop, postep, UstawieniaWalidacji(logika, czesci), nullptr};
  k.walidacja = std::make_unique<TWalidacja>(logika.Dane, *miara, czesci);
  switch (tryb) {
    case TTrybPrzebiegu::Pojedynczy:
      Pojedynczy(k);
      break;
    case TTrybPrzebiegu::PoWszystkichK:
      Przeglad(k);
      break;
    case TTrybPrzebiegu::Kombinacje:
    case TTrybPrzebiegu::KombinacjeWszystkieK:
      Przeszukanie(k, tryb == TTrybPrzebiegu::KombinacjeWszystkieK);
      break;
  }
}
