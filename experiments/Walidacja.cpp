#include "Walidacja.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "Arytmetyka.h"
#include "Rownolegle.h"
#include "Udzialy.h"
#include "WszystkieK.h"

namespace {

// Up to this many folds the blocks of masks go fold by fold (TWalidacja::magazynyCzesci_): each fold's
// copy of the data (1.6 MB) buys back the tenth of the distances that 10 folds would pass over.
constexpr int32_t NajwiecejCzesciOsobno = 20;

}  // namespace

int64_t TWynikWalidacji::Trafienia() const {
  int64_t razem = 0;
  for (const int32_t t : trafienia) razem += t;
  return razem;
}

int64_t TWynikWalidacji::Obiekty() const {
  int64_t razem = 0;
  for (const int32_t o : obiekty) razem += o;
  return razem;
}

double TWynikWalidacji::Dokladnosc() const { return Udzial(Trafienia(), Obiekty()); }

double TWynikWalidacji::DokladnoscCzesci(int32_t f) const {
  const auto i = static_cast<std::size_t>(f);
  return Udzial(trafienia[i], obiekty[i]);
}

namespace {
std::vector<double> DokladnosciCzesci(const TWynikWalidacji& wynik) {
  std::vector<double> dokladnosci;
  for (std::size_t f = 0; f < wynik.obiekty.size(); ++f)
    dokladnosci.push_back(wynik.DokladnoscCzesci(static_cast<int32_t>(f)));
  return dokladnosci;
}
}  // namespace

double TWynikWalidacji::Srednia() const { return SredniaWartosci(DokladnosciCzesci(*this)); }

double TWynikWalidacji::Odchylenie() const { return OdchylenieWartosci(DokladnosciCzesci(*this)); }

TWalidacja::TWalidacja(const TMagazynDanych& dane, TMiara miara, const TCzesci& czesci)
    : miara_(miara),
      czesci_(czesci),
      liczbaObiektow_(dane.LiczbaObiektow),
      liczbaKlas_(LiczbaKlasOceny(dane)),
      najwiekszeK_(NajwiekszeKCzesci(dane, czesci)),
      dane_(dane),
      uklad_(UlozCzesci(dane, czesci.czesc)) {
  // Each fold's pair of sets holds every training object once more (and the window's store a whole
  // table per side): only while all of them fit the layouts' pool, so that a large set stays one copy.
  const std::size_t wierszeCzesci = dane.Pojemnosc.staleTablice ? 2 * std::size_t(dane.Pojemnosc.treningowe)
                                                                : std::size_t(std::max(dane.LiczbaObiektow, 0));
  const std::size_t bajtyCzesci = wierszeCzesci * std::size_t(dane.Treningowe.Dlugosc()) * sizeof(double);
  if (czesci.liczba > NajwiecejCzesciOsobno || bajtyCzesci * std::size_t(czesci.liczba) > WielkoscPuliKopii()) return;
  for (int32_t f = 0; f < czesci.liczba; ++f) {
    auto& magazyn = *magazynyCzesci_.emplace_back(std::make_unique<TMagazynDanych>(dane.Pojemnosc));
    magazyn.LiczbaAtrybutow = dane.LiczbaAtrybutow;
    magazyn.LiczbaKlas = dane.LiczbaKlas;
    magazyn.Najliczniejsza = dane.Najliczniejsza;
    magazyn.Najmniejsza = dane.Najmniejsza;
    // A store sized to its data has rows for its own objects only.
    if (!dane.Pojemnosc.staleTablice) {
      const int32_t testowe = czesci.Rozmiary()[static_cast<std::size_t>(f)];
      magazyn.Treningowe.Przygotuj(dane.LiczbaObiektow - testowe, dane.LiczbaAtrybutow);
      magazyn.KlasyTreningowe.assign(std::size_t(dane.LiczbaObiektow - testowe) + 1, 0);
      magazyn.Testowe.Przygotuj(testowe, dane.LiczbaAtrybutow);
      magazyn.KlasyTestowe.assign(std::size_t(testowe) + 1, 0);
    }
    for (int32_t j = 1; j <= dane.LiczbaObiektow; ++j) {
      const bool testowy = czesci.czesc[static_cast<std::size_t>(j - 1)] == f;
      int32_t& liczba = testowy ? magazyn.LiczbaTestowych : magazyn.LiczbaObiektow;
      ++liczba;
      const auto wiersz = dane.Treningowe[j];
      std::copy(wiersz.begin(), wiersz.end(),
                (testowy ? magazyn.Testowe : magazyn.Treningowe)[static_cast<std::size_t>(liczba)].begin());
      (testowy ? magazyn.KlasyTestowe : magazyn.KlasyTreningowe)[static_cast<std::size_t>(liczba)] =
          dane.KlasyTreningowe[j];
    }
  }
}

TWalidacja::~TWalidacja() = default;

TUlozenieDanych TWalidacja::Uloz(const MaskaAtrybutow& maska) const {
  return UlozDane(dane_, AtrybutyMaski(maska, dane_.LiczbaAtrybutow), TStronaTestowa::Treningowe);
}

