#include "BlokiMasek.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "Klasyfikator.h"
#include "PrzedzialySum.h"

namespace {

// At most about this many distances (masks x test objects x training objects) per block: a second
// or two of work. Larger blocks leave fewer fixed high attributes to add at every leaf.
constexpr int64_t OdleglosciBloku = int64_t{1} << 29;

std::vector<int32_t> WszystkieAtrybuty(int32_t liczba) {
  std::vector<int32_t> atrybuty(std::max(liczba, 0));
  std::iota(atrybuty.begin(), atrybuty.end(), 0);
  return atrybuty;
}

}  // namespace

std::shared_ptr<const TUlozenieDanych> UlozenieBlokow(const TMagazynDanych& dane) {
  return std::make_shared<const TUlozenieDanych>(UlozDane(dane, WszystkieAtrybuty(dane.LiczbaAtrybutow)));
}

TBlokiMasek::TBlokiMasek(const TMagazynDanych& dane, TMiara miara, int32_t K, const MaskaAtrybutow& prefiks,
                         int32_t najwiecejBitow, const TUkladCzesci* czesci)
    : TBlokiMasek(UlozenieBlokow(dane), miara, K, prefiks, najwiecejBitow, czesci) {}

TBlokiMasek::TBlokiMasek(std::shared_ptr<const TUlozenieDanych> ulozenie, TMiara miara, int32_t K,
                         const MaskaAtrybutow& prefiks, int32_t najwiecejBitow, const TUkladCzesci* czesci)
    : ulozenie_(std::move(ulozenie)),
      u_(*ulozenie_),
      klasy_(TylkoKlasy(u_)),
      czesci_(czesci),
      bezCzesci_(czesci ? std::size_t(u_.liczbaTreningowych) : 0),
      miara_(miara),
      bityPrefiksu_(static_cast<int32_t>(prefiks.size())),
      atrybutyPrefiksu_(AtrybutyMaski(prefiks, bityPrefiksu_)),
      wolne_(u_.liczbaAtrybutow - bityPrefiksu_),
      przewidywanie_(klasy_, miara, K),
      k_(std::min(K, u_.najwiecejSasiadow)),
      paczkami_(k_ >= 1 && k_ <= NajwiecejSieci) {
  const int64_t naMaske = std::max<int64_t>(int64_t{u_.liczbaTestowych} * u_.liczbaTreningowych, 1);
  bity_ = 0;
  while (bity_ < std::min(wolne_, najwiecejBitow) && (naMaske << (bity_ + 1)) <= OdleglosciBloku) ++bity_;
  const std::size_t dlugosc = std::size_t(u_.liczbaBlokow) * WierszeBloku;
  poziomy_.assign(bity_ + 1, std::vector<double>(dlugosc));
  lisc_.resize(dlugosc);
  if (paczkami_) paczka_.resize(4 * dlugosc);
  const std::size_t klasy = std::size_t(u_.liczbaKlas) + 1;
  najmniejszePaczki_.resize(4 * klasy);
  wypelnieniePaczki_.resize(4 * klasy);
  dolne_.resize(klasy);
  gorne_.resize(klasy);
  mozliwyNadmiar_ = !(NajwiekszaOdleglosc() < BezpiecznaSuma);
}

long double TBlokiMasek::NajwiekszaOdleglosc() const {
  // Per attribute the largest difference between a test and a training value bounds every term; the
  // partial sums of any mask stay below the sum of those terms (with room for their roundings).
  long double razem = 0;
  for (int32_t a = 0; a < u_.liczbaAtrybutow; ++a) {
    double najmniejszaTestowa = 0, najwiekszaTestowa = 0, najmniejszaTreningowa = 0, najwiekszaTreningowa = 0;
    for (int32_t s = 0; s < u_.liczbaTestowych; ++s) {
      const double x = u_.Testowy(s)[a];
      najmniejszaTestowa = s == 0 ? x : std::min(najmniejszaTestowa, x);
      najwiekszaTestowa = s == 0 ? x : std::max(najwiekszaTestowa, x);
    }
    for (int32_t g = 0; g < u_.liczbaTreningowych; ++g) {
      const double y = u_.Blok(g / WierszeBloku)[a * WierszeBloku + g % WierszeBloku];
      najmniejszaTreningowa = g == 0 ? y : std::min(najmniejszaTreningowa, y);
      najwiekszaTreningowa = g == 0 ? y : std::max(najwiekszaTreningowa, y);
    }
    const long double roznica = std::max(static_cast<long double>(najwiekszaTestowa) - najmniejszaTreningowa,
                                         static_cast<long double>(najwiekszaTreningowa) - najmniejszaTestowa);
    razem += miara_ == TMiara::Kartezjanska ? roznica * roznica : std::max(roznica, 0.0L);
  }
  return razem * (1 + 0x1p-40L);
}

