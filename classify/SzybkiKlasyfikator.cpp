#include "SzybkiKlasyfikator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <emmintrin.h>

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
      sumy_(std::size_t(u.liczbaKlas) + 1) {}

namespace {
// Test objects whose estimates are formed together: as many as the kernel takes in one pass over a
// block (six or twelve gave nothing more: the rows come from the caches fast enough).
constexpr int32_t TestoweNaRaz = 3;
}  // namespace

int32_t TPrzewidywanie::Klasa(int32_t s, int32_t koniec) {
  // Only this path reads estimates: the others that classify from distances of their own need none.
  const std::size_t wiersze = std::size_t(u_.liczbaBlokow) * WierszeBloku;
  if (wybrane_.size() != wiersze) {
    przyblizenia_.resize(wiersze * TestoweNaRaz);
    wybrane_.resize(wiersze);
  }
  if (s < pierwszyOceniony_ || s >= pierwszyOceniony_ + ocenionych_) {
    pierwszyOceniony_ = s;
    ocenionych_ = std::clamp(koniec - s, 1, TestoweNaRaz);
    PrzyblizoneOdleglosci(miara_, u_, s, ocenionych_, przyblizenia_.data());
  }
  const double* przyblizenia = przyblizenia_.data() + std::size_t(s - pierwszyOceniony_) * wiersze;
  // An estimate below NajwiekszePrzyblizenie holds its distance within the double range, so with every
  // estimate there the plain evaluator raises nothing on the way to the lists; otherwise the object goes
  // the whole way exactly, which finds the overflow where the plain evaluator does.
  bool wZakresie = true;
  for (int32_t g = 0; g < u_.liczbaTreningowych; ++g) wZakresie &= przyblizenia[g] < NajwiekszePrzyblizenie;
  if (wZakresie) return KlasaZPrzyblizen(s, przyblizenia);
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
// kept value at its turn. That value is the k-th smallest of the class's distances so far, so the k-th
// smallest of their upper ends bounds it; a distance whose lower end lies above the bound would change
// nothing and is passed over. The lists are handed the others' own distances in the same order, so they
// keep, replace and sum exactly as the plain ones, and those distances are formed sixteen at a time.
int32_t TPrzewidywanie::KlasaZPrzyblizen(int32_t s, const double* przyblizenia) {
  sumaPrzewidzianej_ = 0;
  if (k_ <= 0) return 1;
  poczatekWybranych_.resize(std::size_t(u_.liczbaKlas) + 2);
  gorne_.resize(std::size_t(k_));
  int32_t liczba = 0;
  for (int32_t c = 1; c <= u_.liczbaKlas; ++c) {
    poczatekWybranych_[c] = liczba;
    WybierzZKlasy(c, przyblizenia);
    liczba = poczatekWybranych_[c + 1];
  }
  OdleglosciWybranych(miara_, u_, s, wybrane_.data(), liczba, odleglosci_.data());
  for (int32_t c = 1; c <= u_.liczbaKlas; ++c)
    listy_[c].Wybierz(&odleglosci_[poczatekWybranych_[c]], poczatekWybranych_[c + 1] - poczatekWybranych_[c], k_,
                      &kopce_[std::size_t(c) * k_], &zamiany_[std::size_t(2) * u_.poczatekKlasy[c]]);
  return Zwycieska();
}

void TPrzewidywanie::WybierzZKlasy(int32_t c, const double* przyblizenia) {
  const int32_t poczatek = u_.poczatekKlasy[c], koniec = u_.poczatekKlasy[c + 1];
  const int32_t pierwsze = std::min(poczatek + k_, koniec);
  int32_t* wybrane = wybrane_.data() + poczatekWybranych_[c];
  for (int32_t g = poczatek; g < pierwsze; ++g) *wybrane++ = g;
  if (pierwsze == koniec) {
    poczatekWybranych_[c + 1] = poczatekWybranych_[c] + (koniec - poczatek);
    return;
  }
  const int32_t m = u_.liczbaAtrybutow;
  double* gorne = gorne_.data();
  for (int32_t t = 0; t < k_; ++t) gorne[t] = GornyKoniec(m, przyblizenia[poczatek + t]);
  std::make_heap(gorne, gorne + k_);
  double prog = gorne[0];
  const auto rozwaz = [&](int32_t g) {
    if (DolnyKoniec(m, przyblizenia[g]) > prog) return;
    *wybrane++ = g;
    if (const double gorny = GornyKoniec(m, przyblizenia[g]); gorny < prog) prog = ZastapNajwiekszy(gorne, k_, gorny);
  };
  // Four at a time against the bound: past the first few nearly all lie above it.
  int32_t g = pierwsze;
  for (; g + 4 <= koniec; g += 4) {
    const __m128d p = _mm_set1_pd(prog);
    int ponizej = _mm_movemask_pd(_mm_cmple_pd(DolnyKoniec(m, _mm_loadu_pd(przyblizenia + g)), p)) |
                  _mm_movemask_pd(_mm_cmple_pd(DolnyKoniec(m, _mm_loadu_pd(przyblizenia + g + 2)), p)) << 2;
    while (ponizej != 0) {
      rozwaz(g + __builtin_ctz(ponizej));
      ponizej &= ponizej - 1;
    }
  }
  for (; g < koniec; ++g) rozwaz(g);
  poczatekWybranych_[c + 1] = static_cast<int32_t>(wybrane - wybrane_.data());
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
            FrontEnd* logi, int32_t watki, std::vector<TKlasyfikacjaObiektu>* obiekty, TUdzialTestowych* udzial,
            const TTaktTestowych& takt) {
  const auto miara = RozpoznajMiare(odleglosc);
  if (!miara)
    return logi ? Klasyfikuj(dane, odleglosc, K, maska, true, *logi, obiekty) : Klasyfikuj(dane, odleglosc, K, maska);
  // The others begin while this process lays its data out.
  if (udzial) udzial->Rozpocznij({false, TRegula::Suma, K, maska});
  const TUlozenieDanych u = UlozDane(dane, AtrybutyMaski(maska, dane.LiczbaAtrybutow));

  // 0 marks the object where the plain evaluator raises; a part stops there, as nothing after it counts.
  std::vector<int32_t> przewidziane(u.liczbaTestowych, 0);
  std::vector<double> sumy(obiekty || udzial ? u.liczbaTestowych : 0);
  PodzielZakres(ZakresUdzialu(udzial, u.liczbaTestowych), watki, [&](int32_t i, int32_t od, int32_t doKonca) {
    TPrzewidywanie przewidywanie(u, *miara, K);
    const TPostepCzesci postep(takt, i, od, doKonca);
    for (int32_t s = od; s < doKonca; ++s) {
      postep.Przed(s);
      if ((przewidziane[s] = przewidywanie.Klasa(s, doKonca)) == 0) break;
      if (!sumy.empty()) sumy[s] = przewidywanie.SumaPrzewidzianej();
    }
  });
  if (takt) takt(1);
  if (udzial && !udzial->Zbierz(przewidziane, sumy, std::max(u.liczbaKlas, 1))) return 0;

  return WynikiKolejno(
      u, logi, obiekty, [&](int32_t s) { return przewidziane[s]; }, [&](int32_t s) { return sumy[s]; });
}

}  // namespace

double KlasyfikujSzybko(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc, int32_t K,
                        const MaskaAtrybutow& maska, bool verbose, FrontEnd& okno, int32_t watki,
                        std::vector<TKlasyfikacjaObiektu>* obiekty, TUdzialTestowych* udzial,
                        const TTaktTestowych& takt) {
  return Ocen(dane, odleglosc, K, maska, verbose ? &okno : nullptr, watki, obiekty, udzial, takt);
}

double KlasyfikujSzybko(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc, int32_t K,
                        const MaskaAtrybutow& maska) {
  return Ocen(dane, odleglosc, K, maska, nullptr, 1, nullptr, nullptr, {});
}
