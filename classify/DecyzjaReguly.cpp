#include "DecyzjaReguly.h"

#include <algorithm>

#include "BladWykonania.h"

namespace {

// The class with the most votes (or weight), the lower class number among equals; class 1 with no
// classes. glosy is read at 1..liczbaKlas.
template <typename T>
int32_t Najwiecej(int32_t liczbaKlas, const T* glosy) {
  int32_t zwyciezca = 1;
  for (int32_t c = 2; c <= liczbaKlas; ++c)
    if (glosy[c] > glosy[zwyciezca]) zwyciezca = c;
  return zwyciezca;
}

// After one more vote (or weight) for class c, the class of the most: only c has changed, so it wins
// exactly when it now beats the winner so far, or ties it with a lower number.
template <typename T>
int32_t PoGlosie(int32_t zwyciezca, int32_t c, const T* glosy) {
  return glosy[c] > glosy[zwyciezca] || (glosy[c] == glosy[zwyciezca] && c < zwyciezca) ? c : zwyciezca;
}

}  // namespace

TDecyzjaReguly::TDecyzjaReguly(const TMagazynDanych& dane, const TUlozenieDanych& u, TFunkcjaOdleglosci odleglosc,
                               const MaskaAtrybutow& maska, TRegula regula)
    : dane_(dane),
      u_(u),
      odleglosc_(odleglosc),
      maska_(maska),
      miara_(RozpoznajMiare(odleglosc)),
      regula_(regula),
      atrybuty_(AtrybutyMaski(maska, dane.LiczbaAtrybutow)),
      wKlasach_(u.poczatekKlasy[u.liczbaKlas + 1]),
      odleglosci_(std::max<std::size_t>(std::size_t(u.liczbaBlokow) * WierszeBloku, 1)),
      najblizszeKlas_(std::size_t(u.liczbaKlas) + 1),
      glosy_(std::size_t(u.liczbaKlas) + 2),
      wagi_(std::size_t(u.liczbaKlas) + 2),
      sumy_(atrybuty_.size()),
      srednia_(std::size_t(std::max(dane.LiczbaAtrybutow, 1))) {
  klasyPozycji_.resize(static_cast<std::size_t>(wKlasach_));
  for (int32_t c = 1; c <= u.liczbaKlas; ++c)
    std::fill(klasyPozycji_.begin() + u.poczatekKlasy[c], klasyPozycji_.begin() + u.poczatekKlasy[c + 1], c);
}

bool TDecyzjaReguly::Zmierz(int32_t s, int32_t k) {
  s_ = s;
  if (miara_) {
    if (!Odleglosci(*miara_, u_, s, odleglosci_.data())) return false;
  } else {
    try {
      for (int32_t g = 0; g < u_.liczbaTreningowych; ++g)
        odleglosci_[g] = odleglosc_(dane_.LiczbaAtrybutow, dane_.Testowe[s + 1].data(),
                                    dane_.Treningowe[u_.numeryTreningowych[g]].data(), maska_);
    } catch (const BladWykonania&) {
      return false;
    }
  }
  const int32_t* numery = u_.numeryTreningowych.data();
  if (regula_ == TRegula::Srednia) {
    for (int32_t c = 1; c <= u_.liczbaKlas; ++c) {
      const int32_t poczatek = u_.poczatekKlasy[c];
      NajblizszeWKolejnosci(odleglosci_.data() + poczatek, numery + poczatek, u_.RozmiarKlasy(c), k, pary_,
                            najblizszeKlas_[c]);
    }
  } else {
    NajblizszeWKolejnosci(odleglosci_.data(), numery, wKlasach_, k, pary_, najblizsze_);
  }
  return true;
}

TWyborReguly TDecyzjaReguly::Klasa(int32_t K) {
  switch (regula_) {
    case TRegula::Glosowanie:
      return Glosuj(std::clamp(K, 0, static_cast<int32_t>(najblizsze_.size())));
    case TRegula::Wazone:
      return Waz(K);
    case TRegula::Srednia:
      return Srednia(K);
    case TRegula::Suma:
      break;
  }
  return {};
}

TWyborReguly TDecyzjaReguly::Glosuj(int32_t n) {
  std::fill(glosy_.begin(), glosy_.end(), 0);
  for (int32_t i = 0; i < n; ++i) ++glosy_[KlasaPozycji(najblizsze_[i])];
  const int32_t klasa = Najwiecej(u_.liczbaKlas, glosy_.data());
  return {klasa, static_cast<double>(glosy_[klasa])};
}

TWyborReguly TDecyzjaReguly::Waz(int32_t K) {
  const int32_t n = std::clamp(K, 0, static_cast<int32_t>(najblizsze_.size()));
  // The nearest come first, so the neighbours at distance 0 are the first ones: they decide alone.
  int32_t zera = 0;
  while (zera < n && odleglosci_[najblizsze_[zera]] == 0) ++zera;
  if (zera > 0) return Glosuj(zera);
  std::fill(wagi_.begin(), wagi_.end(), 0.0L);
  for (int32_t i = 0; i < n; ++i) wagi_[KlasaPozycji(najblizsze_[i])] += 1.0L / odleglosci_[najblizsze_[i]];
  const int32_t klasa = Najwiecej(u_.liczbaKlas, wagi_.data());
  return {klasa, static_cast<double>(wagi_[klasa])};
}