double TWynikiBloku::Dokladnosc(int64_t c) const {
  return liczbaTestowych != 0 ? static_cast<double>(trafienia[static_cast<std::size_t>(c - od)]) / liczbaTestowych : 0;
}

namespace {
// The sums of training object g go to do_[krok g]: krok 4 writes a leaf's lane of a package.
template <class TCzlon, int32_t krok>
void Dodaj(const TUlozenieDanych& u, int32_t atrybut, int32_t s, const double* z, double* do_) {
  const long double x = u.Testowy(s)[atrybut];
  for (int32_t b = 0; b < u.liczbaBlokow; ++b) {
    const double* y = u.Blok(b) + atrybut * WierszeBloku;
    for (int32_t r = 0; r < WierszeBloku; ++r) {
      const int32_t g = b * WierszeBloku + r;
      do_[krok * g] = static_cast<double>(z[g] + TCzlon::Czlon(x - y[r]));
    }
  }
}

// A pair of leaves side by side in a package: the sums z unchanged in the first lane, with the
// attribute added in the second.
template <class TCzlon>
void DodajPare(const TUlozenieDanych& u, int32_t atrybut, int32_t s, const double* z, double* pas) {
  const long double x = u.Testowy(s)[atrybut];
  for (int32_t b = 0; b < u.liczbaBlokow; ++b) {
    const double* y = u.Blok(b) + atrybut * WierszeBloku;
    for (int32_t r = 0; r < WierszeBloku; ++r) {
      const int32_t g = b * WierszeBloku + r;
      pas[4 * g] = z[g];
      pas[4 * g + 1] = static_cast<double>(z[g] + TCzlon::Czlon(x - y[r]));
    }
  }
}
}  // namespace

void TBlokiMasek::DodajAtrybut(int32_t atrybut, int32_t s, const double* z, double* do_) {
  if (miara_ == TMiara::Kartezjanska)
    Dodaj<TKwadrat, 1>(u_, atrybut, s, z, do_);
  else
    Dodaj<TModul, 1>(u_, atrybut, s, z, do_);
}

void TBlokiMasek::DodajDoPaczki(int32_t atrybut, int32_t s, const double* z) {
  double* pas = paczka_.data() + wPaczce_;
  if (miara_ == TMiara::Kartezjanska)
    Dodaj<TKwadrat, 4>(u_, atrybut, s, z, pas);
  else
    Dodaj<TModul, 4>(u_, atrybut, s, z, pas);
}

