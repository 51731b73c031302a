#include "SzybkiKlasyfikator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Arytmetyka.h"
#include "Klasyfikator.h"
#include "PrzyblizeniaOdleglosci.h"
#include "PrzyblizoneOdleglosci.h"
#include "Rownolegle.h"
#include "WyborSasiadow.h"
#include "WynikiKolejno.h"
#include "ZwycieskaKlasa.h"

TPrzewidywanie::TPrzewidywanie(const TUlozenieDanych& u, TMiara miara, int32_t K)
    : u_(u),
      miara_(miara),
      k_(std::min(K, u.najwiecejSasiadow)),
      odleglosci_(std::size_t(u.liczbaBlokow) * WierszeBloku),
      kopce_(std::size_t(std::max(k_, 1)) * (u.liczbaKlas + 1)),
      zamiany_(std::make_unique_for_overwrite<double[]>(std::size_t(2) * u.liczbaTreningowych)),
      listy_(std::size_t(u.liczbaKlas) + 1),
      sumy_(std::size_t(u.liczbaKlas) + 1),
      wzietych_(std::size_t(u.liczbaKlas) + 1) {}

int32_t TPrzewidywanie::Klasa(int32_t s) {
  // Only this path reads estimates: the others that classify from distances of their own need none.
  przyblizenia_.resize(std::size_t(u_.liczbaBlokow) * WierszeBloku);
  PrzyblizoneOdleglosci(miara_, u_, s, przyblizenia_.data());
  // An estimate below NajwiekszePrzyblizenie holds its distance within the double range, so with every
  // estimate there the plain evaluator raises nothing on the way to the lists; otherwise the object goes
  // the whole way exactly, which finds the overflow where the plain evaluator does.
  bool wZakresie = true;
  for (int32_t g = 0; g < u_.liczbaTreningowych; ++g) wZakresie &= przyblizenia_[g] < NajwiekszePrzyblizenie;
  if (wZakresie) return KlasaZPrzyblizen(s);
  if (!Odleglosci(miara_, u_, s, odleglosci_.data())) return 0;
  return KlasaZOdleglosci(odleglosci_.data());
}

int32_t TPrzewidywanie::KlasaZOdleglosci(const double* odleglosci) {
  // A K below 1 keeps no distance: every sum stays 0 and class 1 wins.
  sumaPrzewidzianej_ = 0;
  if (k_ <= 0) return 1;
  // Every class's replacements first, then the sums: the classes' chains of roundings can overlap.
  for (int32_t c = 1; c <= u_.liczbaKlas; ++c)
    listy_[c].Wybierz(odleglosci + u_.poczatekKlasy[c], u_.RozmiarKlasy(c), k_, &kopce_[std::size_t(c) * k_],
                      &zamiany_[std::size_t(2) * u_.poczatekKlasy[c]]);
  return Zwycieska();
}

// In the plain list a distance takes part only among the class's first k or strictly below the largest
// kept value at its turn; one whose estimate lies surely above that value would change nothing and is
// passed over. The lists are handed the others' own distances in the same order, so they keep, replace
// and sum exactly as the plain ones. Objects wait in a queue to have their distances formed sixteen at
// a time; meanwhile the test is against a largest value that can only have shrunk since, which passes
// over fewer objects, never one that counts.
int32_t TPrzewidywanie::KlasaZPrzyblizen(int32_t s) {
  sumaPrzewidzianej_ = 0;
  if (k_ <= 0) return 1;
  for (int32_t c = 1; c <= u_.liczbaKlas; ++c) {
    wzietych_[c] = 0;
    for (int32_t t = 0; t < std::min(k_, u_.RozmiarKlasy(c)); ++t) Kolejkuj(s, u_.poczatekKlasy[c] + t, c);
  }
  Policz(s);
  const int32_t m = u_.liczbaAtrybutow;
  for (int32_t c = 1; c <= u_.liczbaKlas; ++c) {
    TListaSasiadow& lista = listy_[c];
    const int32_t poczatek = u_.poczatekKlasy[c], koniec = u_.poczatekKlasy[c + 1];
    if (koniec - poczatek < k_) {
      lista.Wybierz(&odleglosci_[poczatek], koniec - poczatek, k_, nullptr, nullptr);
      continue;
    }
    lista.Zacznij(&odleglosci_[poczatek], k_, &kopce_[std::size_t(c) * k_], &zamiany_[std::size_t(2) * poczatek]);
    for (int32_t g = poczatek + k_; g < koniec; ++g) {
      if (PewnieWyzej(m, przyblizenia_[g], lista.Najwieksza())) continue;
      Kolejkuj(s, g, c);
    }
  }
  Policz(s);
  return Zwycieska();
}

