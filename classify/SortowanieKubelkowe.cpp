#include "SortowanieKubelkowe.h"

#include <algorithm>

#include "SiecSortujaca.h"

namespace {

// About this many values to a bucket: mostly the network of 16 or 32 values, or ranks.
constexpr int32_t WartosciKubelka = 12;

}  // namespace

bool TSortowanieKubelkowe::Rozloz(const double* wartosci, int32_t liczba, int32_t ile, TPoziom& p) {
  // Four of each side by side, so that no step waits on the one before (the order does not matter).
  double najmniejsze[4] = {wartosci[0], wartosci[0], wartosci[0], wartosci[0]};
  double najwieksze[4] = {wartosci[0], wartosci[0], wartosci[0], wartosci[0]};
  int32_t t = 0;
  for (; t + 4 <= liczba; t += 4)
    for (int32_t j = 0; j < 4; ++j) {
      najmniejsze[j] = wartosci[t + j] < najmniejsze[j] ? wartosci[t + j] : najmniejsze[j];
      najwieksze[j] = wartosci[t + j] > najwieksze[j] ? wartosci[t + j] : najwieksze[j];
    }
  for (; t < liczba; ++t) {
    najmniejsze[0] = wartosci[t] < najmniejsze[0] ? wartosci[t] : najmniejsze[0];
    najwieksze[0] = wartosci[t] > najwieksze[0] ? wartosci[t] : najwieksze[0];
  }
  const double najmniejsza = std::min({najmniejsze[0], najmniejsze[1], najmniejsze[2], najmniejsze[3]});
  const double najwieksza = std::max({najwieksze[0], najwieksze[1], najwieksze[2], najwieksze[3]});
  // Rounding keeps (x - least) * scale non-decreasing in x, which is all the order needs. A spread
  // past the double range (values of both signs) gives no scale either.
  const int32_t kubelki = std::max(2, liczba / WartosciKubelka);
  const double skala = kubelki / (najwieksza - najmniejsza);
  if (!(skala > 0 && skala <= 0x1p900)) return false;
  p.koniec.assign(static_cast<std::size_t>(kubelki), 0);
  p.kubelek.resize(static_cast<std::size_t>(liczba));
  int32_t* koniec = p.koniec.data();
  int32_t* kubelek = p.kubelek.data();
  for (int32_t i = 0; i < liczba; ++i)
    kubelek[i] = std::min(static_cast<int32_t>((wartosci[i] - najmniejsza) * skala), kubelki - 1);
  for (int32_t i = 0; i < liczba; ++i) ++koniec[kubelek[i]];
  // Where each bucket begins, up to the one the ile-th smallest falls in.
  int32_t przed = 0, ostatni = 0;
  for (;; ++ostatni) {
    const int32_t w = koniec[ostatni];
    koniec[ostatni] = przed;
    przed += w;
    if (przed >= ile) break;
  }
  p.kopia.resize(static_cast<std::size_t>(przed));
  double* kopia = p.kopia.data();
  if (przed == liczba) {
    for (int32_t i = 0; i < liczba; ++i) kopia[koniec[kubelek[i]]++] = wartosci[i];
  } else {
    for (int32_t i = 0; i < liczba; ++i)
      if (const int32_t k = kubelek[i]; k <= ostatni) kopia[koniec[k]++] = wartosci[i];
  }
  p.ostatni = ostatni;
  return true;
}

void TSortowanieKubelkowe::Posortuj(const double* wartosci, int32_t liczba, int32_t ile, double* posortowane,
                                    std::size_t poziom) {
  ile = std::min(ile, liczba);
  if (ile <= 0) return;
  if (liczba <= NajwiecejWSieci) return PosortujSiecia(wartosci, liczba, ile, posortowane);
  if (poziom == Poziomy || !Rozloz(wartosci, liczba, ile, poziomy_[poziom])) {
    std::vector<double>& kopia = poziomy_[Poziomy].kopia;
    kopia.assign(wartosci, wartosci + liczba);
    std::nth_element(kopia.begin(), kopia.begin() + (ile - 1), kopia.end());
    std::sort(kopia.begin(), kopia.begin() + ile);
    std::copy_n(kopia.begin(), ile, posortowane);
    return;
  }
  const TPoziom& p = poziomy_[poziom];
  const int32_t* koniec = p.koniec.data();
  for (int32_t k = 0, poczatek = 0; k <= p.ostatni; poczatek = koniec[k++])
    Posortuj(p.kopia.data() + poczatek, koniec[k] - poczatek, ile - poczatek, posortowane + poczatek, poziom + 1);
}

void TSortowanieKubelkowe::Najmniejsze(const double* wartosci, int32_t liczba, int32_t ile, double* posortowane) {
  Posortuj(wartosci, liczba, ile, posortowane, 0);
}
