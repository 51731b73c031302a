/*
 * Cuts a search into numbered chunks, checks the results that come back and replays them in each
 * worker's order. TPodzialKombinacji turns a chunk number into a worker and a range of
 * combinations; Niezgodnosc measures a result against that cut, and TScalaniePorcji uses it to
 * give each accuracy its combination and K again. The merger holds the cut by reference, so the
 * cut must outlive it.
 */
#include "PorcjeKombinacji.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "MaskiKombinacji.h"

// The count of chunks is rounded up and needs naWatek_ set before it, which the order of the
// fields ensures. With 10 attributes, Bity 2 and Wielkosc 100, a worker has 256 combinations in 3
// chunks.
TPodzialKombinacji::TPodzialKombinacji(const TZadanieKombinacji& zadanie, int32_t liczbaAtrybutow, int32_t najmniejsza)
    : zadanie_(zadanie),
      liczbaAtrybutow_(liczbaAtrybutow),
      liczbaK_(OcenMaski(zadanie.WszystkieK, najmniejsza)),
      naWatek_(int64_t{1} << (liczbaAtrybutow - zadanie.Bity)),
      porcjiNaWatek_((naWatek_ + zadanie.Wielkosc - 1) / zadanie.Wielkosc) {}

// The low Bity bits give the worker, the rest the chunk within it. In a cut with Bity 2, Wielkosc
// 100 and 256 combinations a worker, index 9 is chunk 2 of worker 1: combinations 200 to 255, cut
// short by naWatek_.
TPorcja TPodzialKombinacji::Porcja(int64_t indeks) const {
  const int64_t j = indeks >> zadanie_.Bity;
  const int64_t od = j * zadanie_.Wielkosc;
  return {static_cast<int32_t>(indeks & (LiczbaWatkow() - 1)), od, std::min(od + zadanie_.Wielkosc, naWatek_) - 1};
}

int64_t TPodzialKombinacji::Kombinacji(int64_t indeks) const {
  const TPorcja p = Porcja(indeks);
  return p.Do - p.Od + 1;
}

bool TWynikPorcji::Rozstrzygniety(const TPodzialKombinacji& podzial) const {
  return BladOceny || static_cast<int64_t>(Dokladnosci.size()) == podzial.Kombinacji(Indeks) * podzial.LiczbaK();
}

std::string Niezgodnosc(const TWynikPorcji& wynik, const TPodzialKombinacji& podzial, int32_t liczbaTestowych,
                        bool rozstrzygniety) {
  if (wynik.Indeks < 0 || wynik.Indeks >= podzial.LiczbaPorcji())
    return "chunk " + std::to_string(wynik.Indeks) + " of a search of " + std::to_string(podzial.LiczbaPorcji()) +
           " chunks";
  const int64_t ocen = podzial.Kombinacji(wynik.Indeks) * podzial.LiczbaK();
  const auto ile = static_cast<int64_t>(wynik.Dokladnosci.size());
  // Too many accuracies never fit; too few are refused only where a decided result is asked for
  // and no failure explains the gap.
  if (ile > ocen || (rozstrzygniety && !wynik.BladOceny && ile != ocen))
    return std::to_string(ile) + " accuracies for chunk " + std::to_string(wynik.Indeks) + " of " +
           std::to_string(ocen) + " evaluations";
  for (std::size_t e = 0; e < wynik.Dokladnosci.size(); ++e) {
    // The classifier's share: hits / test objects, or 0 without test objects.
    const double d = wynik.Dokladnosci[e];
    // The share must come back exactly from its rounded count of hits. With 200 objects 0.335
    // gives 67 and passes, while 0.3333 also rounds to 67 but 67 / 200 differs from it. A NaN
    // fails the range test.
    const bool udzial =
        d >= 0 && d <= 1 && (liczbaTestowych > 0 ? std::round(d * liczbaTestowych) / liczbaTestowych == d : d == 0);
    if (!udzial) {
      char tekst[32];
      const auto koniec = std::to_chars(tekst, tekst + sizeof tekst, d).ptr;
      return "accuracy " + std::string(tekst, koniec) + " (evaluation " + std::to_string(e) + " of chunk " +
             std::to_string(wynik.Indeks) + ") is no share of the " + std::to_string(liczbaTestowych) + " test objects";
    }
  }
  return "";
}