std::vector<TKlasyfikacjaObiektu> TWalidacja::Klasyfikuj(int32_t K, const MaskaAtrybutow& maska, int32_t watki) const {
  const TUlozenieDanych u = Uloz(maska);
  std::vector<TKlasyfikacjaObiektu> obiekty(static_cast<std::size_t>(liczbaObiektow_));
  std::vector<char> bledne(obiekty.size(), 0);
  PodzielNaWatki(liczbaObiektow_, watki, [&](int32_t, int32_t od, int32_t doKonca) {
    // Refilled with the class starts of each test object's fold.
    TUlozenieDanych klasy = TylkoKlasy(u);
    TPrzewidywanie przewidywanie(klasy, miara_, std::max(K, 1));
    std::vector<double> wszystkie(std::size_t(u.liczbaBlokow) * WierszeBloku), poza(wszystkie.size());
    for (int32_t s = od; s < doKonca; ++s) {
      // Every distance is the measure's own whatever else is computed, so the fold's objects are
      // simply passed over afterwards; only the others may overflow, as only they are in its files.
      ::Odleglosci(miara_, u, s, wszystkie.data());
      const int32_t f = czesci_.czesc[static_cast<std::size_t>(s)];
      klasy.poczatekKlasy = uklad_.poczatkiKlas[static_cast<std::size_t>(f)];
      const int32_t liczba = uklad_.Pomin(f, wszystkie.data(), u.liczbaTreningowych, poza.data());
      const int32_t klasa = WszystkieSkonczone(poza.data(), liczba) ? przewidywanie.KlasaZOdleglosci(poza.data()) : 0;
      auto& obiekt = obiekty[static_cast<std::size_t>(s)];
      obiekt = {u.klasyTestowe[static_cast<std::size_t>(s)], klasa,
                liczbaKlas_ > 0 ? przewidywanie.SumaPrzewidzianej() : 0};
      bledne[static_cast<std::size_t>(s)] = klasa == 0;
    }
  });
  if (std::find(bledne.begin(), bledne.end(), 1) != bledne.end()) ZglosNadmiar();
  return obiekty;
}

TWynikWalidacji WynikCzesci(const TCzesci& czesci, const std::vector<TKlasyfikacjaObiektu>& obiekty,
                            int32_t liczbaKlas) {
  TWynikWalidacji wynik;
  wynik.obiekty = czesci.Rozmiary();
  wynik.trafienia.assign(wynik.obiekty.size(), 0);
  for (std::size_t s = 0; s < obiekty.size(); ++s)
    wynik.trafienia[static_cast<std::size_t>(czesci.czesc[s])] +=
        Trafiona(obiekty[s].przewidziana, obiekty[s].poprawna, liczbaKlas);
  return wynik;
}

TWynikWalidacji TWalidacja::Ocen(int32_t K, const MaskaAtrybutow& maska, int32_t watki) const {
  return WynikCzesci(czesci_, Klasyfikuj(K, maska, watki), liczbaKlas_);
}

TDokladnosciWszystkichK TWalidacja::WszystkieK(const MaskaAtrybutow& maska, int32_t kMax, int32_t watki) const {
  return DokladnosciWszystkichK(Uloz(maska), miara_, kMax, watki, &uklad_);
}

std::unique_ptr<TBlokiWalidacji> TWalidacja::BlokiMasek(int32_t K, const MaskaAtrybutow& prefiks) const {
  std::vector<std::unique_ptr<TBlokiMasek>> bloki;
  if (magazynyCzesci_.empty())
    bloki.push_back(std::make_unique<TBlokiMasek>(UlozenieBlokow(dane_, TStronaTestowa::Treningowe), miara_, K, prefiks,
                                                  16, &uklad_));
  for (const auto& magazyn : magazynyCzesci_)
    bloki.push_back(std::make_unique<TBlokiMasek>(*magazyn, miara_, K, prefiks));
  return std::make_unique<TBlokiWalidacji>(std::move(bloki), liczbaObiektow_);
}

TBlokiWalidacji::TBlokiWalidacji(std::vector<std::unique_ptr<TBlokiMasek>> bloki, int32_t liczbaObiektow)
    : bloki_(std::move(bloki)), liczbaObiektow_(liczbaObiektow) {}

int32_t TBlokiWalidacji::BityBloku() const {
  // A block of every fold takes as long as a fold's block of as many masks times the folds: so many
  // bits fewer keep it the time one block of the hold-out search takes, and a Stop as quick.
  int32_t bity = bloki_.front()->BityBloku();
  for (const auto& b : bloki_) bity = std::min(bity, b->BityBloku());
  return std::max(bity - static_cast<int32_t>(std::bit_width(bloki_.size() - 1)), 0);
}

std::optional<TWynikiBloku> TBlokiWalidacji::Policz(int64_t od, int32_t bity,
                                                    const std::function<bool(double udzial)>& takt) {
  std::optional<TWynikiBloku> razem;
  const auto czesci = static_cast<double>(bloki_.size());
  for (std::size_t i = 0; i < bloki_.size(); ++i) {
    std::optional<TWynikiBloku> wynik =
        bloki_[i]->Policz(od, bity, [&](double udzial) { return takt((static_cast<double>(i) + udzial) / czesci); });
    if (!wynik) return std::nullopt;
    if (!razem) {
      razem = std::move(wynik);
      continue;
    }
    for (std::size_t e = 0; e < razem->trafienia.size(); ++e) {
      razem->trafienia[e] += wynik->trafienia[e];
      razem->bledne[e] |= wynik->bledne[e];
    }
  }
  razem->liczbaTestowych = liczbaObiektow_;
  return razem;
}
