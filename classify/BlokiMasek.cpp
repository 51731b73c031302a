#include "BlokiMasek.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "DrzewoPrzyblizen.h"
#include "Klasyfikator.h"
#include "PrzedzialySum.h"
#include "ZrodlaWartosci.h"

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

std::shared_ptr<const TUlozenieDanych> UlozenieBlokow(const TMagazynDanych& dane, TStronaTestowa testowe) {
  return std::make_shared<const TUlozenieDanych>(UlozDane(dane, WszystkieAtrybuty(dane.LiczbaAtrybutow), testowe));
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
  mozliwyNadmiar_ = !(NajwiekszaOdleglosc() < BezpiecznaSuma);
  // Below that bound every estimate is too: each is at most what the same steps in doubles give on the
  // largest terms (rounding keeps order), within far less than the bound's 2^-40 of their sum.
  przyblizone_ = paczkami_ && !mozliwyNadmiar_;
  const std::size_t klasy = std::size_t(u_.liczbaKlas) + 1;
  najmniejszePaczki_.resize(4 * klasy);
  wypelnieniePaczki_.resize(4 * klasy);
  dolne_.resize(4 * klasy);
}

namespace {
// Per chosen attribute the smallest and the largest value of the rows, each row read whole (the
// store's rows are long): in rows' order, as a running minimum and maximum from the first row.
template <class TWiersz>
void Zakresy(const TUlozenieDanych& u, int32_t wierszy, TWiersz wiersz, std::vector<double>& najmniejsze,
             std::vector<double>& najwieksze) {
  najmniejsze.assign(std::size_t(u.liczbaAtrybutow), 0);
  najwieksze.assign(std::size_t(u.liczbaAtrybutow), 0);
  for (int32_t w = 0; w < wierszy; ++w) {
    const double* wartosci = wiersz(w);
    for (int32_t a = 0; a < u.liczbaAtrybutow; ++a) {
      const double x = wartosci[u.atrybuty[std::size_t(a)]];
      najmniejsze[a] = w == 0 ? x : std::min(najmniejsze[a], x);
      najwieksze[a] = w == 0 ? x : std::max(najwieksze[a], x);
    }
  }
}
}  // namespace

long double TBlokiMasek::NajwiekszaOdleglosc() const {
  // Per attribute the largest difference between a test and a training value bounds every term; the
  // partial sums of any mask stay below the sum of those terms (with room for their roundings).
  std::vector<double> najmniejszeTestowe, najwiekszeTestowe, najmniejszeTreningowe, najwiekszeTreningowe;
  Zakresy(
      u_, u_.liczbaTestowych, [&](int32_t s) { return u_.WierszTestowy(s); }, najmniejszeTestowe, najwiekszeTestowe);
  Zakresy(
      u_, u_.liczbaTreningowych, [&](int32_t g) { return u_.WierszTreningowy(g); }, najmniejszeTreningowe,
      najwiekszeTreningowe);
  long double razem = 0;
  for (std::size_t a = 0; a < std::size_t(u_.liczbaAtrybutow); ++a) {
    const long double roznica = std::max(static_cast<long double>(najwiekszeTestowe[a]) - najmniejszeTreningowe[a],
                                         static_cast<long double>(najwiekszeTreningowe[a]) - najmniejszeTestowe[a]);
    razem += miara_ == TMiara::Kartezjanska ? roznica * roznica : std::max(roznica, 0.0L);
  }
  return razem * (1 + 0x1p-40L);
}

double TWynikiBloku::Dokladnosc(int64_t c) const {
  return liczbaTestowych != 0 ? static_cast<double>(trafienia[static_cast<std::size_t>(c - od)]) / liczbaTestowych : 0;
}

namespace {
template <class TCzlon, class TZrodlo>
void Dodaj(const TUlozenieDanych& u, int32_t atrybut, int32_t s, const double* z, double* do_) {
  const long double x = u.Testowa(s, atrybut);
  TZrodlo zrodlo(u);
  for (int32_t b = 0; b < u.liczbaBlokow; ++b) {
    const double* y = zrodlo.Kolumna(b, atrybut);
    for (int32_t r = 0; r < WierszeBloku; ++r) {
      const int32_t g = b * WierszeBloku + r;
      do_[g] = static_cast<double>(z[g] + TCzlon::Czlon(x - y[r]));
    }
  }
}
template <class TCzlon>
void DodajZeZrodla(const TUlozenieDanych& u, int32_t atrybut, int32_t s, const double* z, double* do_) {
  if (u.wMiejscu)
    Dodaj<TCzlon, TZrodloWMiejscu>(u, atrybut, s, z, do_);
  else
    Dodaj<TCzlon, TZrodloKopii>(u, atrybut, s, z, do_);
}
}  // namespace

