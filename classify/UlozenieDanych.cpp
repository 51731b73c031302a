/*
 * Groups the training objects by class, decides whether their chosen values are copied into blocks
 * or read in the store, and computes the two measures' distances over either form. UlozDane builds
 * the layout once; Odleglosci and OdleglosciWybranych then only read it, each picking a kernel by
 * measure and by wMiejscu. Both kernels end in the same summing loop, so the choice of source
 * changes the speed and not the arithmetic. The one mutable state shared between layouts is the
 * pair of atomic pool counters, which reservations raise and their holders lower.
 */
#include "UlozenieDanych.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "Klasyfikator.h"
#include "Odleglosci.h"
#include "ZrodlaWartosci.h"

namespace {
std::atomic<std::size_t> pojemnoscPuli{PulaKopii};
// Bytes held by all live reservations together; it may exceed the capacity after UstawPuleKopii
// has lowered that, and new requests are then refused.
std::atomic<std::size_t> zajetePuli{0};
}  // namespace

std::size_t WielkoscPuliKopii() { return pojemnoscPuli.load(); }
std::size_t UstawPuleKopii(std::size_t bajty) { return pojemnoscPuli.exchange(bajty); }

TRezerwacjaPuli TRezerwacjaPuli::Zarezerwuj(std::size_t bajty) {
  std::size_t zajete = zajetePuli.load();
  do {
    // Testing bajty against the capacity first keeps the unsigned subtraction from wrapping. With
    // 100 bytes in the pool and 60 taken, a request for 50 is refused (60 > 50) and one for 40
    // fits exactly. When another thread changes the counter in between, the exchange fails,
    // reloads zajete and the test runs again.
    if (bajty > pojemnoscPuli.load() || zajete > pojemnoscPuli.load() - bajty) return {};
  } while (!zajetePuli.compare_exchange_weak(zajete, zajete + bajty));
  return TRezerwacjaPuli(bajty);
}

TRezerwacjaPuli& TRezerwacjaPuli::operator=(TRezerwacjaPuli&& inna) noexcept {
  if (this != &inna) {
    // The bytes held so far go back before the others are taken over; those are already counted,
    // so the counter is not raised for them. The emptied source later gives back 0.
    zajetePuli -= bajty_;
    bajty_ = std::exchange(inna.bajty_, 0);
  }
  return *this;
}

TRezerwacjaPuli::~TRezerwacjaPuli() { zajetePuli -= bajty_; }

std::optional<TMiara> RozpoznajMiare(TFunkcjaOdleglosci odleglosc) {
  // Recognised by the function's address, so another function with the same arithmetic still
  // counts as an unknown measure.
  if (odleglosc == OdlegloscKartezjanska) return TMiara::Kartezjanska;
  if (odleglosc == OdlegloscMiejska) return TMiara::Miejska;
  return std::nullopt;
}

std::vector<int32_t> AtrybutyMaski(const MaskaAtrybutow& maska, int32_t liczbaAtrybutow) {
  std::vector<int32_t> atrybuty;
  // Character i of the string stands for store index i: mask 0110 over four attributes gives 1 and
  // 2.
  for (int32_t i = 0; i < liczbaAtrybutow && static_cast<std::size_t>(i) < maska.size(); ++i)
    if (maska[i] == '1') atrybuty.push_back(i);
  return atrybuty;
}

