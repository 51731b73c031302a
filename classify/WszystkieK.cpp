#include "WszystkieK.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Arytmetyka.h"
#include "Klasyfikator.h"
#include "PrzedzialySum.h"
#include "Rownolegle.h"
#include "SzybkiKlasyfikator.h"
#include "UlozenieDanych.h"
#include "WyborSasiadow.h"
#include "ZwycieskaKlasa.h"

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
      sumy[i - 1] = SumaPoZamianieBezSprawdzenia(sumy[i - 1], d, posortowane[i - 1]);
      --i;
    }
    for (; i > 0 && posortowane[i - 1] > d; --i) {
      sumy[i - 1] = SumaPoZamianieBezSprawdzenia(sumy[i - 1], d, posortowane[i - 1]);
      posortowane[i] = posortowane[i - 1];
    }
    if (i < kMax) posortowane[i] = d;
    if (t < kMax) {
      wypelnienie = SumaPoDopisaniuBezSprawdzenia(wypelnienie, d);
      sumy[t] = wypelnienie;  // the list of K = t + 1 is full now
      ++dlugosc;
    }
  }
  // Lists of a class smaller than K never fill: they hold the whole class.
  for (int32_t K = liczba + 1; K <= kMax; ++K) sumy[K - 1] = wypelnienie;
}

namespace {

// The lists of a class hold at most its objects; in a cross-validation a fold only takes some away.
int32_t NajwiekszaKlasa(const TUlozenieDanych& u) {
  int32_t najwieksza = 0;
  for (int32_t c = 1; c <= u.liczbaKlas; ++c) najwieksza = std::max(najwieksza, u.RozmiarKlasy(c));
  return najwieksza;
}

using TCzesc = TTrafieniaCzesci;

// One part's test objects with every K = 1..kMax. Each K's class is read off bounds on the class sums
// (PrzedzialySum.h), which need only the smallest distances in order; near ties the sums of that K are
// formed exactly as its plain lists form them, and an object whose sums could overflow goes through
// the plain lists of every K at once.
class TCzescWszystkichK {
 public:
  TCzescWszystkichK(const TUlozenieDanych& u, TMiara miara, int32_t kMax, const TUkladCzesci* czesci)
      : u_(u),
        czesci_(czesci),
        poczatki_(u.poczatekKlasy),
        miara_(miara),
        kMax_(kMax),
        odleglosci_(std::size_t(u.liczbaBlokow) * WierszeBloku),
        sumy_(std::size_t(u.liczbaKlas + 1) * kMax),
        dolne_(std::size_t(u.liczbaKlas + 1) * kMax),
        gorne_(std::size_t(u.liczbaKlas + 1) * kMax),
        posortowane_(std::size_t(std::max(kMax, NajwiekszaKlasa(u)))),
        kopiec_(kMax),
        zamiany_(std::make_unique_for_overwrite<double[]>(std::size_t(2) * std::size_t(NajwiekszaKlasa(u)))),
        klasy_(kMax + 1),
        najnizszeGorne_(kMax),
        kandydaci_(kMax),
        pewne_(kMax),
        najwiekszaKlasa_(NajwiekszaKlasa(u)) {}

  void Policz(int32_t od, int32_t doKonca, TCzesc& czesc) {
    for (int32_t s = od; s < doKonca && czesc.pierwszeBledneK > 1; ++s) {
      if (!OdleglosciObiektu(s)) {
        czesc.pierwszeBledneK = 1;
        break;
      }
      const int32_t poprawna = u_.klasyTestowe[s];
      if (!Przedzialy()) {
        WszystkieSumy(poprawna, czesc);
        continue;
      }
      KlasyZPrzedzialow();
      int32_t niepewne = 0;
      for (int32_t K = 1; K < czesc.pierwszeBledneK; ++K) niepewne += klasy_[K] == 0;
      // Many near ties (whole-number data, say): the plain lists of every K at once cost less.
      if (niepewne * 8 > najwiekszaKlasa_) {
        WszystkieSumy(poprawna, czesc);
        continue;
      }
      for (int32_t K = 1; K < czesc.pierwszeBledneK; ++K)
        czesc.trafienia[K - 1] += Trafiona(klasy_[K] != 0 ? klasy_[K] : KlasaZSum(K), poprawna, u_.liczbaKlas);
    }
  }

 private:
  const double* OdleglosciKlasy(int32_t c) const { return odleglosci_.data() + poczatki_[c]; }
  int32_t RozmiarKlasy(int32_t c) const { return poczatki_[c + 1] - poczatki_[c]; }

