#include "Walidacja.h"

#include <algorithm>
#include <cmath>

#include "Arytmetyka.h"
#include "Rownolegle.h"
#include "WszystkieK.h"
#include "ZwycieskaKlasa.h"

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

double TWynikWalidacji::Dokladnosc() const {
  const int64_t wszystkie = Obiekty();
  return wszystkie != 0 ? static_cast<double>(Trafienia()) / static_cast<double>(wszystkie) : 0;
}

double TWynikWalidacji::DokladnoscCzesci(int32_t f) const {
  const auto i = static_cast<std::size_t>(f);
  // As the evaluator divides: the hits as a double over the objects classified.
  return obiekty[i] != 0 ? static_cast<double>(trafienia[i]) / obiekty[i] : 0;
}

double TWynikWalidacji::Srednia() const {
  if (obiekty.empty()) return 0;
  double suma = 0;
  for (std::size_t f = 0; f < obiekty.size(); ++f) suma += DokladnoscCzesci(static_cast<int32_t>(f));
  return suma / static_cast<double>(obiekty.size());
}

double TWynikWalidacji::Odchylenie() const {
  if (obiekty.empty()) return 0;
  const double srednia = Srednia();
  double suma = 0;
  for (std::size_t f = 0; f < obiekty.size(); ++f) {
    const double roznica = DokladnoscCzesci(static_cast<int32_t>(f)) - srednia;
    suma += roznica * roznica;
  }
  return std::sqrt(suma / static_cast<double>(obiekty.size()));
}

TWalidacja::TWalidacja(const TMagazynDanych& dane, TMiara miara, const TCzesci& czesci)
    : miara_(miara),
      czesci_(czesci),
      liczbaObiektow_(dane.LiczbaObiektow),
      liczbaKlas_(std::min(dane.LiczbaKlas, MaksKlas)),
      dane_(std::make_unique<TMagazynDanych>(dane)) {
  dane_->Testowe = dane.Treningowe;
  dane_->KlasyTestowe = dane.KlasyTreningowe;
  dane_->LiczbaTestowych = dane.LiczbaObiektow;

  // UlozDane's grouped order: the classes in turn, each in storage order, then the objects of no class.
  std::vector<int32_t> kolejnosc;
  for (int32_t c = 1; c <= liczbaKlas_; ++c)
    for (int32_t j = 1; j <= dane.LiczbaObiektow; ++j)
      if (dane.KlasyTreningowe[j] == c) kolejnosc.push_back(j);
  const auto wKlasach = static_cast<int32_t>(kolejnosc.size());
  for (int32_t j = 1; j <= dane.LiczbaObiektow; ++j)
    if (dane.KlasyTreningowe[j] < 1 || dane.KlasyTreningowe[j] > liczbaKlas_) kolejnosc.push_back(j);
  for (const int32_t j : kolejnosc) czescWKolejnosci_.push_back(czesci_.czesc[static_cast<std::size_t>(j - 1)]);

  poczatkiKlas_.assign(static_cast<std::size_t>(czesci_.liczba), {});
  liczbaWCzesci_.assign(static_cast<std::size_t>(czesci_.liczba), 0);
  for (int32_t f = 0; f < czesci_.liczba; ++f) {
    auto& poczatki = poczatkiKlas_[static_cast<std::size_t>(f)];
    int32_t pozostale = 0, g = 0;
    for (int32_t c = 1; c <= liczbaKlas_ + 1; ++c) {
      poczatki[static_cast<std::size_t>(c)] = pozostale;
      if (c > liczbaKlas_) break;
      for (; g < wKlasach && dane.KlasyTreningowe[kolejnosc[static_cast<std::size_t>(g)]] == c; ++g)
        pozostale += czescWKolejnosci_[static_cast<std::size_t>(g)] != f;
    }
    for (std::size_t h = static_cast<std::size_t>(wKlasach); h < kolejnosc.size(); ++h)
      pozostale += czescWKolejnosci_[h] != f;
    liczbaWCzesci_[static_cast<std::size_t>(f)] = pozostale;
  }
}

