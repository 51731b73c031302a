#include "SortowanieKubelkowe.h"

#include <algorithm>

namespace {

// Buckets of at most this many values are left to the insertion sort.
constexpr int32_t Wstawiane = 32;
// Twice as many buckets as values: fewer values share one, for a fifth less time at 500 and 770 values.
constexpr int32_t KubelkiNaWartosc = 2;

void Wstawiaj(double* a, int32_t liczba) {
  for (int32_t i = 1; i < liczba; ++i) {
    const double x = a[i];
    int32_t j = i;
    for (; j > 0 && a[j - 1] > x; --j) a[j] = a[j - 1];
    a[j] = x;
  }
}

}  // namespace

int32_t TSortowanieKubelkowe::Rozloz(const double* wartosci, int32_t liczba, int32_t ile, TPoziom& p) {
  double najmniejsza = wartosci[0], najwieksza = wartosci[0];
  for (int32_t i = 1; i < liczba; ++i) {
    najmniejsza = wartosci[i] < najmniejsza ? wartosci[i] : najmniejsza;
    najwieksza = wartosci[i] > najwieksza ? wartosci[i] : najwieksza;
  }
  // Rounding keeps (x - least) * scale non-decreasing in x, which is all the order needs. A spread
  // past the double range (values of both signs) gives no scale either.
  const int32_t kubelki = KubelkiNaWartosc * liczba;
  const double skala = kubelki / (najwieksza - najmniejsza);
  if (!(skala > 0 && skala <= 0x1p900)) return -1;
  p.koniec.assign(static_cast<std::size_t>(kubelki), 0);
  p.kubelek.resize(static_cast<std::size_t>(liczba));
  int32_t* koniec = p.koniec.data();
  int32_t* kubelek = p.kubelek.data();
  for (int32_t i = 0; i < liczba; ++i) {
    const int32_t k = std::min(static_cast<int32_t>((wartosci[i] - najmniejsza) * skala), kubelki - 1);
    kubelek[i] = k;
    ++koniec[k];
  }
  // Where each bucket begins, up to the one the ile-th smallest falls in.
  int32_t przed = 0, najwiekszy = 0, ostatni = 0;
  for (;; ++ostatni) {
    const int32_t w = koniec[ostatni];
    najwiekszy = std::max(najwiekszy, w);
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
  p.najwiekszy = najwiekszy;
  return przed;
}

void TSortowanieKubelkowe::Uporzadkuj(TPoziom& p, int32_t liczba, std::size_t poziom) {
  double* a = p.kopia.data();
  if (p.najwiekszy > Wstawiane) {
    const int32_t* koniec = p.koniec.data();
    for (int32_t k = 0, poczatek = 0; k <= p.ostatni; poczatek = koniec[k++])
      if (koniec[k] - poczatek > Wstawiane) Posortuj(a + poczatek, koniec[k] - poczatek, poziom + 1);
  }
  // Each value is at most a bucket's length from its place (the large buckets are in order already).
  Wstawiaj(a, liczba);
}

void TSortowanieKubelkowe::Posortuj(double* a, int32_t liczba, std::size_t poziom) {
  if (liczba <= Wstawiane) return Wstawiaj(a, liczba);
  if (poziom == Poziomy) return std::sort(a, a + liczba);
  TPoziom& p = poziomy_[poziom];
  if (Rozloz(a, liczba, liczba, p) < 0) return std::sort(a, a + liczba);
  Uporzadkuj(p, liczba, poziom);
  std::copy(p.kopia.begin(), p.kopia.end(), a);
}

void TSortowanieKubelkowe::Najmniejsze(const double* wartosci, int32_t liczba, int32_t ile, double* posortowane) {
  ile = std::min(ile, liczba);
  if (ile <= 0) return;
  TPoziom& p = poziomy_[0];
  const int32_t wybrane = Rozloz(wartosci, liczba, ile, p);
  if (wybrane >= 0) {
    Uporzadkuj(p, wybrane, 0);
  } else {
    p.kopia.assign(wartosci, wartosci + liczba);
    std::sort(p.kopia.begin(), p.kopia.end());
  }
  std::copy_n(p.kopia.begin(), ile, posortowane);
}
