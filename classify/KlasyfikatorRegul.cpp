#include "KlasyfikatorRegul.h"

#include <algorithm>

#include "Arytmetyka.h"
#include "DecyzjaReguly.h"
#include "Rownolegle.h"
#include "SzybkiKlasyfikator.h"
#include "WynikiKolejno.h"

double KlasyfikujRegula(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc, TRegula regula, int32_t K,
                        const MaskaAtrybutow& maska, bool verbose, FrontEnd& okno, int32_t watki,
                        std::vector<TKlasyfikacjaObiektu>* obiekty) {
  if (regula == TRegula::Suma) return KlasyfikujSzybko(dane, odleglosc, K, maska, verbose, okno, watki, obiekty);
  const TUlozenieDanych u = UlozDane(dane, AtrybutyMaski(maska, dane.LiczbaAtrybutow));
  // Class 0 marks the object where the measure raises; a part stops there, as nothing after it counts.
  std::vector<TWyborReguly> wybory(static_cast<std::size_t>(u.liczbaTestowych));
  PodzielNaWatki(u.liczbaTestowych, watki, [&](int32_t, int32_t od, int32_t doKonca) {
    TDecyzjaReguly decyzja(dane, u, odleglosc, maska, regula);
    for (int32_t s = od; s < doKonca; ++s) {
      wybory[s] = decyzja.Zmierz(s, K) ? decyzja.Klasa(K) : TWyborReguly{};
      if (wybory[s].klasa == 0) break;
    }
  });

  return WynikiKolejno(
      u, verbose ? &okno : nullptr, obiekty, [&](int32_t s) { return wybory[s].klasa; },
      [&](int32_t s) { return wybory[s].wartosc; });
}

TDokladnosciWszystkichK DokladnosciReguly(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc, TRegula regula,
                                          const MaskaAtrybutow& maska, int32_t kMax, int32_t watki) {
  const int32_t k = std::max(kMax, 0);
  const TUlozenieDanych u = UlozDane(dane, AtrybutyMaski(maska, dane.LiczbaAtrybutow));
  std::vector<TTrafieniaCzesci> czesci(LiczbaCzesci(u.liczbaTestowych, watki),
                                       TTrafieniaCzesci{std::vector<int32_t>(k, 0), k + 1});
  PodzielNaWatki(u.liczbaTestowych, watki, [&](int32_t i, int32_t od, int32_t doKonca) {
    TTrafieniaCzesci& czesc = czesci[i];
    TDecyzjaReguly decyzja(dane, u, odleglosc, maska, regula);
    std::vector<int32_t> klasy;
    for (int32_t s = od; s < doKonca && czesc.pierwszeBledneK > 1; ++s) {
      if (!decyzja.Zmierz(s, k)) {
        czesc.pierwszeBledneK = 1;
        break;
      }
      decyzja.KlasyWszystkichK(k, klasy);
      for (int32_t K = 1; K < czesc.pierwszeBledneK; ++K) {
        if (klasy[K - 1] == 0) {
          czesc.pierwszeBledneK = K;
          break;
        }
        czesc.trafienia[K - 1] += Trafiona(klasy[K - 1], u.klasyTestowe[s], u.liczbaKlas);
      }
    }
  });
  return ZlozCzesci(czesci, k, k, u.liczbaTestowych);
}

TKlasyfikatorRegulyWszystkichK::TKlasyfikatorRegulyWszystkichK(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc,
                                                               TRegula regula, const MaskaAtrybutow& maska,
                                                               int32_t kMax, int32_t watki)
    : dane_(dane),
      odleglosc_(odleglosc),
      regula_(regula),
      maska_(maska),
      kMax_(kMax),
      watki_(watki),
      suma_(dane, odleglosc, maska, kMax, watki) {}

double TKlasyfikatorRegulyWszystkichK::Klasyfikuj(int32_t K) {
  if (regula_ == TRegula::Suma) return suma_.Klasyfikuj(K);
  if (!wyniki_) wyniki_ = DokladnosciReguly(dane_, odleglosc_, regula_, maska_, kMax_, watki_);
  if (wyniki_->Bledne(K)) ZglosNadmiar();
  return wyniki_->Dokladnosc(K);
}

bool TKlasyfikatorRegulyWszystkichK::Policzone() const {
  return regula_ == TRegula::Suma ? suma_.Policzone() : wyniki_.has_value();
}