TUlozenieDanych UlozDane(const TMagazynDanych& dane, const std::vector<int32_t>& atrybuty, TStronaTestowa testowe) {
  const bool zTreningowych = testowe == TStronaTestowa::Treningowe;
  TUlozenieDanych u;
  u.liczbaKlas = LiczbaKlasOceny(dane);
  u.najwiecejSasiadow = NajwiecejSasiadow(dane);
  u.liczbaAtrybutow = static_cast<int32_t>(atrybuty.size());
  u.atrybuty = atrybuty;
  u.wierszeTreningowe = &dane.Treningowe;
  u.wierszeTestowe = zTreningowych ? &dane.Treningowe : &dane.Testowe;
  const int32_t m = u.liczbaAtrybutow;

  const std::vector<int32_t> kolejnosc = KolejnoscTreningowych(dane);
  // Indices run to liczbaKlas + 2, so that the objects of no class form a range of their own at
  // liczbaKlas + 1. Two classes of 3 and 2 objects plus one of no class give 0, 3, 5, 6 from index
  // 1 on.
  u.poczatekKlasy.assign(std::size_t(u.liczbaKlas) + 3, 0);
  std::size_t wKlasach = 0;
  for (int32_t c = 1; c <= u.liczbaKlas; ++c) {
    u.poczatekKlasy[c] = static_cast<int32_t>(wKlasach);
    while (wKlasach < kolejnosc.size() && dane.KlasyTreningowe[kolejnosc[wKlasach]] == c) ++wKlasach;
  }
  u.poczatekKlasy[u.liczbaKlas + 1] = static_cast<int32_t>(wKlasach);
  u.poczatekKlasy[u.liczbaKlas + 2] = static_cast<int32_t>(kolejnosc.size());
  u.liczbaTreningowych = static_cast<int32_t>(kolejnosc.size());
  u.numeryTreningowych = kolejnosc;
  // Rounded up: 33 objects take 3 blocks, the last holding one object and 15 padding rows.
  u.liczbaBlokow = (u.liczbaTreningowych + WierszeBloku - 1) / WierszeBloku;

  const std::size_t wartosci = std::size_t(u.liczbaBlokow) * std::size_t(m) * WierszeBloku;
  // The size counts the padding rows too. A layout without values reserves nothing, so wMiejscu
  // also asks for wartosci > 0 and does not take that for a refusal.
  u.rezerwacja = TRezerwacjaPuli::Zarezerwuj(wartosci * sizeof(double));
  u.wMiejscu = wartosci > 0 && !u.rezerwacja.Jest();
  if (u.wMiejscu) {
    u.pozycjeTreningowych.resize(kolejnosc.size());
    for (std::size_t g = 0; g < kolejnosc.size(); ++g)
      u.pozycjeTreningowych[std::size_t(kolejnosc[g] - 1)] = int32_t(g);
  } else {
    u.treningowe.resize(wartosci);
    // WierszTreningowy repeats the last object past the end, which fills the padding; it needs the
    // row pointer, the numbers and the count set above.
    for (int32_t g = 0; g < u.liczbaBlokow * WierszeBloku; ++g) {
      const double* wiersz = u.WierszTreningowy(g);
      double* blok = u.treningowe.data() + std::size_t(g / WierszeBloku) * m * WierszeBloku;
      // With 3 attributes, object 18 lies in block 1, which begins at 48, and its attribute 2 goes
      // to 48 + 32 + 2 = 82.
      for (int32_t a = 0; a < m; ++a) blok[a * WierszeBloku + g % WierszeBloku] = wiersz[atrybuty[a]];
    }
  }

  u.liczbaTestowych = std::max(zTreningowych ? dane.LiczbaObiektow : dane.LiczbaTestowych, 0);
  const std::vector<int32_t>& klasyTestowe = zTreningowych ? dane.KlasyTreningowe : dane.KlasyTestowe;
  u.klasyTestowe.resize(u.liczbaTestowych);
  // The store's classes are numbered from 1, the layout's from 0.
  for (int32_t s = 0; s < u.liczbaTestowych; ++s) u.klasyTestowe[s] = klasyTestowe[s + 1];
  return u;
}

std::vector<int32_t> KolejnoscTreningowych(const TMagazynDanych& dane) {
  // By counting: class c's objects in storage order, those of no class (at liczbaKlas + 1) last.
  const int32_t liczbaKlas = LiczbaKlasOceny(dane);
  const auto grupa = [&](int32_t j) {
    const int32_t c = dane.KlasyTreningowe[j];
    return c < 1 || c > liczbaKlas ? liczbaKlas + 1 : c;
  };
  std::vector<int32_t> miejsce(std::size_t(liczbaKlas) + 2, 0);
  for (int32_t j = 1; j <= dane.LiczbaObiektow; ++j) ++miejsce[grupa(j)];
  int32_t przed = 0;
  // Each count becomes its group's first position. Labels 2, 1, 2, 7 with two classes count 0, 1,
  // 2, 1 and turn into 0, 0, 1, 3; the loop below then yields the order 2, 1, 3, 4. Going through
  // j upwards is what keeps storage order within a class.
  for (int32_t& m : miejsce) przed += std::exchange(m, przed);
  std::vector<int32_t> kolejnosc(std::max(dane.LiczbaObiektow, 0));
  for (int32_t j = 1; j <= dane.LiczbaObiektow; ++j) kolejnosc[miejsce[grupa(j)]++] = j;
  return kolejnosc;
}