void TBlokiMasek::DodajAtrybut(int32_t atrybut, int32_t s, const double* z, double* do_) {
  if (miara_ == TMiara::Kartezjanska)
    DodajZeZrodla<TKwadrat>(u_, atrybut, s, z, do_);
  else
    DodajZeZrodla<TModul>(u_, atrybut, s, z, do_);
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
    s_ = s;
    std::fill(baza, baza + lisc_.size(), 0.0);
    if (przyblizone_) {
      // Estimates in any order: the block's fixed attributes once at the root, not at every leaf.
      for (const auto* atrybuty : {&atrybutyPrefiksu_, &atrybutyWysokie_})
        for (const int32_t a : *atrybuty) DodajPrzyblizone(miara_, u_, a, u_.Testowa(s, a), baza, baza);
    } else {
      for (const int32_t a : atrybutyPrefiksu_) DodajAtrybut(a, s, baza, baza);
    }
    poprawna_ = u_.klasyTestowe[s];
    if (czesci_) {
      czesc_ = czesci_->czescObiektu[static_cast<std::size_t>(s)];
      klasy_.poczatekKlasy = czesci_->poczatkiKlas[static_cast<std::size_t>(czesc_)];
    }
    if (przyblizone_)
      GalazPrzyblizona(0, 0, s, baza);
    else
      Galaz(0, 0, s, baza);
    if (wPaczce_ > 0) OcenPaczke();
    if (!takt(static_cast<double>(s + 1) / u_.liczbaTestowych)) return std::nullopt;
  }
  return std::move(wyniki_);
}

