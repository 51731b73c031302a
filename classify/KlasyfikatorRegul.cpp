/*
 * Classifies the test objects by a chosen decision rule, either for one K with optional log lines
 * or quietly for every K up to a limit. Suma is handed to the evaluators made for it. For the
 * other rules, each part of the test range builds its own TDecyzjaReguly over one shared layout of
 * the data and writes only to its own slots, so the parts need no lock. A raised measure is
 * recorded as a mark during the pass and dealt with once all parts are done.
 */
#include "KlasyfikatorRegul.h"

#include <algorithm>

#include "Arytmetyka.h"
#include "DecyzjaReguly.h"
#include "Rownolegle.h"
#include "SzybkiKlasyfikator.h"
#include "WynikiKolejno.h"

double KlasyfikujRegula(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc, TRegula regula, int32_t K,
                        const MaskaAtrybutow& maska, bool verbose, FrontEnd& okno, int32_t watki,
                        std::vector<TKlasyfikacjaObiektu>* obiekty, TUdzialTestowych* udzial,
                        const TTaktTestowych& takt) {
  if (regula == TRegula::Suma)
    return KlasyfikujSzybko(dane, odleglosc, K, maska, verbose, okno, watki, obiekty, udzial, takt);
  if (udzial) udzial->Rozpocznij({false, regula, K, maska});
  const TUlozenieDanych u = UlozDane(dane, AtrybutyMaski(maska, dane.LiczbaAtrybutow));
  // Class 0 marks the object where the measure raises; a part stops there, as nothing after it counts.
  std::vector<int32_t> klasy(static_cast<std::size_t>(u.liczbaTestowych), 0);
  // Both vectors cover the whole test set even when udzial narrows the range, because they are
  // indexed by the object's number and not by its place in the share.
  std::vector<double> wartosci(static_cast<std::size_t>(u.liczbaTestowych), 0);
  PodzielZakres(ZakresUdzialu(udzial, u.liczbaTestowych), watki, [&](int32_t i, int32_t od, int32_t doKonca) {
    TDecyzjaReguly decyzja(dane, u, odleglosc, maska, regula);
    const TPostepCzesci postep(takt, i, od, doKonca);
    for (int32_t s = od; s < doKonca; ++s) {
      postep.Przed(s);
      const TWyborReguly wybor = decyzja.Zmierz(s, K) ? decyzja.Klasa(K) : TWyborReguly{};
      klasy[s] = wybor.klasa;
      wartosci[s] = wybor.wartosc;
      // Parts run upwards, so the first 0 in object order is the first object that raised. If a
      // part covers 50..99 and object 60 raises, 61..99 stay 0 but 50..59 are complete.
      if (wybor.klasa == 0) break;
    }
  });
  if (takt) takt(1);
  // When Zbierz returns false, the call ends with 0 before any line is logged or obiekty is handed
  // on.
  if (udzial && !udzial->Zbierz(klasy, wartosci, std::max(u.liczbaKlas, 1))) return 0;

  return WynikiKolejno(
      u, verbose ? &okno : nullptr, obiekty, [&](int32_t s) { return klasy[s]; },
      [&](int32_t s) { return wartosci[s]; });
}

TDokladnosciWszystkichK DokladnosciReguly(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc, TRegula regula,
                                          const MaskaAtrybutow& maska, int32_t kMax, int32_t watki,
                                          TUdzialTestowych* udzial, const TTaktTestowych& takt) {
  const int32_t k = std::max(kMax, 0);
  if (udzial) udzial->Rozpocznij({true, regula, kMax, maska});
  const TUlozenieDanych u = UlozDane(dane, AtrybutyMaski(maska, dane.LiczbaAtrybutow));
  const TZakres zakres = ZakresUdzialu(udzial, u.liczbaTestowych);
  // k + 1 means that no K has failed yet. The count of parts must come from the same range and
  // watki as PodzielZakres gets, as czesci is indexed by part number. With kMax of 0 or less the
  // mark starts at 1 and no object is measured.
  std::vector<TTrafieniaCzesci> czesci(LiczbaCzesci(zakres.Liczba(), watki),
                                       TTrafieniaCzesci{std::vector<int32_t>(k, 0), k + 1});
  PodzielZakres(zakres, watki, [&](int32_t i, int32_t od, int32_t doKonca) {
    TTrafieniaCzesci& czesc = czesci[i];
    TDecyzjaReguly decyzja(dane, u, odleglosc, maska, regula);
    const TPostepCzesci postep(takt, i, od, doKonca);
    std::vector<int32_t> klasy;
    for (int32_t s = od; s < doKonca && czesc.pierwszeBledneK > 1; ++s) {
      postep.Przed(s);
      if (!decyzja.Zmierz(s, k)) {
        czesc.pierwszeBledneK = 1;
        break;
      }
      decyzja.KlasyWszystkichK(k, klasy);
      // The limit only shrinks. With kMax 5 and classes 2, 2, 0, 1, 1, K = 1 and 2 are counted and
      // the mark becomes 3; later objects of this part then count for K = 1 and 2 alone, so hits
      // from the mark upwards are partial.
      for (int32_t K = 1; K < czesc.pierwszeBledneK; ++K) {
        if (klasy[K - 1] == 0) {
          czesc.pierwszeBledneK = K;
          break;
        }
        czesc.trafienia[K - 1] += Trafiona(klasy[K - 1], u.klasyTestowe[s], u.liczbaKlas);
      }
    }
  });
  if (takt) takt(1);
  if (udzial) udzial->Zbierz(czesci, u.liczbaTestowych);
  return ZlozCzesci(czesci, k, k, u.liczbaTestowych);
}

// dane and maska are kept as references, so both must outlive this object.
TKlasyfikatorRegulyWszystkichK::TKlasyfikatorRegulyWszystkichK(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc,
                                                               TRegula regula, const MaskaAtrybutow& maska,
                                                               int32_t kMax, int32_t watki, TUdzialTestowych* udzial,
                                                               const TTaktTestowych& takt)
    : dane_(dane),
      odleglosc_(odleglosc),
      regula_(regula),
      maska_(maska),
      kMax_(kMax),
      watki_(watki),
      udzial_(udzial),
      takt_(takt),
      suma_(dane, odleglosc, maska, kMax, watki, udzial, takt) {}

void TKlasyfikatorRegulyWszystkichK::Policz() {
  if (regula_ == TRegula::Suma) return suma_.Policz();
  if (!wyniki_) wyniki_ = DokladnosciReguly(dane_, odleglosc_, regula_, maska_, kMax_, watki_, udzial_, takt_);
}

// Policz fills wyniki_ on the first request and later ones reuse it. A failed K throws each time
// it is asked for, while smaller K still answer.
double TKlasyfikatorRegulyWszystkichK::Klasyfikuj(int32_t K) {
  if (regula_ == TRegula::Suma) return suma_.Klasyfikuj(K);
  Policz();
  if (wyniki_->Bledne(K)) ZglosNadmiar();
  return wyniki_->Dokladnosc(K);
}

bool TKlasyfikatorRegulyWszystkichK::Policzone() const {
  return regula_ == TRegula::Suma ? suma_.Policzone() : wyniki_.has_value();
}