std::optional<TWynikiBloku> TBlokiMasek::Policz(int64_t od, int32_t bity,
                                                const std::function<bool(double udzial)>& takt) {
  bityBiezacego_ = bity;
  const int64_t pierwsza = od - od % (int64_t{1} << bity);
  pominiete_ = static_cast<uint32_t>(od - pierwsza);
  wyniki_.od = od;
  wyniki_.koniec = pierwsza + (int64_t{1} << bity);
  wyniki_.liczbaTestowych = u_.liczbaTestowych;
  wyniki_.trafienia.assign(static_cast<std::size_t>(wyniki_.koniec - od), 0);
  wyniki_.bledne.assign(wyniki_.trafienia.size(), 0);
  atrybutyWysokie_.clear();
  for (int32_t j = bity; j < wolne_; ++j)
    if (pierwsza >> j & 1) atrybutyWysokie_.push_back(bityPrefiksu_ + j);

  double* baza = poziomy_[0].data();
  for (int32_t s = 0; s < u_.liczbaTestowych; ++s) {
    std::fill(baza, baza + lisc_.size(), 0.0);
    for (const int32_t a : atrybutyPrefiksu_) DodajAtrybut(a, s, baza, baza);
    poprawna_ = u_.klasyTestowe[s];
    if (czesci_) {
      czesc_ = czesci_->czescObiektu[static_cast<std::size_t>(s)];
      klasy_.poczatekKlasy = czesci_->poczatkiKlas[static_cast<std::size_t>(czesc_)];
    }
    Galaz(0, 0, s, baza);
    if (wPaczce_ > 0) OcenPaczke();
    if (!takt(static_cast<double>(s + 1) / u_.liczbaTestowych)) return std::nullopt;
  }
  return std::move(wyniki_);
}

void TBlokiMasek::DodajParyDoPaczki(int32_t atrybut, int32_t s, const double* z) {
  double* pas = paczka_.data() + wPaczce_;
  if (miara_ == TMiara::Kartezjanska)
    DodajPare<TKwadrat>(u_, atrybut, s, z, pas);
  else
    DodajPare<TModul>(u_, atrybut, s, z, pas);
}

void TBlokiMasek::Galaz(int32_t poziom, uint32_t nizsze, int32_t s, const double* czesciowe) {
  if (poziom == bityBiezacego_) {
    if (nizsze >= pominiete_) Lisc(nizsze, s, czesciowe, -1);
    return;
  }
  const int32_t atrybut = bityPrefiksu_ + poziom;
  const uint32_t wlaczone = nizsze | uint32_t{1} << poziom;
  if (poziom + 1 == bityBiezacego_) {
    // The last level's two leaves go into a package side by side, where nothing is to be looked at
    // before it; otherwise the leaf that has the attribute on adds it itself.
    if (WprostDoPaczki() && atrybutyWysokie_.empty() && wPaczce_ <= 2 && nizsze >= pominiete_ &&
        !wyniki_.bledne[nizsze - pominiete_] && !wyniki_.bledne[wlaczone - pominiete_]) {
      DodajParyDoPaczki(atrybut, s, czesciowe);
      lisciePaczki_[wPaczce_++] = nizsze;
      lisciePaczki_[wPaczce_++] = wlaczone;
      if (wPaczce_ == 4) OcenPaczke();
      return;
    }
    Galaz(poziom + 1, nizsze, s, czesciowe);
    if (wlaczone >= pominiete_) Lisc(wlaczone, s, czesciowe, atrybut);
    return;
  }
  // The attribute of this level off: the partial sums go on unchanged.
  Galaz(poziom + 1, nizsze, s, czesciowe);
  double* wlaczony = poziomy_[poziom + 1].data();
  DodajAtrybut(atrybut, s, czesciowe, wlaczony);
  Galaz(poziom + 1, wlaczone, s, wlaczony);
}