  // Test object s's distances to the training objects it is classified against, in their grouped
  // order (in a cross-validation those outside its fold); false when one is not finite.
  bool OdleglosciObiektu(int32_t s) {
    const bool skonczone = Odleglosci(miara_, u_, s, odleglosci_.data());
    if (!czesci_) return skonczone;
    const int32_t f = czesci_->czescObiektu[static_cast<std::size_t>(s)];
    poczatki_ = czesci_->poczatkiKlas[static_cast<std::size_t>(f)];
    // In place: no position is written before it has been read.
    return WszystkieSkonczone(odleglosci_.data(),
                              czesci_->Pomin(f, odleglosci_.data(), u_.liczbaTreningowych, odleglosci_.data()));
  }
  std::size_t Indeks(int32_t c, int32_t K) const { return std::size_t(c) * kMax_ + K - 1; }

  // Up to this class size the distances are sorted by counting ranks.
  static constexpr int32_t MalaKlasa = 100;

  // The bounds of every class sum of every K; false where a sum could overflow.
  bool Przedzialy() {
    for (int32_t c = 1; c <= u_.liczbaKlas; ++c) {
      const double* d = OdleglosciKlasy(c);
      const int32_t m = RozmiarKlasy(c);
      const int32_t potrzebne = std::min(m, kMax_);
      if (m <= MalaKlasa) {
        PosortujMale(d, m, kMax_, posortowane_.data());
      } else {
        std::copy(d, d + m, posortowane_.begin());
        const auto poczatek = posortowane_.begin();
        if (potrzebne < m) std::nth_element(poczatek, poczatek + potrzebne, poczatek + m);
        std::sort(poczatek, poczatek + potrzebne);
      }
      double najmniejsze = 0, wypelnienie = 0;
      for (int32_t K = 1; K <= kMax_; ++K) {
        if (K <= m) {
          najmniejsze += posortowane_[K - 1];
          wypelnienie += d[K - 1];
        }
        const double promien = PromienSumy(K, m, wypelnienie);
        dolne_[Indeks(c, K)] = najmniejsze - promien;
        gorne_[Indeks(c, K)] = najmniejsze + promien;
      }
      // Every list's sum stays below its fill, and the fills of all K below that of the largest.
      if (!(wypelnienie < BezpiecznaSuma)) return false;
    }
    return true;
  }

  // The class the bounds single out for each K, or 0: the class with the lowest upper bound, when that
  // lies below every other class's lower bound. K by K side by side, so the loops run in vectors.
  void KlasyZPrzedzialow() {
    if (u_.liczbaKlas == 0) {  // class 1 with no list at all
      std::fill(klasy_.begin(), klasy_.end(), 1);
      return;
    }
    double* najnizsza = najnizszeGorne_.data();
    int64_t* kandydat = kandydaci_.data();
    std::copy_n(&gorne_[Indeks(1, 1)], kMax_, najnizsza);
    std::fill_n(kandydat, kMax_, 1);
    for (int32_t c = 2; c <= u_.liczbaKlas; ++c) {
      const double* gorne = &gorne_[Indeks(c, 1)];
      for (int32_t i = 0; i < kMax_; ++i) {
        const bool nizsza = gorne[i] < najnizsza[i];
        najnizsza[i] = nizsza ? gorne[i] : najnizsza[i];
        kandydat[i] = nizsza ? c : kandydat[i];
      }
    }
    int64_t* pewne = pewne_.data();
    std::fill_n(pewne, kMax_, 1);
    for (int32_t c = 1; c <= u_.liczbaKlas; ++c) {
      const double* dolne = &dolne_[Indeks(c, 1)];
      for (int32_t i = 0; i < kMax_; ++i) pewne[i] &= (kandydat[i] == c) | (najnizsza[i] < dolne[i]);
    }
    for (int32_t i = 0; i < kMax_; ++i) klasy_[i + 1] = pewne[i] ? static_cast<int32_t>(kandydat[i]) : 0;
  }

  // Too close to call from the bounds: the plain lists' sums of this K.
  int32_t KlasaZSum(int32_t K) {
    return ZwycieskaKlasa(u_.liczbaKlas, [&](int32_t c) {
      return SumaKNajblizszych(OdleglosciKlasy(c), RozmiarKlasy(c), K, kopiec_.data(), zamiany_.get());
    });
  }

  // Every K's plain sums at once, overflow included.
  void WszystkieSumy(int32_t poprawna, TCzesc& czesc) {
    const int32_t klasy = u_.liczbaKlas;
    for (int32_t c = 1; c <= klasy; ++c)
      SumyWszystkichK(OdleglosciKlasy(c), RozmiarKlasy(c), kMax_, &sumy_[Indeks(c, 1)], posortowane_.data());
    for (int32_t K = 1; K < czesc.pierwszeBledneK; ++K) {
      bool skonczone = true;
      const int32_t przewidziana = ZwycieskaKlasa(klasy, [&](int32_t c) {
        const double suma = sumy_[Indeks(c, K)];
        skonczone &= std::isfinite(suma);
        return suma;
      });
      if (!skonczone) {
        czesc.pierwszeBledneK = K;
        break;
      }
      czesc.trafienia[K - 1] += Trafiona(przewidziana, poprawna, klasy);
    }
  }

