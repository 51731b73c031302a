// The subset search cut into chunks: whatever the cut, the order in which chunks come back, and where
// they ran, the merged search writes the lines and the result of the search in one piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "FrontEndNagrywajacy.h"
#include "MagazynTestowy.h"
#include "MaskiKombinacji.h"
#include "Odleglosci.h"
#include "PorcjeKombinacji.h"
#include "SzybkiKlasyfikator.h"
#include "TLogikaOkna.h"
#include "TSesjaPorcji.h"
#include "TWykonaniePorcji.h"
#include "ZbioryLosowe.h"

namespace {

using Linie = std::vector<std::string>;

struct TPrzebieg {
  std::map<std::string, Linie> liniePrefiksow;  // the workers' lines by the worker's prefix, in log order
  Linie wynik;                                  // the lines from "Optymalne:" on, the working time left out
};

// Ways to run one search: whole, or in chunks with a record and helpers.
struct Wyszukiwanie {
  FrontEndNagrywajacy okno;
  std::unique_ptr<TLogikaOkna> logika = std::make_unique<TLogikaOkna>(okno);

  Wyszukiwanie(const TMagazynDanych& dane, int32_t bity, TFunkcjaOdleglosci odleglosc = OdlegloscKartezjanska) {
    logika->Dane = dane;
    logika->Odleglosc = odleglosc;
    logika->UstawWatki(bity);
    okno.UstawTekst(Kontrolka::eK, "3");
  }
  void WPorcjach(TUstawieniaPorcji ustawienia) {
    logika->NowaSesjaKombinacji = [ustawienia](TLogikaOkna& l) {
      return std::make_unique<TSesjaPorcji>(l, ustawienia);
    };
  }
  TPrzebieg Uruchom(bool wszystkieK) {
    okno.WyczyscLog();
    wszystkieK ? logika->Button5Click() : logika->Button4Click();
    EXPECT_TRUE(okno.Komunikaty().empty());
    TPrzebieg przebieg;
    const Linie& log = okno.LinieLogu();
    const auto optymalne = std::find(log.begin(), log.end(), "Optymalne:");
    for (auto it = log.begin(); it != optymalne; ++it)
      if (!it->empty()) przebieg.liniePrefiksow[it->substr(9, logika->BityWatkow)].push_back(*it);
    przebieg.wynik.assign(optymalne, log.end());
    if (!przebieg.wynik.empty()) przebieg.wynik.pop_back();
    return przebieg;
  }
};

// A helper in this process: takes a chunk on every call and runs it on a thread of its own, and hands
// the results back late and in reverse, three at a time, the rest once there is nothing left to take.
class PomocnikTestowy final : public TPomocnicyPorcji {
 public:
  PomocnikTestowy(const TMagazynDanych& dane, FrontEnd& okno) : dane_(dane), okno_(okno) {}

  void Rozpocznij(const TPodzialKombinacji& podzial, int32_t) override {
    podzial_.emplace(podzial.Zadanie(), dane_.LiczbaAtrybutow, dane_.Najmniejsza);
    wykonanie_ = std::make_unique<TWykonaniePorcji>(dane_, OdlegloscKartezjanska, *podzial_, okno_, 1);
  }
  void Obsluz(TSesjaPorcji& sesja) override {
    // Its chunk ends before it asks for the next, the hand-offs served meanwhile: so it takes a chunk
    // on every call, however the threads are scheduled, and its share does not depend on the load.
    for (;;) {
      for (TWynikPorcji& wynik : wykonanie_->Zakonczone()) wstrzymane_.push_back(std::move(wynik));
      if (wykonanie_->Pracujace() == 0) break;
      okno_.CzekajNaZdarzenia();
    }
    const std::optional<int64_t> indeks = sesja.Przydziel();
    if (wstrzymane_.size() >= 3 || (!indeks && !wstrzymane_.empty())) {
      while (!wstrzymane_.empty()) {
        sesja.Przyjmij(std::move(wstrzymane_.back()));
        wstrzymane_.pop_back();
        ++oddane;
      }
    }
    if (indeks) wykonanie_->Uruchom(*indeks);
  }
  void Zatrzymaj() override { wykonanie_->Zatrzymaj(); }
  int32_t Pracujace() const override { return wykonanie_->Pracujace() + static_cast<int32_t>(wstrzymane_.size()); }
  int64_t Postep() const override { return wykonanie_->Postep(); }
  int32_t PracujacyPomocnicy() const override { return Pracujace() > 0 ? 1 : 0; }
  int32_t LiczbaPomocnikow() const override { return 1; }
  void Zakoncz() override { zakonczony = true; }

