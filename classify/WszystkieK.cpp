#include "WszystkieK.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Arytmetyka.h"
#include "Klasyfikator.h"
#include "PrzedzialyKlasy.h"
#include "PrzedzialySum.h"
#include "PrzyblizeniaOdleglosci.h"
#include "PrzyblizoneOdleglosci.h"
#include "Rownolegle.h"
#include "SiecSortujaca.h"
#include "SortowanieKubelkowe.h"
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

// Whether the estimates in doubles are the measure's distances themselves: with whole numbers of at
// most M in absolute value on n attributes, every difference, term and partial sum on the way is a
// whole number up to n (2M)^2 (or n 2M) <= 2^52, exact in doubles and in the extended format alike,
// in any order of additions, fused or not. Whole-number data is where exact ties come in numbers.
bool PrzyblizeniaDokladne(const TUlozenieDanych& u, TMiara miara) {
  double najwieksza = 0;
  bool calkowite = true;
  const auto zbadaj = [&](const double* wiersz) {
    for (const int32_t a : u.atrybuty) {
      const double x = wiersz[a];
      calkowite &= x == std::trunc(x);  // false for NaN; an infinity fails the bound below
      najwieksza = std::max(najwieksza, std::fabs(x));
    }
  };
  for (int32_t g = 0; g < u.liczbaTreningowych; ++g) zbadaj(u.WierszTreningowy(g));
  for (int32_t s = 0; s < u.liczbaTestowych; ++s) zbadaj(u.WierszTestowy(s));
  const double czlon = miara == TMiara::Kartezjanska ? 4 * najwieksza * najwieksza : 2 * najwieksza;
  return calkowite && czlon * u.liczbaAtrybutow <= 0x1p52;
}

// One part's test objects with every K = 1..kMax. Each K's class is read off bounds on the class sums
// (PrzedzialySum.h), which need only the smallest distances in order, and those bounds are first
// formed from the estimates of the distances (PrzyblizeniaOdleglosci.h), widened by their radius: an
// object whose every K they settle never has its exact distances formed. Otherwise the exact distances
// follow: near ties the sums of that K are formed exactly as its plain lists form them, and an object
// whose sums could overflow goes through the plain lists of every K at once.
class TCzescWszystkichK {
 public:
  TCzescWszystkichK(const TUlozenieDanych& u, TMiara miara, int32_t kMax, const TUkladCzesci* czesci,
                    bool przyblizeniaDokladne)
      : u_(u),
        czesci_(czesci),
        poczatki_(u.poczatekKlasy),
        miara_(miara),
        kMax_(kMax),
        przyblizeniaDokladne_(przyblizeniaDokladne),
        przyblizone_(std::size_t(u.liczbaBlokow) * WierszeBloku),
        odleglosci_(przyblizeniaDokladne ? 0 : std::size_t(u.liczbaBlokow) * WierszeBloku),
        sumy_(std::size_t(u.liczbaKlas + 1) * kMax),
        dolne_(std::size_t(u.liczbaKlas + 1) * kMax),
        gorne_(std::size_t(u.liczbaKlas + 1) * kMax),
        posortowane_(std::size_t(std::max(kMax, NajwiekszaKlasa(u)))),
        kopiec_(kMax),
        zamiany_(std::make_unique_for_overwrite<double[]>(std::size_t(2) * std::size_t(NajwiekszaKlasa(u)))),
        klasy_(kMax + 1),
        najnizszeGorne_(kMax),
        robocze_(std::size_t(2) * kMax),
        najwiekszaKlasa_(NajwiekszaKlasa(u)) {}

