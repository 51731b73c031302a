#include "WszystkieK.h"

#include <algorithm>
#include <cmath>

#include "Arytmetyka.h"
#include "Klasyfikator.h"
#include "Rownolegle.h"
#include "SzybkiKlasyfikator.h"

double TDokladnosciWszystkichK::Dokladnosc(int32_t K) const {
  return dokladnosci[std::min(K, static_cast<int32_t>(dokladnosci.size())) - 1];
}

void SumyWszystkichK(const double* odleglosci, int32_t liczba, int32_t kMax, double* sumy, double* posortowane) {
  int32_t dlugosc = 0;
  double wypelnienie = 0;
  for (int32_t t = 0; t < liczba; ++t) {
    const double d = odleglosci[t];
    // From the largest kept value down: each one above d is the largest of the full list of its K,
    // which d replaces, and it moves up a place to make room for d. Lists of K <= t are full.
    int32_t i = dlugosc;
    if (i == kMax && posortowane[i - 1] > d) {
      sumy[i - 1] = static_cast<double>(static_cast<long double>(sumy[i - 1]) + d - posortowane[i - 1]);
      --i;
    }
    for (; i > 0 && posortowane[i - 1] > d; --i) {
      sumy[i - 1] = static_cast<double>(static_cast<long double>(sumy[i - 1]) + d - posortowane[i - 1]);
      posortowane[i] = posortowane[i - 1];
    }
    if (i < kMax) posortowane[i] = d;
    if (t < kMax) {
      wypelnienie = static_cast<double>(static_cast<long double>(wypelnienie) + d);
      sumy[t] = wypelnienie;  // the list of K = t + 1 is full now
      ++dlugosc;
    }
  }
  // Lists of a class smaller than K never fill: they hold the whole class.
  for (int32_t K = liczba + 1; K <= kMax; ++K) sumy[K - 1] = wypelnienie;
}

namespace {

struct TCzesc {
  std::vector<int32_t> trafienia;  // at K - 1
  int32_t pierwszeBledneK;
};

// Test objects [od, doKonca) with every K = 1..kMax.
void PoliczCzesc(const TUlozenieDanych& u, TMiara miara, int32_t kMax, int32_t od, int32_t doKonca, TCzesc& czesc) {
  const int32_t klasy = u.liczbaKlas;
  std::vector<double> odleglosci(std::size_t(u.liczbaBlokow) * WierszeBloku);
  std::vector<double> sumy(std::size_t(klasy + 1) * kMax);
  std::vector<double> posortowane(kMax);
  for (int32_t s = od; s < doKonca && czesc.pierwszeBledneK > 1; ++s) {
    if (!Odleglosci(miara, u, s, odleglosci.data())) {
      czesc.pierwszeBledneK = 1;
      break;
    }
    for (int32_t c = 1; c <= klasy; ++c)
      SumyWszystkichK(odleglosci.data() + u.poczatekKlasy[c], u.RozmiarKlasy(c), kMax, &sumy[std::size_t(c) * kMax],
                      posortowane.data());
    const int32_t poprawna = u.klasyTestowe[s];
    for (int32_t K = 1; K < czesc.pierwszeBledneK; ++K) {
      int32_t przewidziana = 1;
      double najmniejsza = klasy > 0 ? sumy[kMax + K - 1] : 0;
      bool skonczone = std::isfinite(najmniejsza);
      for (int32_t c = 2; c <= klasy; ++c) {
        const double suma = sumy[std::size_t(c) * kMax + K - 1];
        skonczone &= std::isfinite(suma);
        if (suma < najmniejsza) {
          przewidziana = c;
          najmniejsza = suma;
        }
      }
      if (!skonczone) {
        czesc.pierwszeBledneK = K;
        break;
      }
      czesc.trafienia[K - 1] += Trafiona(przewidziana, poprawna, klasy);
    }
  }
}

}  // namespace

TDokladnosciWszystkichK DokladnosciWszystkichK(const TUlozenieDanych& u, TMiara miara, int32_t kMax, int32_t watki) {
  const int32_t kLiczone = std::clamp(kMax, 0, MaksSasiadow);
  TDokladnosciWszystkichK wynik;
  wynik.pierwszeBledneK = kMax + 1;
  if (kLiczone == 0) return wynik;
  std::vector<TCzesc> czesci(LiczbaCzesci(u.liczbaTestowych, watki),
                             TCzesc{std::vector<int32_t>(kLiczone, 0), kLiczone + 1});
  PodzielNaWatki(u.liczbaTestowych, watki, [&](int32_t i, int32_t od, int32_t doKonca) {
    PoliczCzesc(u, miara, kLiczone, od, doKonca, czesci[i]);
  });
  std::vector<int32_t> trafienia(kLiczone, 0);
  for (const TCzesc& czesc : czesci) {
    for (int32_t K = 0; K < kLiczone; ++K) trafienia[K] += czesc.trafienia[K];
    // Past MaksSasiadow every K raises where MaksSasiadow does.
    if (czesc.pierwszeBledneK <= kLiczone) wynik.pierwszeBledneK = std::min(wynik.pierwszeBledneK, czesc.pierwszeBledneK);
  }
  wynik.dokladnosci.resize(kLiczone);
  for (int32_t K = 0; K < kLiczone; ++K)
    wynik.dokladnosci[K] = u.liczbaTestowych != 0 ? static_cast<double>(trafienia[K]) / u.liczbaTestowych : 0;
  return wynik;
}

TKlasyfikatorWszystkichK::TKlasyfikatorWszystkichK(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc,
                                                   const MaskaAtrybutow& maska, int32_t kMax, int32_t watki,
                                                   FrontEnd& okno)
    : dane_(dane), odleglosc_(odleglosc), maska_(maska), kMax_(kMax), watki_(watki), okno_(okno) {}

double TKlasyfikatorWszystkichK::Klasyfikuj(int32_t K) {
  const auto miara = RozpoznajMiare(odleglosc_);
  if (!miara) return ::Klasyfikuj(dane_, odleglosc_, K, maska_, false, okno_);
  if (!wyniki_)
    wyniki_ = DokladnosciWszystkichK(UlozDane(dane_, AtrybutyMaski(maska_, dane_.LiczbaAtrybutow)), *miara, kMax_, watki_);
  if (wyniki_->Bledne(K)) ZglosNadmiar();
  return wyniki_->Dokladnosc(K);
}