  int oddane = 0;
  bool zakonczony = false;

 private:
  const TMagazynDanych& dane_;
  FrontEnd& okno_;
  std::optional<TPodzialKombinacji> podzial_;
  std::unique_ptr<TWykonaniePorcji> wykonanie_;
  std::vector<TWynikPorcji> wstrzymane_;
};

// A record in memory.
class ZapisTestowy final : public TZapisPorcji {
 public:
  void Wczytaj(const TPodzialKombinacji& podzial, int32_t, const std::function<bool(TWynikPorcji)>& dla) override {
    const TZadanieKombinacji& zadanie = podzial.Zadanie();
    if (zadanie_ && !(*zadanie_ == zadanie)) throw std::runtime_error("inne wyszukiwanie");
    zadanie_ = zadanie;
    for (const TWynikPorcji& wynik : std::vector(wyniki)) dla(wynik);
  }
  void Dopisz(const TWynikPorcji& wynik) override { wyniki.push_back(wynik); }
  void Utrwal() override {}
  std::optional<int64_t> ZapisanaWielkosc() const override { return std::nullopt; }

  std::vector<TWynikPorcji> wyniki;

 private:
  std::optional<TZadanieKombinacji> zadanie_;
};

std::string Opis(bool wszystkieK, int32_t bity, int64_t wielkosc) {
  return std::string(wszystkieK ? "every K" : "K=3") + " p=" + std::to_string(bity) +
         " chunk=" + std::to_string(wielkosc);
}

// Cuts of 1, of sizes that fall inside the fixed-K search's blocks (its first, smaller block included)
// and across them, and one chunk per worker; every thread setting; data that tie all the time, and
// integers; both searches.
TEST(PorcjeKombinacji, EveryCutGivesTheLinesAndTheResultOfTheSearchInOnePiece) {
  const std::unique_ptr<TMagazynDanych> zbiory[] = {ZbiorLosowy(5, Rodzaj::Dziesietne, 7, 3, 30, 20),
                                                    ZbiorLosowy(8, Rodzaj::Calkowite, 6, 2, 25, 15)};
  for (const auto& dane : zbiory) {
    for (const bool wszystkieK : {false, true}) {
      for (const int32_t bity : {0, 1, 2}) {
        Wyszukiwanie cale(*dane, bity);
        const TPrzebieg oczekiwany = cale.Uruchom(wszystkieK);
        ASSERT_FALSE(oczekiwany.wynik.empty());
        for (const int64_t wielkosc : {1, 3, 5, 7, 13, 64, 1000}) {
          SCOPED_TRACE(Opis(wszystkieK, bity, wielkosc));
          Wyszukiwanie porcjami(*dane, bity);
          porcjami.WPorcjach({wielkosc, nullptr, nullptr});
          const TPrzebieg przebieg = porcjami.Uruchom(wszystkieK);
          EXPECT_EQ(przebieg.liniePrefiksow, oczekiwany.liniePrefiksow);
          EXPECT_EQ(przebieg.wynik, oczekiwany.wynik);
        }
      }
    }
  }
}

// Chunks that come back late and out of order from elsewhere are merged in their workers' order.
TEST(PorcjeKombinacji, ChunksOfAHelperThatComeBackOutOfOrderMergeInTheWorkersOrder) {
  const auto dane = ZbiorLosowy(11, Rodzaj::Dziesietne, 8, 3, 30, 20);
  for (const bool wszystkieK : {false, true}) {
    SCOPED_TRACE(wszystkieK ? "every K" : "K=3");
    Wyszukiwanie cale(*dane, 1);
    const TPrzebieg oczekiwany = cale.Uruchom(wszystkieK);

    Wyszukiwanie porcjami(*dane, 1);
    PomocnikTestowy pomocnik(*dane, porcjami.okno);
    porcjami.WPorcjach({5, &pomocnik, nullptr});
    const TPrzebieg przebieg = porcjami.Uruchom(wszystkieK);
    EXPECT_GT(pomocnik.oddane, 3);
    EXPECT_TRUE(pomocnik.zakonczony);
    EXPECT_EQ(przebieg.liniePrefiksow, oczekiwany.liniePrefiksow);
    EXPECT_EQ(przebieg.wynik, oczekiwany.wynik);
  }
}

// The merge itself: chunks given in any order apply each worker's evaluations in its order, with
// the combination and K each accuracy belongs to; a failure ends its worker, and later chunks of it
// that came first count for nothing.
TEST(PorcjeKombinacji, TheMergeAppliesEachWorkersChunksInOrderAndEndsAWorkerAtAFailure) {
  // Two workers of 2^3 combinations each, every K from 1 to 2, chunks of 3: 0-2, 3-5, 6-7.
  const TPodzialKombinacji podzial({true, 0, 1, 3}, 4, 2);
  ASSERT_EQ(podzial.LiczbaPorcji(), 6);
  const auto wynik = [&](int64_t indeks, bool blad = false) {
    TWynikPorcji w;
    w.Indeks = indeks;
    const int64_t oceny = blad ? 3 : podzial.Kombinacji(indeks) * 2;
    for (int64_t e = 0; e < oceny; ++e) w.Dokladnosci.push_back(static_cast<double>(indeks * 100 + e) / 1000);
    w.BladOceny = blad;
    return w;
  };
  using Wpis = std::tuple<int32_t, int64_t, int32_t, double>;
  const auto wszystkie = [&](const std::vector<TWynikPorcji>& kolejnosc, bool domknij) {
    std::vector<Wpis> wpisy;
    TScalaniePorcji scalanie(podzial,
                             [&](int32_t n, int64_t c, int32_t k, double d) { wpisy.emplace_back(n, c, k, d); });
    for (const TWynikPorcji& w : kolejnosc) scalanie.Dodaj(w);
    if (domknij) scalanie.Domknij();
    return std::pair{wpisy, scalanie.PrzerwaneBledemOceny()};
  };
  std::vector<Wpis> wRzedzie;
  for (int32_t numer : {0, 1})
    for (int64_t j = 0; j < 3; ++j)
      for (int64_t e = 0; e < podzial.Kombinacji(2 * j + numer) * 2; ++e)
        wRzedzie.emplace_back(numer, 3 * j + e / 2, 1 + e % 2, static_cast<double>((2 * j + numer) * 100 + e) / 1000);

  std::vector<TWynikPorcji> kolejnosc = {wynik(5), wynik(4), wynik(0), wynik(3), wynik(2), wynik(1)};
  for (int i = 0; i < 6; ++i) {
    auto [wpisy, przerwane] = wszystkie(kolejnosc, false);
    std::stable_sort(wpisy.begin(), wpisy.end(),
                     [](const Wpis& a, const Wpis& b) { return std::get<0>(a) < std::get<0>(b); });
    EXPECT_EQ(wpisy, wRzedzie) << "order " << i;
    EXPECT_EQ(przerwane, 0);
    std::next_permutation(kolejnosc.begin(), kolejnosc.end(),
                          [](const TWynikPorcji& a, const TWynikPorcji& b) { return a.Indeks < b.Indeks; });
  }
  // Worker 1 fails in its second chunk (index 3): its third, come first, is dropped; worker 0 goes on.
  const auto [wpisy, przerwane] = wszystkie({wynik(5), wynik(3, true), wynik(1), wynik(0), wynik(2), wynik(4)}, true);
  EXPECT_EQ(przerwane, 1);
  int64_t poBledzie = 0, wskazanego = 0;
  for (const auto& [n, c, k, d] : wpisy) {
    poBledzie += n == 1 && c >= 6;
    wskazanego += n == 1 && c >= 3 && c < 6;
  }
  EXPECT_EQ(poBledzie, 0);
  EXPECT_EQ(wskazanego, 3);
  EXPECT_EQ(wpisy.size(), 16u + 6 + 3);
  // A stopped search: what is held back behind a chunk that never came is applied at the end.
  EXPECT_EQ(wszystkie({wynik(0), wynik(4)}, false).first.size(), 6u);
  EXPECT_EQ(wszystkie({wynik(0), wynik(4)}, true).first.size(), 6u + 4);
}

// The first-best rule crosses chunk borders: an accuracy a later chunk only equals does not replace
// the earlier one, and a failed evaluation ends the worker in the same place as in one piece.
TEST(PorcjeKombinacji, AFailingEvaluationEndsItsWorkerAsInOnePieceWhateverTheCut) {
  const auto dane = ZbudujMagazyn(3, {{{0, 0, 0}, 1}, {{1e154, 0, 0}, 2}}, {{{1e154, 0, 1e154}, 2}});
  for (const bool wszystkieK : {false, true}) {
    Wyszukiwanie cale(*dane, 1);
    cale.okno.UstawTekst(Kontrolka::eK, "1");
    const TPrzebieg oczekiwany = cale.Uruchom(wszystkieK);
    for (const int64_t wielkosc : {1, 2, 3}) {
      SCOPED_TRACE(Opis(wszystkieK, 1, wielkosc));
      Wyszukiwanie porcjami(*dane, 1);
      porcjami.okno.UstawTekst(Kontrolka::eK, "1");
      porcjami.WPorcjach({wielkosc, nullptr, nullptr});
      const TPrzebieg przebieg = porcjami.Uruchom(wszystkieK);
      EXPECT_EQ(przebieg.liniePrefiksow, oczekiwany.liniePrefiksow);
      EXPECT_EQ(przebieg.wynik, oczekiwany.wynik);
      EXPECT_EQ(porcjami.logika->SesjaKombinacji->PrzerwaneBledemOceny(), 1);
    }
  }
}

// Counts the evaluations' distances, so that a resumed search shows what it computed again.
std::atomic<int64_t> odleglosci{0};
double LiczonaOdleglosc(int32_t liczba, const double* a, const double* b, const MaskaAtrybutow& maska) {
  ++odleglosci;
  return OdlegloscKartezjanska(liczba, a, b, maska);
}

// A record of the decided chunks: a search run again with it computes nothing and writes the same
// lines; a record of part of the chunks (a killed run) makes it compute only the rest; a record of
// another search is refused before anything is written.
TEST(PorcjeKombinacji, ARecordOfDecidedChunksResumesTheSearch) {
  const auto dane = ZbiorLosowy(3, Rodzaj::Calkowite, 6, 3, 20, 10);
  for (const bool wszystkieK : {false, true}) {
    SCOPED_TRACE(wszystkieK ? "every K" : "K=3");
    Wyszukiwanie cale(*dane, 1, LiczonaOdleglosc);
    odleglosci = 0;
    const TPrzebieg oczekiwany = cale.Uruchom(wszystkieK);
    const int64_t wszystkichOdleglosci = odleglosci;

    ZapisTestowy zapis;
    Wyszukiwanie pierwsze(*dane, 1, LiczonaOdleglosc);
    pierwsze.WPorcjach({4, nullptr, &zapis});
    EXPECT_EQ(pierwsze.Uruchom(wszystkieK).wynik, oczekiwany.wynik);
    ASSERT_EQ(zapis.wyniki.size(), 16u);  // two workers of 32 combinations, by 4

    for (const std::size_t zachowane : {std::size_t{16}, std::size_t{5}}) {
      ZapisTestowy czesc;
      czesc.wyniki.assign(zapis.wyniki.begin(), zapis.wyniki.begin() + zachowane);
      Wyszukiwanie ponowne(*dane, 1, LiczonaOdleglosc);
      ponowne.WPorcjach({4, nullptr, &czesc});
      odleglosci = 0;
      const TPrzebieg przebieg = ponowne.Uruchom(wszystkieK);
      EXPECT_EQ(przebieg.liniePrefiksow, oczekiwany.liniePrefiksow);
      EXPECT_EQ(przebieg.wynik, oczekiwany.wynik);
      EXPECT_EQ(czesc.wyniki.size(), 16u);
      if (zachowane == 16)
        EXPECT_EQ(odleglosci, 0);
      else
        EXPECT_LT(odleglosci, wszystkichOdleglosci);
    }

    Wyszukiwanie inne(*dane, 2, LiczonaOdleglosc);
    inne.WPorcjach({4, nullptr, &zapis});
    inne.okno.WyczyscLog();
    EXPECT_THROW(wszystkieK ? inne.logika->Button5Click() : inne.logika->Button4Click(), std::runtime_error);
    EXPECT_TRUE(inne.okno.LinieLogu().empty());
  }
}

// A stop in the middle of a chunk: the evaluations done before it are merged, the result is the
// best of the lines written, and no chunk that was not decided goes into the record.
TEST(PorcjeKombinacji, AStopKeepsWhatWasDoneAndRecordsOnlyDecidedChunks) {
  const auto dane = ZbiorLosowy(21, Rodzaj::Calkowite, 12, 3, 120, 60);
  for (const int64_t wielkosc : {100, 1000}) {
    SCOPED_TRACE("chunk=" + std::to_string(wielkosc));
    ZapisTestowy zapis;
    Wyszukiwanie porcjami(*dane, 1);
    porcjami.WPorcjach({wielkosc, nullptr, &zapis});
    porcjami.okno.PodczasZdarzen = [&](int) {
      if (porcjami.okno.Tag(Kontrolka::Button4) == 1 && porcjami.okno.LinieLogu().size() > 20)
        porcjami.logika->Button4Click();
    };
    const TPrzebieg przebieg = porcjami.Uruchom(false);
    std::size_t linie = 0;
    std::string najlepsza = "0";
    for (const auto& [prefiks, linieWatku] : przebieg.liniePrefiksow) {
      linie += linieWatku.size();
      for (const std::string& linia : linieWatku) najlepsza = std::max(najlepsza, linia.substr(linia.rfind('=') + 1));
    }
    EXPECT_GT(linie, 20u);
    EXPECT_LT(linie, 4096u);
    ASSERT_EQ(przebieg.wynik.size(), 3u);
    EXPECT_TRUE(przebieg.wynik[1].ends_with("Total accuracy=" + najlepsza)) << przebieg.wynik[1];
    TPodzialKombinacji podzial({false, 3, 1, wielkosc}, 12, dane->Najmniejsza);
    for (const TWynikPorcji& wynik : zapis.wyniki) EXPECT_TRUE(wynik.Rozstrzygniety(podzial)) << wynik.Indeks;
    EXPECT_LE(zapis.wyniki.size() * static_cast<std::size_t>(wielkosc), linie);
  }
}

// A chunk started while every thread has one runs on a thread of its own beside them: nothing goes past
// the threads' places, and both chunks come back whole, each with its own masks.
TEST(PorcjeKombinacji, AChunkStartedWithNoFreeThreadRunsBesideTheOthers) {
  const auto dane = ZbiorLosowy(5, Rodzaj::Calkowite, 5, 2, 40, 30);
  FrontEndNagrywajacy okno;
  const TPodzialKombinacji podzial({false, 3, 1, 4}, 5, dane->Najmniejsza);
  TWykonaniePorcji wykonanie(*dane, OdlegloscKartezjanska, podzial, okno, 1);
  wykonanie.Uruchom(0);
  ASSERT_EQ(wykonanie.Wolne(), 0);
  wykonanie.Uruchom(1);
  EXPECT_EQ(wykonanie.Pracujace(), 2);
  std::vector<TWynikPorcji> wyniki;
  while (wyniki.size() < 2) {
    for (TWynikPorcji& wynik : wykonanie.Zakonczone()) wyniki.push_back(std::move(wynik));
    if (wyniki.size() < 2) okno.CzekajNaZdarzenia();
  }
  EXPECT_EQ(wykonanie.Pracujace(), 0);
  EXPECT_EQ(wykonanie.Wolne(), 1);
  std::sort(wyniki.begin(), wyniki.end(), [](const auto& a, const auto& b) { return a.Indeks < b.Indeks; });
  for (int64_t indeks : {0, 1}) {
    const TWynikPorcji& wynik = wyniki[static_cast<std::size_t>(indeks)];
    ASSERT_EQ(wynik.Indeks, indeks);
    ASSERT_EQ(wynik.Dokladnosci.size(), 4u);
    const TPorcja porcja = podzial.Porcja(indeks);
    for (int64_t e = 0; e < 4; ++e)
      EXPECT_EQ(wynik.Dokladnosci[static_cast<std::size_t>(e)],
                KlasyfikujSzybko(*dane, OdlegloscKartezjanska, 3, MaskaKombinacji(porcja.Numer, 1, 5, porcja.Od + e)))
          << indeks << " " << e;
  }
}

}  // namespace