  void Policz(int32_t od, int32_t doKonca, TCzesc& czesc, const TPostepCzesci& postep) {
    for (int32_t s = od; s < doKonca && czesc.pierwszeBledneK > 1; ++s) {
      postep.Przed(s);
      const int32_t poprawna = u_.klasyTestowe[s];
      // The estimates first; the exact distances only where they leave some K open.
      bool dokladne = false;  // whether the distances at hand are the measure's own
      bool przedzialy = false;
      if (Przyblizenia(s)) {
        dokladne = przyblizeniaDokladne_;
        przedzialy = Przedzialy(!dokladne);
      }
      int32_t niepewne = przedzialy ? KlasyZPrzedzialow(czesc.pierwszeBledneK) : 0;
      if (przedzialy && niepewne == 0) {
        for (int32_t K = 1; K < czesc.pierwszeBledneK; ++K)
          czesc.trafienia[K - 1] += Trafiona(klasy_[K], poprawna, u_.liczbaKlas);
        continue;
      }
      if (!dokladne) {
        if (!OdleglosciObiektu(s)) {
          czesc.pierwszeBledneK = 1;
          break;
        }
        // Bounds from the estimates hold for the exact distances too; where the estimates said
        // nothing or the sums may overflow, the bounds come from the exact distances.
        if (!przedzialy && (przedzialy = Przedzialy(false))) niepewne = KlasyZPrzedzialow(czesc.pierwszeBledneK);
      }
      // Many near ties (whole-number data, say): the plain lists of every K at once cost less.
      if (!przedzialy || niepewne * 8 > najwiekszaKlasa_) {
        WszystkieSumy(poprawna, czesc);
        continue;
      }
      for (int32_t K = 1; K < czesc.pierwszeBledneK; ++K)
        czesc.trafienia[K - 1] += Trafiona(klasy_[K] != 0 ? klasy_[K] : KlasaZSum(K), poprawna, u_.liczbaKlas);
    }
  }

 private:
  const double* OdleglosciKlasy(int32_t c) const { return biezace_ + poczatki_[c]; }
  int32_t RozmiarKlasy(int32_t c) const { return poczatki_[c + 1] - poczatki_[c]; }

  // Test object s's estimated distances to the training objects it is classified against, in their
  // grouped order (in a cross-validation those outside its fold); false when one says nothing.
  bool Przyblizenia(int32_t s) {
    PrzyblizoneOdleglosci(miara_, u_, s, przyblizone_.data());
    const int32_t liczba = Pomin(s, przyblizone_.data());
    biezace_ = przyblizone_.data();
    bool mowia = true;  // false for NaN too
    for (int32_t i = 0; i < liczba; ++i) mowia &= przyblizone_[i] < NajwiekszePrzyblizenie;
    return mowia;
  }

  // Its exact distances; false when one is not finite.
  bool OdleglosciObiektu(int32_t s) {
    const bool skonczone = Odleglosci(miara_, u_, s, odleglosci_.data());
    const int32_t liczba = Pomin(s, odleglosci_.data());
    biezace_ = odleglosci_.data();
    return czesci_ ? WszystkieSkonczone(odleglosci_.data(), liczba) : skonczone;
  }

  // In a cross-validation, the distances of the objects outside s's fold moved to the front (in place:
  // no position is written before it has been read) and that fold's classes; their count.
  int32_t Pomin(int32_t s, double* odleglosci) {
    if (!czesci_) return u_.liczbaTreningowych;
    const int32_t f = czesci_->czescObiektu[static_cast<std::size_t>(s)];
    poczatki_ = czesci_->poczatkiKlas[static_cast<std::size_t>(f)];
    return czesci_->Pomin(f, odleglosci, u_.liczbaTreningowych, odleglosci);
  }
  std::size_t Indeks(int32_t c, int32_t K) const { return std::size_t(c) * kMax_ + K - 1; }

  // The bounds of every class sum of every K, from the distances at hand, widened where they are
  // estimates (PrzedzialyKlasy.h); false where a sum could overflow.
  bool Przedzialy(bool przyblizone) {
    const std::optional<int32_t> atrybuty = przyblizone ? std::optional<int32_t>(u_.liczbaAtrybutow) : std::nullopt;
    for (int32_t c = 1; c <= u_.liczbaKlas; ++c) {
      const double* d = OdleglosciKlasy(c);
      const int32_t m = RozmiarKlasy(c);
      if (m <= NajwiecejWSieci)
        PosortujSiecia(d, m, kMax_, posortowane_.data());
      else
        sortowanie_.Najmniejsze(d, m, kMax_, posortowane_.data());
      const double wypelnienie =
          PrzedzialyKlasy(d, posortowane_.data(), m, kMax_, atrybuty, &dolne_[Indeks(c, 1)], &gorne_[Indeks(c, 1)]);
      if (!(wypelnienie < BezpiecznaSuma)) return false;
    }
    return true;
  }