void TBlokiMasek::Galaz(int32_t poziom, uint32_t nizsze, int32_t s, const double* czesciowe) {
  if (poziom == bityBiezacego_) {
    if (nizsze >= pominiete_) Lisc(nizsze, s, czesciowe, -1);
    return;
  }
  const int32_t atrybut = bityPrefiksu_ + poziom;
  const uint32_t wlaczone = nizsze | uint32_t{1} << poziom;
  if (poziom + 1 == bityBiezacego_) {
    // The leaf that has the last level's attribute on adds it itself.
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
  const std::size_t doDodania = (ostatni >= 0) + atrybutyWysokie_.size();
  const double* odleglosci = czesciowe;
  for (std::size_t i = 0; i < doDodania; ++i, odleglosci = lisc_.data())
    DodajAtrybut(ostatni < 0 ? atrybutyWysokie_[i]
                 : i == 0    ? ostatni
                             : atrybutyWysokie_[i - 1],
                 s, odleglosci, lisc_.data());
  Ocen(nizsze, odleglosci);
}

void TBlokiMasek::GalazPrzyblizona(int32_t poziom, uint32_t nizsze, int32_t s, const double* czesciowe) {
  const uint32_t ponizej = (uint32_t{1} << bityBiezacego_) - (uint32_t{1} << poziom);
  if ((nizsze | ponizej) < pominiete_) return;  // every leaf below is skipped
  const int32_t zostalo = bityBiezacego_ - poziom;
  if (zostalo == 2) return CzworkaLisci(poziom, nizsze, s, czesciowe);
  if (zostalo == 0) {
    // Blocks of fewer than four combinations: their leaves one at a time.
    if (!wyniki_.bledne[nizsze - pominiete_]) Ocen(nizsze, czesciowe);
    return;
  }
  const int32_t atrybut = bityPrefiksu_ + poziom;
  GalazPrzyblizona(poziom + 1, nizsze, s, czesciowe);
  double* wlaczony = poziomy_[poziom + 1].data();
  DodajPrzyblizone(miara_, u_, atrybut, u_.Testowa(s, atrybut), czesciowe, wlaczony);
  GalazPrzyblizona(poziom + 1, nizsze | uint32_t{1} << poziom, s, wlaczony);
}

void TBlokiMasek::CzworkaLisci(int32_t poziom, uint32_t nizsze, int32_t s, const double* czesciowe) {
  const int32_t a1 = bityPrefiksu_ + poziom, a2 = a1 + 1;
  CzworkaPrzyblizona(miara_, u_, a1, u_.Testowa(s, a1), a2, u_.Testowa(s, a2), czesciowe, paczka_.data());
  if (czesci_) czesci_->Pomin<4>(czesc_, paczka_.data(), u_.liczbaTreningowych, paczka_.data());
  for (uint32_t j = 0; j < 4; ++j) {
    const uint32_t lisc = nizsze | j << poziom;
    lisciePaczki_[j] = lisc >= pominiete_ && !wyniki_.bledne[lisc - pominiete_] ? lisc : Pominiety;
  }
  wPaczce_ = 4;
  OcenPaczke();
}

void TBlokiMasek::Ocen(uint32_t nizsze, const double* odleglosci) {
  int32_t liczba = u_.liczbaTreningowych;
  if (czesci_) {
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
  const int32_t wKlasach = klasy_.poczatekKlasy[u_.liczbaKlas + 1];
  for (int32_t g = 0; g < wKlasach; ++g) kolumna[4 * std::size_t(g)] = odleglosci[g];
  lisciePaczki_[wPaczce_++] = nizsze;
  if (wPaczce_ == 4) OcenPaczke();
}

void TBlokiMasek::DokladneOdleglosci(uint32_t nizsze, int32_t s) {
  double* d = lisc_.data();
  std::fill(lisc_.begin(), lisc_.end(), 0.0);
  for (const int32_t a : atrybutyPrefiksu_) DodajAtrybut(a, s, d, d);
  for (int32_t j = 0; j < bityBiezacego_; ++j)
    if (nizsze >> j & 1) DodajAtrybut(bityPrefiksu_ + j, s, d, d);
  for (const int32_t a : atrybutyWysokie_) DodajAtrybut(a, s, d, d);
}

void TBlokiMasek::OcenPaczke() {
  const int32_t klasy = u_.liczbaKlas;
  double* const najmniejsze = najmniejszePaczki_.data();
  double* const wypelnienie = wypelnieniePaczki_.data();
  for (int32_t c = 1; c <= klasy; ++c)
    NajmniejszeCzterech(paczka_.data() + 4 * std::size_t(klasy_.poczatekKlasy[c]), klasy_.RozmiarKlasy(c), k_,
                        najmniejsze + 4 * c, wypelnienie + 4 * c);
  int32_t klasa[4];
  PewneKlasyCzterech(klasy, klasy_.poczatekKlasy.data(), k_, przyblizone_, u_.liczbaAtrybutow, najmniejsze, wypelnienie,
                     dolne_.data(), klasa);
  for (int32_t j = 0; j < wPaczce_; ++j) {
    const uint32_t lisc = lisciePaczki_[j];
    if (lisc == Pominiety) continue;
    if (klasa[j] != 0) {
      Zalicz(lisc, klasa[j]);
      continue;
    }
    // Too close to call, or a sum that could overflow: the plain lists of this leaf, on the measure's
    // own distances.
    const double* odleglosci = lisc_.data();
    if (przyblizone_) {
      DokladneOdleglosci(lisc, s_);
      if (czesci_) {
        czesci_->Pomin(czesc_, odleglosci, u_.liczbaTreningowych, bezCzesci_.data());
        odleglosci = bezCzesci_.data();
      }
    } else {
      const int32_t wKlasach = klasy_.poczatekKlasy[klasy + 1];
      for (int32_t g = 0; g < wKlasach; ++g) lisc_[g] = paczka_[4 * std::size_t(g) + j];
    }
    Zalicz(lisc, przewidywanie_.KlasaZOdleglosci(odleglosci));
  }
  wPaczce_ = 0;
}

void TBlokiMasek::Zalicz(uint32_t nizsze, int32_t klasa) {
  // Class 0 stands for no valid result and fails the mask for the whole block.
  if (klasa == 0)
    wyniki_.bledne[nizsze - pominiete_] = 1;
  else
    wyniki_.trafienia[nizsze - pominiete_] += Trafiona(klasa, poprawna_, u_.liczbaKlas);
}