int64_t DomyslnaWielkoscPorcji(const TMagazynDanych& dane, bool wszystkieK, int32_t bity, int32_t procesy,
                               bool walidacja) {
  constexpr int64_t OdleglosciPorcji = int64_t{1} << 33;
  // Each chunk's start costs its worker about half a second (measured at full size), which this keeps
  // near 5 %.
  constexpr int64_t NajmniejOdleglosci = int64_t{1} << 31;
  constexpr int64_t PorcjiNaProces = 8;
  // Every K of a mask costs about a fortieth of the mask's distances more (measured with 500 Ks).
  // In doubles: a store sized to its data may hold 2^31 objects on either side, whose product with the
  // Ks leaves 64 bits; every product of the window's store is exact there.
  const int32_t testowe = walidacja ? dane.LiczbaObiektow : dane.LiczbaTestowych;
  // The K factor divides in whole numbers: Najmniejsza 500 gives 1 + 12 = 13, and below 40 it
  // stays 1.
  const double naMaske = std::max(double(testowe) * double(dane.LiczbaObiektow), 1.0) *
                         double(wszystkieK ? 1 + std::max(dane.Najmniejsza, 1) / 40 : 1);
  const int64_t naWatek = int64_t{1} << std::max(dane.LiczbaAtrybutow - bity, 0);
  // Doubles up to the upper bound on distances, then halves while the processes would get too few
  // chunks. At 2^20 distances a mask, the size reaches at most 2^13 masks and is never halved
  // below 2^11.
  int64_t wielkosc = 1;
  while (wielkosc < naWatek && naMaske * double(wielkosc) * 2 <= double(OdleglosciPorcji)) wielkosc *= 2;
  const auto porcji = [&](int64_t w) { return ((naWatek + w - 1) / w) << std::max(bity, 0); };
  while (wielkosc > 1 && porcji(wielkosc) < PorcjiNaProces * procesy &&
         naMaske * double(wielkosc / 2) >= double(NajmniejOdleglosci))
    wielkosc /= 2;
  return wielkosc;
}

TScalaniePorcji::TScalaniePorcji(const TPodzialKombinacji& podzial, TZastosuj zastosuj)
    : podzial_(podzial), zastosuj_(std::move(zastosuj)), watki_(podzial.LiczbaWatkow()) {}

bool TScalaniePorcji::Potrzebna(int64_t indeks) const { return !watki_[podzial_.Porcja(indeks).Numer].blad; }

void TScalaniePorcji::Dodaj(TWynikPorcji wynik) {
  TWatek& watek = watki_[podzial_.Porcja(wynik.Indeks).Numer];
  if (watek.blad) return;
  const int64_t j = wynik.Indeks >> podzial_.Zadanie().Bity;
  // Chunk 1 arriving before chunk 0 waits here; when chunk 0 comes, the loop applies both.
  watek.czekajace.emplace(j, std::move(wynik));
  // The chunks that now follow the applied ones without a gap.
  for (auto it = watek.czekajace.begin(); !watek.blad && it != watek.czekajace.end() && it->first == watek.nastepna;
       it = watek.czekajace.erase(it), ++watek.nastepna)
    ZastosujPorcje(watek, it->second);
  if (watek.blad) watek.czekajace.clear();
}

void TScalaniePorcji::Domknij() {
  for (TWatek& watek : watki_) {
    // The map's order keeps each worker's chunks ascending. A failure met on the way still shuts
    // out the later ones. As nastepna is not moved past the gaps, this belongs after the last
    // Dodaj.
    for (const auto& [j, wynik] : watek.czekajace)
      if (!watek.blad) ZastosujPorcje(watek, wynik);
    watek.czekajace.clear();
  }
}

void TScalaniePorcji::ZastosujPorcje(TWatek& watek, const TWynikPorcji& wynik) {
  const TPorcja porcja = podzial_.Porcja(wynik.Indeks);
  const int32_t liczbaK = podzial_.LiczbaK();
  // Undoes the flat order of the accuracies: with 3 Ks from 1 and Od 200, e = 7 is combination 202
  // with K 2.
  for (std::size_t e = 0; e < wynik.Dokladnosci.size(); ++e)
    zastosuj_(porcja.Numer, porcja.Od + static_cast<int64_t>(e) / liczbaK,
              podzial_.PierwszeK() + static_cast<int32_t>(e % liczbaK), wynik.Dokladnosci[e]);
  // Set after the loop, so that the evaluations done before the failure still count.
  watek.blad = wynik.BladOceny;
}

int32_t TScalaniePorcji::PrzerwaneBledemOceny() const {
  return static_cast<int32_t>(std::count_if(watki_.begin(), watki_.end(), [](const TWatek& w) { return w.blad; }));
}