  // The class the bounds single out for each K, at klasy_[K], or 0; the count of K < doK left open.
  int32_t KlasyZPrzedzialow(int32_t doK) {
    if (u_.liczbaKlas == 0) {  // class 1 with no list at all
      std::fill(klasy_.begin(), klasy_.end(), 1);
      return 0;
    }
    return ::KlasyZPrzedzialow(dolne_.data(), gorne_.data(), u_.liczbaKlas, kMax_, doK, klasy_.data() + 1,
                               najnizszeGorne_.data(), robocze_.data());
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
  std::vector<int32_t> poczatki_;  // where each class's distances begin in the distances at hand
  TMiara miara_;
  int32_t kMax_;
  bool przyblizeniaDokladne_;  // the estimates are the exact distances (PrzyblizeniaDokladne)
  std::vector<double> przyblizone_, odleglosci_;
  const double* biezace_ = nullptr;  // the distances at hand: the estimates or the exact ones
  std::vector<double> sumy_;
  std::vector<double> dolne_, gorne_;
  std::vector<double> posortowane_;
  TSortowanieKubelkowe sortowanie_;
  std::vector<double> kopiec_;
  std::unique_ptr<double[]> zamiany_;   // written only as far as replacements come, as TPrzewidywanie's
  std::vector<int32_t> klasy_;          // of K at K, 0 where the bounds do not decide
  std::vector<double> najnizszeGorne_;  // of KlasyZPrzedzialow
  std::vector<int64_t> robocze_;
  int32_t najwiekszaKlasa_;
};

}  // namespace

TDokladnosciWszystkichK DokladnosciWszystkichK(const TUlozenieDanych& u, TMiara miara, int32_t kMax, int32_t watki,
                                               const TUkladCzesci* czesci, TUdzialTestowych* udzial,
                                               const TTaktTestowych& takt) {
  const int32_t kLiczone = std::clamp(kMax, 0, u.najwiecejSasiadow);
  if (kLiczone == 0) return ZlozCzesci({}, 0, kMax, u.liczbaTestowych);
  const TZakres zakres = ZakresUdzialu(udzial, u.liczbaTestowych);
  std::vector<TCzesc> wynikiCzesci(LiczbaCzesci(zakres.Liczba(), watki),
                                   TCzesc{std::vector<int32_t>(kLiczone, 0), kLiczone + 1});
  const bool przyblizeniaDokladne = PrzyblizeniaDokladne(u, miara);
  PodzielZakres(zakres, watki, [&](int32_t i, int32_t od, int32_t doKonca) {
    TCzescWszystkichK(u, miara, kLiczone, czesci, przyblizeniaDokladne)
        .Policz(od, doKonca, wynikiCzesci[i], TPostepCzesci(takt, i, od, doKonca));
  });
  if (takt) takt(1);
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
                                                   TUdzialTestowych* udzial, TTaktTestowych takt)
    : dane_(dane),
      odleglosc_(odleglosc),
      maska_(maska),
      kMax_(kMax),
      watki_(watki),
      udzial_(udzial),
      takt_(std::move(takt)) {}

void TKlasyfikatorWszystkichK::Policz() {
  const auto miara = RozpoznajMiare(odleglosc_);
  if (!miara || wyniki_) return;
  // Without a K there is no pass to share.
  TUdzialTestowych* udzial = kMax_ > 0 ? udzial_ : nullptr;
  if (udzial) udzial->Rozpocznij({true, TRegula::Suma, kMax_, maska_});
  wyniki_ = DokladnosciWszystkichK(UlozDane(dane_, AtrybutyMaski(maska_, dane_.LiczbaAtrybutow)), *miara, kMax_, watki_,
                                   nullptr, udzial, takt_);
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