void TPrzewidywanie::Kolejkuj(int32_t s, int32_t g, int32_t c) {
  kolejka_[wKolejce_] = g;
  klasyKolejki_[wKolejce_] = c;
  if (++wKolejce_ == WierszeBloku) Policz(s);
}

// The queued objects' distances, each written after the last one formed of its class and handed to
// its list once the list has its first k.
void TPrzewidywanie::Policz(int32_t s) {
  double d[WierszeBloku];
  OdleglosciWybranych(miara_, u_, s, kolejka_, wKolejce_, d);
  for (int32_t q = 0; q < wKolejce_; ++q) {
    const int32_t c = klasyKolejki_[q];
    const int32_t t = wzietych_[c]++;
    odleglosci_[std::size_t(u_.poczatekKlasy[c] + t)] = d[q];
    if (t >= k_) listy_[c].Dalej(d[q]);
  }
  wKolejce_ = 0;
}

int32_t TPrzewidywanie::Zwycieska() {
  bool skonczone = true;
  std::vector<double>& sumy = sumy_;
  std::vector<TListaSasiadow>& listy = listy_;
  const int32_t przewidziana = ZwycieskaKlasa(u_.liczbaKlas, [&](int32_t c) {
    sumy[c] = listy[c].Suma();
    skonczone &= std::isfinite(sumy[c]);
    return sumy[c];
  });
  if (u_.liczbaKlas > 0) sumaPrzewidzianej_ = sumy[przewidziana];
  return skonczone ? przewidziana : 0;
}

namespace {

// logi: where a verbose call writes its lines, nullptr for a quiet one.
double Ocen(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc, int32_t K, const MaskaAtrybutow& maska,
            FrontEnd* logi, int32_t watki, std::vector<TKlasyfikacjaObiektu>* obiekty) {
  const auto miara = RozpoznajMiare(odleglosc);
  if (!miara)
    return logi ? Klasyfikuj(dane, odleglosc, K, maska, true, *logi, obiekty) : Klasyfikuj(dane, odleglosc, K, maska);
  const TUlozenieDanych u = UlozDane(dane, AtrybutyMaski(maska, dane.LiczbaAtrybutow));

  // 0 marks the object where the plain evaluator raises; a part stops there, as nothing after it counts.
  std::vector<int32_t> przewidziane(u.liczbaTestowych, 0);
  std::vector<double> sumy(obiekty ? u.liczbaTestowych : 0);
  PodzielNaWatki(u.liczbaTestowych, watki, [&](int32_t, int32_t od, int32_t doKonca) {
    TPrzewidywanie przewidywanie(u, *miara, K);
    for (int32_t s = od; s < doKonca; ++s) {
      if ((przewidziane[s] = przewidywanie.Klasa(s)) == 0) break;
      if (obiekty) sumy[s] = przewidywanie.SumaPrzewidzianej();
    }
  });

  return WynikiKolejno(
      u, logi, obiekty, [&](int32_t s) { return przewidziane[s]; }, [&](int32_t s) { return sumy[s]; });
}

}  // namespace

double KlasyfikujSzybko(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc, int32_t K,
                        const MaskaAtrybutow& maska, bool verbose, FrontEnd& okno, int32_t watki,
                        std::vector<TKlasyfikacjaObiektu>* obiekty) {
  return Ocen(dane, odleglosc, K, maska, verbose ? &okno : nullptr, watki, obiekty);
}

double KlasyfikujSzybko(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc, int32_t K,
                        const MaskaAtrybutow& maska) {
  return Ocen(dane, odleglosc, K, maska, nullptr, 1, nullptr);
}