void TBlokiMasek::Lisc(uint32_t nizsze, int32_t s, const double* czesciowe, int32_t ostatni) {
  if (wyniki_.bledne[nizsze - pominiete_]) return;
  // The attributes still to add: the tree's last one when it is on, then the block's high attributes.
  // With nothing to look at before the package and no fold's objects to pass over, the last of them
  // writes the leaf's lane itself.
  const std::size_t doDodania = (ostatni >= 0) + atrybutyWysokie_.size();
  const auto atrybut = [&](std::size_t i) {
    return ostatni < 0 ? atrybutyWysokie_[i] : i == 0 ? ostatni : atrybutyWysokie_[i - 1];
  };
  const bool wprostDoPaczki = WprostDoPaczki() && doDodania > 0;
  const double* odleglosci = czesciowe;
  for (std::size_t i = 0; i + wprostDoPaczki < doDodania; ++i, odleglosci = lisc_.data())
    DodajAtrybut(atrybut(i), s, odleglosci, lisc_.data());
  if (wprostDoPaczki) {
    DodajDoPaczki(atrybut(doDodania - 1), s, odleglosci);
    lisciePaczki_[wPaczce_++] = nizsze;
    if (wPaczce_ == 4) OcenPaczke();
    return;
  }
  // The fold's own objects are passed over on the way into the pack, unless the plain lists or the
  // overflow look need the distances left in a row of their own.
  const bool doPaczki = czesci_ && paczkami_ && !mozliwyNadmiar_;
  int32_t liczba = u_.liczbaTreningowych;
  if (czesci_ && !doPaczki) {
    liczba = czesci_->Pomin(czesc_, odleglosci, liczba, bezCzesci_.data());
    odleglosci = bezCzesci_.data();
  }
  // A sum once out of the double range stays out of it: the end shows whether the measure raised.
  if (mozliwyNadmiar_ && !WszystkieSkonczone(odleglosci, liczba)) {
    wyniki_.bledne[nizsze - pominiete_] = 1;
    return;
  }
  if (!paczkami_) return Zalicz(nizsze, przewidywanie_.KlasaZOdleglosci(odleglosci));
  double* kolumna = paczka_.data() + wPaczce_;
  if (doPaczki) {
    const int32_t* czesc = czesci_->czescWKolejnosci.data();
    const int32_t wszystkie = u_.poczatekKlasy[u_.liczbaKlas + 1];
    for (int32_t g = 0, k = 0; g < wszystkie; ++g) {
      kolumna[4 * std::size_t(k)] = odleglosci[g];
      k += czesc[g] != czesc_;
    }
  } else {
    const int32_t wKlasach = klasy_.poczatekKlasy[u_.liczbaKlas + 1];
    for (int32_t g = 0; g < wKlasach; ++g) kolumna[4 * std::size_t(g)] = odleglosci[g];
  }
  lisciePaczki_[wPaczce_++] = nizsze;
  if (wPaczce_ == 4) OcenPaczke();
}

void TBlokiMasek::OcenPaczke() {
  const int32_t klasy = u_.liczbaKlas;
  double* const najmniejsze = najmniejszePaczki_.data();
  double* const wypelnienie = wypelnieniePaczki_.data();
  for (int32_t c = 1; c <= klasy; ++c)
    NajmniejszeCzterech(paczka_.data() + 4 * std::size_t(klasy_.poczatekKlasy[c]), klasy_.RozmiarKlasy(c), k_,
                        najmniejsze + 4 * c, wypelnienie + 4 * c);
  double* const dolne = dolne_.data();
  double* const gorne = gorne_.data();
  for (int32_t j = 0; j < wPaczce_; ++j) {
    int32_t kandydat = 1;
    bool bezpieczne = true;
    for (int32_t c = 1; c <= klasy; ++c) {
      const double promien = PromienSumy(k_, klasy_.RozmiarKlasy(c), wypelnienie[4 * c + j]);
      dolne[c] = najmniejsze[4 * c + j] - promien;
      gorne[c] = najmniejsze[4 * c + j] + promien;
      bezpieczne &= wypelnienie[4 * c + j] < BezpiecznaSuma;
      if (gorne[c] < gorne[kandydat]) kandydat = c;
    }
    if (bezpieczne && PewnaKlasa(kandydat, klasy, dolne, gorne)) {
      Zalicz(lisciePaczki_[j], kandydat);
      continue;
    }
    // Too close to call, or a sum that could overflow: the plain lists of this leaf.
    const int32_t wKlasach = klasy_.poczatekKlasy[klasy + 1];
    for (int32_t g = 0; g < wKlasach; ++g) lisc_[g] = paczka_[4 * std::size_t(g) + j];
    Zalicz(lisciePaczki_[j], przewidywanie_.KlasaZOdleglosci(lisc_.data()));
  }
  wPaczce_ = 0;
}

void TBlokiMasek::Zalicz(uint32_t nizsze, int32_t klasa) {
  if (klasa == 0)
    wyniki_.bledne[nizsze - pominiete_] = 1;
  else
    wyniki_.trafienia[nizsze - pominiete_] += Trafiona(klasa, poprawna_, u_.liczbaKlas);
}