namespace {

// The default chunk: about 2^33 distances, but smaller while a process of the job would get fewer than 8
// chunks, as long as a chunk keeps 2^31 distances at least.
TEST(PorcjeKombinacji, TheDefaultChunkGivesEveryProcessWorkWhenTheSearchIsLongEnough) {
  const struct {
    int32_t atrybuty, obiekty, testowe, bity, procesy;
    int64_t wielkosc;
  } przypadki[] = {
      // 25 attributes at full size: 8192 combinations (2^33 distances) a chunk, 4096 chunks, for any
      // number of processes up to 512.
      {25, 1000, 999, 0, 1, 8192},
      {25, 1000, 999, 0, 512, 8192},
      // 1024 processes need 8192 chunks: chunks of 4096.
      {25, 1000, 999, 0, 1024, 4096},
      // 17 attributes, 16 workers: 8192 combinations a worker, one chunk each; 4 processes need 32
      // chunks, so 4096; 64 processes would need chunks of 256, below 2^31 distances: 4096 stays.
      {17, 1000, 999, 4, 1, 8192},
      {17, 1000, 999, 4, 4, 4096},
      {17, 1000, 999, 4, 64, 4096},
      // The full-size 13-attribute search is too short to cut for 2 processes.
      {13, 1000, 999, 1, 2, 4096},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::to_string(p.atrybuty) + " attributes, " + std::to_string(p.procesy) + " processes");
    TMagazynDanych dane;
    dane.LiczbaAtrybutow = p.atrybuty;
    dane.LiczbaObiektow = p.obiekty;
    dane.LiczbaTestowych = p.testowe;
    dane.Najmniejsza = p.obiekty / 2;
    EXPECT_EQ(DomyslnaWielkoscPorcji(dane, false, p.bity, p.procesy), p.wielkosc);
  }
}

}  // namespace
