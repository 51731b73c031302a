/*
 * Derives classification measures from one confusion matrix. A first pass turns its rows and
 * columns into counts and ratios per class; the averages, the accuracy with its interval and kappa
 * are then computed from that class table, which must be complete before the summary starts.
 */
#include "MiaryKlasyfikacji.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Udzialy.h"

namespace {

// The normal quantile of 97.5 %, so that the interval covers 95 %.
constexpr double kZ = 1.959963984540054;

std::vector<TMiaryKlasy> MiaryKlas(const std::vector<std::vector<int32_t>>& macierz, int32_t liczbaKlas) {
  std::vector<TMiaryKlasy> klasy(macierz.size());
  for (std::size_t i = 0; i < klasy.size(); ++i)
    klasy[i].klasa = i < static_cast<std::size_t>(liczbaKlas) ? static_cast<int32_t>(i) + 1 : 0;
  for (std::size_t i = 0; i < macierz.size(); ++i) {
    for (std::size_t j = 0; j < macierz[i].size(); ++j) {
      klasy[i].wsparcie += macierz[i][j];
      // Only a real class is credited with predictions: the row with klasa 0 has no column of its
      // own, and the single column of a matrix without classes is passed over.
      if (j < klasy.size() && klasy[j].klasa != 0) klasy[j].przewidziane += macierz[i][j];
    }
    if (klasy[i].klasa != 0) klasy[i].poprawne = macierz[i][i];
  }
  for (TMiaryKlasy& k : klasy) {
    k.precyzja = Udzial(k.poprawne, k.przewidziane);
    k.czulosc = Udzial(k.poprawne, k.wsparcie);
    const double suma = k.precyzja + k.czulosc;
    // A class with no correct object has both ratios at 0, and the formula would divide 0 by 0.
    k.f1 = suma != 0 ? 2 * k.precyzja * k.czulosc / suma : 0;
  }
  return klasy;
}

// Cohen's kappa as one minus the observed disagreement over the disagreement chance alone would give.
double Kappa(const std::vector<TMiaryKlasy>& klasy, int64_t obiekty, int64_t poprawne) {
  if (obiekty == 0) return std::numeric_limits<double>::quiet_NaN();
  const double n = static_cast<double>(obiekty);
  // With 10 objects, two classes stated 6 and 4 times and given 5 and 5 times, chance agrees on
  // (30 + 20) / 10 = 5 objects; 2 errors then give 1 - 2 / 5 = 0.6.
  double zgodnoscLosowa = 0;
  for (const TMiaryKlasy& k : klasy)
    zgodnoscLosowa += static_cast<double>(k.wsparcie) * static_cast<double>(k.przewidziane) / n;
  const double rozbieznoscLosowa = n - zgodnoscLosowa;
  if (rozbieznoscLosowa == 0) return std::numeric_limits<double>::quiet_NaN();
  return 1 - static_cast<double>(obiekty - poprawne) / rozbieznoscLosowa;
}

}  // namespace

TPrzedzial PrzedzialWilsona(int64_t poprawne, int64_t wszystkie) {
  if (wszystkie <= 0) return {};
  const double n = static_cast<double>(wszystkie);
  const double p = static_cast<double>(poprawne) / n;
  const double z2 = kZ * kZ;
  const double mianownik = 1 + z2 / n;
  const double srodek = (p + z2 / (2 * n)) / mianownik;
  // The z2 term under the root keeps the width above zero when p is 0 or 1: 10 right of 10 gives
  // about 0.72 to 1.
  const double polowa = kZ / mianownik * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
  return {std::max(0.0, srodek - polowa), std::min(1.0, srodek + polowa)};
}

TMiaryKlasyfikacji MiaryZMacierzy(const std::vector<std::vector<int32_t>>& macierz, int32_t liczbaKlas) {
  TMiaryKlasyfikacji miary;
  miary.klasy = MiaryKlas(macierz, liczbaKlas);
  int32_t liczone = 0;
  int32_t zObiektami = 0;
  for (const TMiaryKlasy& k : miary.klasy) {
    miary.obiekty += k.wsparcie;
    miary.poprawne += k.poprawne;
    // A class neither stated nor given stays out of the macro divisor. One given without having
    // objects does count there, with zeros, but not in zrownowazona.
    if (k.wsparcie == 0 && k.przewidziane == 0) continue;
    ++liczone;
    miary.makro.precyzja += k.precyzja;
    miary.makro.czulosc += k.czulosc;
    miary.makro.f1 += k.f1;
    const double waga = static_cast<double>(k.wsparcie);
    miary.wazone.precyzja += waga * k.precyzja;
    miary.wazone.czulosc += waga * k.czulosc;
    miary.wazone.f1 += waga * k.f1;
    if (k.wsparcie != 0) {
      ++zObiektami;
      miary.zrownowazona += k.czulosc;
    }
  }
  for (TSrednieMiar* srednie : {&miary.makro, &miary.wazone}) {
    // The weights add up to obiekty, since a skipped class has none. With a zero divisor the
    // averages stay 0.
    const double dzielnik = srednie == &miary.makro ? liczone : static_cast<double>(miary.obiekty);
    if (dzielnik == 0) continue;
    srednie->precyzja /= dzielnik;
    srednie->czulosc /= dzielnik;
    srednie->f1 /= dzielnik;
  }
  if (zObiektami != 0) miary.zrownowazona /= zObiektami;
  miary.dokladnosc = Udzial(miary.poprawne, miary.obiekty);
  miary.przedzial = PrzedzialWilsona(miary.poprawne, miary.obiekty);
  miary.kappa = Kappa(miary.klasy, miary.obiekty, miary.poprawne);
  return miary;
}