namespace {

// The measure's distances of test row a to WierszeBloku training rows, row r's attribute i at
// wiersz(r)[i * WierszeBloku]: sixteen independent sums keep the extended-precision adder busy.
template <class TCzlon, class TWiersz>
__attribute__((always_inline)) inline void OdleglosciWierszy(const double* a, int32_t m, TWiersz wiersz,
                                                             double* wynik) {
  double suma[WierszeBloku] = {};
  for (int32_t i = 0; i < m; ++i) {
    const long double x = a[i];
    // Rounding to double after each attribute is part of the result: sums kept in extended
    // precision could differ in their last bits from the plain measure's.
    for (int32_t r = 0; r < WierszeBloku; ++r)
      suma[r] = static_cast<double>(suma[r] + TCzlon::Czlon(x - wiersz(r)[i * WierszeBloku]));
  }
  for (int32_t r = 0; r < WierszeBloku; ++r) wynik[r] = suma[r];
}

template <class TCzlon, class TZrodlo>
bool OdleglosciMiary(const TUlozenieDanych& u, int32_t s, double* wynik) {
  const int32_t m = u.liczbaAtrybutow;
  const std::size_t krok = std::size_t(u.liczbaBlokow) * WierszeBloku;
  TZrodlo zrodlo(u);
  TWartosciTestowe testowe(u);
  const double* a = testowe.Wiersz(s);
  for (int32_t b = 0; b < u.liczbaBlokow; ++b) {
    const double* wiersze = zrodlo.Blok(b);
    OdleglosciWierszy<TCzlon>(
        a, m, [wiersze](int32_t r) { return wiersze + r; }, zrodlo.Cel(b, wynik, 1));
    zrodlo.Oddaj(b, 1, wynik, krok);
  }
  zrodlo.Dopelnij(1, wynik, krok);
  // A sum that once left the double range stays out of it (the terms are never negative), so its end
  // tells whether the measure raised on the way.
  return WszystkieSkonczone(wynik, u.liczbaTreningowych);
}

template <class TCzlon, class TZrodlo>
void OdleglosciWybranychMiary(const TUlozenieDanych& u, int32_t s, const int32_t* numery, int32_t liczba,
                              double* wynik) {
  const int32_t m = u.liczbaAtrybutow;
  TZrodlo zrodlo(u);
  TWartosciTestowe testowe(u);
  const double* a = testowe.Wiersz(s);
  for (int32_t od = 0; od < liczba; od += WierszeBloku) {
    // Short of sixteen, the last row stands in for the missing ones.
    int32_t g[WierszeBloku];
    for (int32_t r = 0; r < WierszeBloku; ++r) g[r] = numery[std::min(od + r, liczba - 1)];
    const double* const* wiersze = zrodlo.Wiersze(g);
    double sumy[WierszeBloku];
    OdleglosciWierszy<TCzlon>(
        a, m, [wiersze](int32_t r) { return wiersze[r]; }, sumy);
    // Only the listed objects' sums are copied out: of 20, the second round writes 4, so wynik
    // needs room for liczba values and no more.
    std::copy(sumy, sumy + std::min(WierszeBloku, liczba - od), wynik + od);
  }
}

template <class TCzlon>
bool OdleglosciZeZrodla(const TUlozenieDanych& u, int32_t s, double* wynik) {
  // Chosen once per call, outside the loops, so that the source and the term are fixed at compile
  // time inside them.
  return u.wMiejscu ? OdleglosciMiary<TCzlon, TZrodloWMiejscu>(u, s, wynik)
                    : OdleglosciMiary<TCzlon, TZrodloKopii>(u, s, wynik);
}

template <class TCzlon>
void OdleglosciWybranychZeZrodla(const TUlozenieDanych& u, int32_t s, const int32_t* numery, int32_t liczba,
                                 double* wynik) {
  if (u.wMiejscu)
    OdleglosciWybranychMiary<TCzlon, TZrodloWMiejscu>(u, s, numery, liczba, wynik);
  else
    OdleglosciWybranychMiary<TCzlon, TZrodloKopii>(u, s, numery, liczba, wynik);
}

}  // namespace

bool Odleglosci(TMiara miara, const TUlozenieDanych& u, int32_t s, double* wynik) {
  return miara == TMiara::Kartezjanska ? OdleglosciZeZrodla<TKwadrat>(u, s, wynik)
                                       : OdleglosciZeZrodla<TModul>(u, s, wynik);
}

void OdleglosciWybranych(TMiara miara, const TUlozenieDanych& u, int32_t s, const int32_t* numery, int32_t liczba,
                         double* wynik) {
  if (miara == TMiara::Kartezjanska)
    OdleglosciWybranychZeZrodla<TKwadrat>(u, s, numery, liczba, wynik);
  else
    OdleglosciWybranychZeZrodla<TModul>(u, s, numery, liczba, wynik);
}

TUlozenieDanych TylkoKlasy(const TUlozenieDanych& u) {
  // The row pointers stay null and the object numbers empty, so the result must not be asked for
  // rows or values.
  TUlozenieDanych klasy;
  klasy.liczbaKlas = u.liczbaKlas;
  klasy.najwiecejSasiadow = u.najwiecejSasiadow;
  klasy.poczatekKlasy = u.poczatekKlasy;
  klasy.liczbaTreningowych = u.liczbaTreningowych;
  return klasy;
}