std::optional<double> TDecyzjaReguly::OdlegloscSredniej(int32_t n, const std::vector<long double>& sumy) {
  for (std::size_t a = 0; a < atrybuty_.size(); ++a) srednia_[atrybuty_[a]] = static_cast<double>(sumy[a] / n);
  try {
    return odleglosc_(dane_.LiczbaAtrybutow, dane_.Testowe[s_ + 1].data(), srednia_.data(), maska_);
  } catch (const BladWykonania&) {
    return std::nullopt;
  }
}

TWyborReguly TDecyzjaReguly::Srednia(int32_t K) {
  // A class without training objects has no mean and takes no part; with none at all, class 1.
  TWyborReguly wybor{1, 0};
  bool jest = false;
  for (int32_t c = 1; c <= u_.liczbaKlas; ++c) {
    const std::vector<int32_t>& najblizsze = najblizszeKlas_[c];
    const int32_t n = std::clamp(K, 0, static_cast<int32_t>(najblizsze.size()));
    if (n == 0) continue;
    std::fill(sumy_.begin(), sumy_.end(), 0.0L);
    for (int32_t i = 0; i < n; ++i) {
      const auto& wiersz = dane_.Treningowe[u_.numeryTreningowych[u_.poczatekKlasy[c] + najblizsze[i]]];
      for (std::size_t a = 0; a < atrybuty_.size(); ++a) sumy_[a] += wiersz[atrybuty_[a]];
    }
    const std::optional<double> d = OdlegloscSredniej(n, sumy_);
    if (!d) return {};
    if (!jest || *d < wybor.wartosc) wybor = {c, *d};
    jest = true;
  }
  return wybor;
}

void TDecyzjaReguly::KlasyWszystkichK(int32_t k, std::vector<int32_t>& klasy) {
  klasy.assign(static_cast<std::size_t>(std::max(k, 0)), 1);
  switch (regula_) {
    case TRegula::Glosowanie:
      KlasyGlosowania(k, klasy);
      break;
    case TRegula::Wazone:
      KlasyWazone(k, klasy);
      break;
    case TRegula::Srednia:
      KlasySredniej(k, klasy);
      break;
    case TRegula::Suma:
      break;
  }
}

// The votes of the first K neighbours for K = 1..k, one vote more at each K.
void TDecyzjaReguly::KlasyGlosowania(int32_t k, std::vector<int32_t>& klasy) {
  std::fill(glosy_.begin(), glosy_.end(), 0);
  int32_t zwyciezca = 1;
  const int32_t n = static_cast<int32_t>(najblizsze_.size());
  for (int32_t K = 1; K <= k; ++K) {
    if (K <= n) {
      const int32_t c = KlasaPozycji(najblizsze_[K - 1]);
      ++glosy_[c];
      zwyciezca = PoGlosie(zwyciezca, c, glosy_.data());
    }
    klasy[K - 1] = zwyciezca;
  }
}

void TDecyzjaReguly::KlasyWazone(int32_t k, std::vector<int32_t>& klasy) {
  const int32_t n = std::min(k, static_cast<int32_t>(najblizsze_.size()));
  int32_t zera = 0;
  while (zera < n && odleglosci_[najblizsze_[zera]] == 0) ++zera;
  if (zera > 0) {
    // Up to K = zera every neighbour is at 0 and votes; beyond it the same zera decide.
    KlasyGlosowania(zera, klasy);
    std::fill(klasy.begin() + zera, klasy.end(), klasy[zera - 1]);
    return;
  }
  std::fill(wagi_.begin(), wagi_.end(), 0.0L);
  int32_t zwyciezca = 1;
  for (int32_t K = 1; K <= k; ++K) {
    if (K <= n) {
      const int32_t c = KlasaPozycji(najblizsze_[K - 1]);
      wagi_[c] += 1.0L / odleglosci_[najblizsze_[K - 1]];
      zwyciezca = PoGlosie(zwyciezca, c, wagi_.data());
    }
    klasy[K - 1] = zwyciezca;
  }
}

void TDecyzjaReguly::KlasySredniej(int32_t k, std::vector<int32_t>& klasy) {
  // Each class's mean of K grows by one object at each K, added in the order Srednia adds them.
  std::vector<double> najmniejsze(static_cast<std::size_t>(std::max(k, 0)));
  std::vector<char> sa(najmniejsze.size(), 0);
  for (int32_t c = 1; c <= u_.liczbaKlas; ++c) {
    const std::vector<int32_t>& najblizsze = najblizszeKlas_[c];
    const int32_t rozmiar = static_cast<int32_t>(najblizsze.size());
    if (rozmiar == 0) continue;
    std::fill(sumy_.begin(), sumy_.end(), 0.0L);
    std::optional<double> d;
    for (int32_t K = 1; K <= k; ++K) {
      if (K <= rozmiar) {
        const auto& wiersz = dane_.Treningowe[u_.numeryTreningowych[u_.poczatekKlasy[c] + najblizsze[K - 1]]];
        for (std::size_t a = 0; a < atrybuty_.size(); ++a) sumy_[a] += wiersz[atrybuty_[a]];
        d = OdlegloscSredniej(K, sumy_);
      }
      const std::size_t i = std::size_t(K - 1);
      if (klasy[i] == 0) continue;
      if (!d) {
        klasy[i] = 0;
      } else if (!sa[i] || *d < najmniejsze[i]) {
        klasy[i] = c;
        najmniejsze[i] = *d;
        sa[i] = 1;
      }
    }
  }
}