TWalidacja::~TWalidacja() = default;

TUlozenieDanych TWalidacja::Uloz(const MaskaAtrybutow& maska) const {
  return UlozDane(*dane_, AtrybutyMaski(maska, dane_->LiczbaAtrybutow));
}

TWalidacja::TLiczenie::TLiczenie(const TWalidacja& walidacja, int32_t K, int32_t kMax)
    : w_(walidacja), kMax_(std::clamp(kMax, 0, MaksSasiadow)) {
  powloka_.liczbaKlas = w_.liczbaKlas_;
  powloka_.liczbaTreningowych = w_.liczbaObiektow_;
  przewidywanie_ = std::make_unique<TPrzewidywanie>(powloka_, w_.miara_, std::max(K, 1));
  czesci_.resize(static_cast<std::size_t>(std::max(w_.liczbaObiektow_, 1)));
  sumy_.resize(static_cast<std::size_t>(w_.liczbaKlas_ + 1) * static_cast<std::size_t>(kMax_));
  posortowane_.resize(static_cast<std::size_t>(std::max(kMax_, w_.liczbaObiektow_)));
}

void TWalidacja::TLiczenie::Maska(const MaskaAtrybutow& maska) {
  u_ = w_.Uloz(maska);
  wszystkie_.resize(static_cast<std::size_t>(u_.liczbaBlokow) * WierszeBloku);
}

bool TWalidacja::TLiczenie::Odleglosci(int32_t s) {
  // Every distance is the measure's own whatever else is computed, so the fold's objects are simply
  // passed over afterwards; only the ones left may overflow, as only they are in the fold's files.
  ::Odleglosci(w_.miara_, u_, s, wszystkie_.data());
  const int32_t f = w_.czesci_.czesc[static_cast<std::size_t>(s)];
  const int32_t* czesc = w_.czescWKolejnosci_.data();
  double* wynik = czesci_.data();
  int32_t k = 0;
  for (int32_t g = 0; g < u_.liczbaTreningowych; ++g) {
    wynik[k] = wszystkie_[static_cast<std::size_t>(g)];
    k += czesc[g] != f;
  }
  powloka_.poczatekKlasy = w_.poczatkiKlas_[static_cast<std::size_t>(f)];
  return WszystkieSkonczone(wynik, k);
}

int32_t TWalidacja::TLiczenie::Klasa(int32_t s) {
  if (!Odleglosci(s)) return 0;
  return przewidywanie_->KlasaZOdleglosci(czesci_.data());
}

double TWalidacja::TLiczenie::SumaPrzewidzianej() const { return przewidywanie_->SumaPrzewidzianej(); }

bool TWalidacja::TLiczenie::WszystkieK(int32_t s, int32_t* trafienia) {
  if (!Odleglosci(s)) return false;
  const int32_t klasy = powloka_.liczbaKlas;
  const auto indeks = [&](int32_t c, int32_t K) { return std::size_t(c) * std::size_t(kMax_) + std::size_t(K - 1); };
  for (int32_t c = 1; c <= klasy; ++c)
    SumyWszystkichK(czesci_.data() + powloka_.poczatekKlasy[static_cast<std::size_t>(c)], powloka_.RozmiarKlasy(c),
                    kMax_, &sumy_[indeks(c, 1)], posortowane_.data());
  const int32_t poprawna = Poprawna(s);
  for (int32_t K = 1; K <= kMax_; ++K) {
    bool skonczone = true;
    const int32_t przewidziana = ZwycieskaKlasa(klasy, [&](int32_t c) {
      const double suma = sumy_[indeks(c, K)];
      skonczone &= std::isfinite(suma);
      return suma;
    });
    if (!skonczone) return false;
    trafienia[K - 1] += Trafiona(przewidziana, poprawna, klasy);
  }
  return true;
}

namespace {

TWynikWalidacji PustyWynik(const TCzesci& czesci) {
  TWynikWalidacji wynik;
  wynik.trafienia.assign(static_cast<std::size_t>(czesci.liczba), 0);
  wynik.obiekty = czesci.Rozmiary();
  return wynik;
}

}  // namespace