  const TUlozenieDanych& u_;
  const TUkladCzesci* czesci_;
  std::vector<int32_t> poczatki_;  // where each class's distances begin in odleglosci_
  TMiara miara_;
  int32_t kMax_;
  std::vector<double> odleglosci_;
  std::vector<double> sumy_;
  std::vector<double> dolne_, gorne_;
  std::vector<double> posortowane_;
  std::vector<double> kopiec_;
  std::unique_ptr<double[]> zamiany_;  // written only as far as replacements come, as TPrzewidywanie's
  std::vector<int32_t> klasy_;         // of K at K, 0 where the bounds do not decide
  std::vector<double> najnizszeGorne_;
  std::vector<int64_t> kandydaci_, pewne_;
  int32_t najwiekszaKlasa_;
};

}  // namespace

TDokladnosciWszystkichK DokladnosciWszystkichK(const TUlozenieDanych& u, TMiara miara, int32_t kMax, int32_t watki,
                                               const TUkladCzesci* czesci, TUdzialTestowych* udzial) {
  const int32_t kLiczone = std::clamp(kMax, 0, u.najwiecejSasiadow);
  if (kLiczone == 0) return ZlozCzesci({}, 0, kMax, u.liczbaTestowych);
  const TZakres zakres = ZakresUdzialu(udzial, u.liczbaTestowych);
  std::vector<TCzesc> wynikiCzesci(LiczbaCzesci(zakres.Liczba(), watki),
                                   TCzesc{std::vector<int32_t>(kLiczone, 0), kLiczone + 1});
  PodzielZakres(zakres, watki, [&](int32_t i, int32_t od, int32_t doKonca) {
    TCzescWszystkichK(u, miara, kLiczone, czesci).Policz(od, doKonca, wynikiCzesci[i]);
  });
  if (udzial) udzial->Zbierz(wynikiCzesci, u.liczbaTestowych);
  return ZlozCzesci(wynikiCzesci, kLiczone, kMax, u.liczbaTestowych);
}

TDokladnosciWszystkichK ZlozCzesci(const std::vector<TTrafieniaCzesci>& czesci, int32_t kLiczone, int32_t kMax,
                                   int32_t liczbaTestowych) {
  TDokladnosciWszystkichK wynik;
  wynik.pierwszeBledneK = kMax + 1;
  std::vector<int32_t> trafienia(kLiczone, 0);
  for (const TTrafieniaCzesci& czesc : czesci) {
    for (int32_t K = 0; K < kLiczone; ++K) trafienia[K] += czesc.trafienia[K];
    // Past the most a list keeps every K raises where that K does.
    if (czesc.pierwszeBledneK <= kLiczone)
      wynik.pierwszeBledneK = std::min(wynik.pierwszeBledneK, czesc.pierwszeBledneK);
  }
  wynik.dokladnosci.resize(kLiczone);
  for (int32_t K = 0; K < kLiczone; ++K)
    wynik.dokladnosci[K] = liczbaTestowych != 0 ? static_cast<double>(trafienia[K]) / liczbaTestowych : 0;
  return wynik;
}

TKlasyfikatorWszystkichK::TKlasyfikatorWszystkichK(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc,
                                                   const MaskaAtrybutow& maska, int32_t kMax, int32_t watki,
                                                   TUdzialTestowych* udzial)
    : dane_(dane), odleglosc_(odleglosc), maska_(maska), kMax_(kMax), watki_(watki), udzial_(udzial) {}

void TKlasyfikatorWszystkichK::Policz() {
  const auto miara = RozpoznajMiare(odleglosc_);
  if (!miara || wyniki_) return;
  // Without a K there is no pass to share.
  TUdzialTestowych* udzial = kMax_ > 0 ? udzial_ : nullptr;
  if (udzial) udzial->Rozpocznij({true, TRegula::Suma, kMax_, maska_});
  wyniki_ = DokladnosciWszystkichK(UlozDane(dane_, AtrybutyMaski(maska_, dane_.LiczbaAtrybutow)), *miara, kMax_, watki_,
                                   nullptr, udzial);
}

double TKlasyfikatorWszystkichK::Klasyfikuj(int32_t K) {
  if (!RozpoznajMiare(odleglosc_)) return ::Klasyfikuj(dane_, odleglosc_, K, maska_);
  Policz();
  if (wyniki_->Bledne(K)) ZglosNadmiar();
  return wyniki_->Dokladnosc(K);
}

std::optional<double> TKlasyfikatorWszystkichK::Wynik(int32_t K) const {
  if (wyniki_->Bledne(K)) return std::nullopt;
  return wyniki_->Dokladnosc(K);
}
