#include "SzybkiKlasyfikator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Arytmetyka.h"
#include "Klasyfikator.h"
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
      sumy_(std::size_t(u.liczbaKlas) + 1) {}

int32_t TPrzewidywanie::Klasa(int32_t s) {
  if (!Odleglosci(miara_, u_, s, odleglosci_.data())) return 0;
  return KlasaZOdleglosci(odleglosci_.data());
}

int32_t TPrzewidywanie::KlasaZOdleglosci(const double* odleglosci) {
  // A K below 1 keeps no distance: every sum stays 0 and class 1 wins.
  sumaPrzewidzianej_ = 0;
  if (k_ <= 0) return 1;
  // Every class's replacements first, then the sums: the classes' chains of roundings can overlap.
  std::vector<TListaSasiadow>& listy = listy_;
  for (int32_t c = 1; c <= u_.liczbaKlas; ++c)
    listy[c].Wybierz(odleglosci + u_.poczatekKlasy[c], u_.RozmiarKlasy(c), k_, &kopce_[std::size_t(c) * k_],
                     &zamiany_[std::size_t(2) * u_.poczatekKlasy[c]]);
  bool skonczone = true;
  std::vector<double>& sumy = sumy_;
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
            FrontEnd* logi, int32_t watki, std::vector<TKlasyfikacjaObiektu>* obiekty, TUdzialTestowych* udzial) {
  const auto miara = RozpoznajMiare(odleglosc);
  if (!miara)
    return logi ? Klasyfikuj(dane, odleglosc, K, maska, true, *logi, obiekty) : Klasyfikuj(dane, odleglosc, K, maska);
  // The others begin while this process lays its data out.
  if (udzial) udzial->Rozpocznij({false, TRegula::Suma, K, maska});
  const TUlozenieDanych u = UlozDane(dane, AtrybutyMaski(maska, dane.LiczbaAtrybutow));

  // 0 marks the object where the plain evaluator raises; a part stops there, as nothing after it counts.
  std::vector<int32_t> przewidziane(u.liczbaTestowych, 0);
  std::vector<double> sumy(obiekty || udzial ? u.liczbaTestowych : 0);
  PodzielZakres(ZakresUdzialu(udzial, u.liczbaTestowych), watki, [&](int32_t, int32_t od, int32_t doKonca) {
    TPrzewidywanie przewidywanie(u, *miara, K);
    for (int32_t s = od; s < doKonca; ++s) {
      if ((przewidziane[s] = przewidywanie.Klasa(s)) == 0) break;
      if (!sumy.empty()) sumy[s] = przewidywanie.SumaPrzewidzianej();
    }
  });
  if (udzial && !udzial->Zbierz(przewidziane, sumy, std::max(u.liczbaKlas, 1))) return 0;

  return WynikiKolejno(
      u, logi, obiekty, [&](int32_t s) { return przewidziane[s]; }, [&](int32_t s) { return sumy[s]; });
}

}  // namespace

double KlasyfikujSzybko(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc, int32_t K,
                        const MaskaAtrybutow& maska, bool verbose, FrontEnd& okno, int32_t watki,
                        std::vector<TKlasyfikacjaObiektu>* obiekty, TUdzialTestowych* udzial) {
  return Ocen(dane, odleglosc, K, maska, verbose ? &okno : nullptr, watki, obiekty, udzial);
}

double KlasyfikujSzybko(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc, int32_t K,
                        const MaskaAtrybutow& maska) {
  return Ocen(dane, odleglosc, K, maska, nullptr, 1, nullptr, nullptr);
}