std::vector<TKlasyfikacjaObiektu> TWalidacja::Klasyfikuj(int32_t K, const MaskaAtrybutow& maska, int32_t watki) const {
  std::vector<TKlasyfikacjaObiektu> obiekty(static_cast<std::size_t>(liczbaObiektow_));
  std::vector<char> bledne(obiekty.size(), 0);
  PodzielNaWatki(liczbaObiektow_, watki, [&](int32_t, int32_t od, int32_t doKonca) {
    TLiczenie liczenie(*this, K, 0);
    liczenie.Maska(maska);
    for (int32_t s = od; s < doKonca; ++s) {
      const int32_t klasa = liczenie.Klasa(s);
      auto& obiekt = obiekty[static_cast<std::size_t>(s)];
      obiekt.poprawna = liczenie.Poprawna(s);
      obiekt.przewidziana = klasa;
      obiekt.suma = liczbaKlas_ > 0 ? liczenie.SumaPrzewidzianej() : 0;
      bledne[static_cast<std::size_t>(s)] = klasa == 0;
    }
  });
  if (std::find(bledne.begin(), bledne.end(), 1) != bledne.end()) ZglosNadmiar();
  return obiekty;
}

TWynikWalidacji TWalidacja::Ocen(int32_t K, const MaskaAtrybutow& maska, int32_t watki) const {
  TWynikWalidacji wynik = PustyWynik(czesci_);
  const std::vector<TKlasyfikacjaObiektu> obiekty = Klasyfikuj(K, maska, watki);
  for (std::size_t s = 0; s < obiekty.size(); ++s)
    wynik.trafienia[static_cast<std::size_t>(czesci_.czesc[s])] +=
        Trafiona(obiekty[s].przewidziana, obiekty[s].poprawna, liczbaKlas_);
  return wynik;
}

std::vector<TWynikWalidacji> TWalidacja::OcenWszystkieK(const MaskaAtrybutow& maska, int32_t kMax,
                                                        int32_t watki) const {
  const int32_t kLiczone = std::clamp(kMax, 0, MaksSasiadow);
  const int32_t czesciWatkow = LiczbaCzesci(liczbaObiektow_, watki);
  // Per thread part, per object: its hits of every K.
  std::vector<std::vector<int32_t>> trafienia(static_cast<std::size_t>(czesciWatkow));
  std::vector<char> bledne(static_cast<std::size_t>(czesciWatkow), 0);
  PodzielNaWatki(liczbaObiektow_, watki, [&](int32_t i, int32_t od, int32_t doKonca) {
    auto& moje = trafienia[static_cast<std::size_t>(i)];
    moje.assign(static_cast<std::size_t>(doKonca - od) * static_cast<std::size_t>(kLiczone), 0);
    TLiczenie liczenie(*this, 1, kLiczone);
    liczenie.Maska(maska);
    for (int32_t s = od; s < doKonca; ++s)
      if (!liczenie.WszystkieK(s, moje.data() + static_cast<std::size_t>(s - od) * std::size_t(kLiczone))) {
        bledne[static_cast<std::size_t>(i)] = 1;
        return;
      }
  });
  if (std::find(bledne.begin(), bledne.end(), 1) != bledne.end()) ZglosNadmiar();
  std::vector<TWynikWalidacji> wyniki(static_cast<std::size_t>(kLiczone), PustyWynik(czesci_));
  for (int32_t i = 0; i < czesciWatkow; ++i) {
    const int32_t od = static_cast<int32_t>(int64_t{liczbaObiektow_} * i / czesciWatkow);
    const auto& moje = trafienia[static_cast<std::size_t>(i)];
    for (std::size_t e = 0; e < moje.size(); ++e) {
      const auto s = static_cast<std::size_t>(od) + e / std::size_t(kLiczone);
      wyniki[e % std::size_t(kLiczone)].trafienia[static_cast<std::size_t>(czesci_.czesc[s])] += moje[e];
    }
  }
  return wyniki;
}
