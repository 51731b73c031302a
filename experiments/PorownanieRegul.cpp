/*
 * Evaluates the decision rules one after another on the same test objects. For each, a run with
 * the given K keeps the answer for every object, which feeds the measures and the pairing with the
 * first rule; a second pass then takes the accuracy for each K up to Najmniejsza. A rule joins the
 * result only when both are done.
 */
#include "PorownanieRegul.h"

#include <algorithm>

#include "KlasyfikatorRegul.h"
#include "SzybkiKlasyfikator.h"
#include "TestMcNemara.h"

namespace {

bool Poprawna(const TKlasyfikacjaObiektu& obiekt, int32_t liczbaKlas) {
  return Trafiona(obiekt.przewidziana, obiekt.poprawna, liczbaKlas);
}

}  // namespace

TPorownanieRegul PorownajReguly(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc, const MaskaAtrybutow& maska,
                                int32_t K, int32_t watki, FrontEnd& okno, const TPrzebiegPorownania& przebieg) {
  TPorownanieRegul porownanie{maska, K, std::max(dane.LiczbaTestowych, 0), {}};
  // Assigns as well as tests, so the check after the K loop can tell a stop from a loop that ran
  // out.
  const auto przerwane = [&] { return porownanie.zatrzymane = Przerwane(przebieg.przerwanie); };
  for (const auto& [nazwa, regula] : NazwyRegul) {
    if (przerwane()) break;
    TWynikReguly wynik;
    wynik.regula = regula;
    TWynikPojedynczego& pojedynczy = wynik.pojedynczy;
    pojedynczy.maska = maska;
    pojedynczy.K = K;
    pojedynczy.liczbaKlas = dane.LiczbaKlas;
    pojedynczy.dokladnosc =
        KlasyfikujRegula(dane, odleglosc, regula, K, maska, false, okno, watki, &pojedynczy.obiekty);
    wynik.miary = MiaryZMacierzy(MacierzPomylek(pojedynczy), dane.LiczbaKlas);
    TKlasyfikatorRegulyWszystkichK wszystkieK(dane, odleglosc, regula, maska, dane.Najmniejsza, watki);
    for (int32_t k = 1; k <= dane.Najmniejsza && !przerwane(); ++k)
      wynik.dokladnosciK.push_back(wszystkieK.Klasyfikuj(k));
    if (porownanie.zatrzymane) break;
    // The sum is the first rule: it is there to pair with.
    const std::vector<TKlasyfikacjaObiektu>& suma =
        porownanie.reguly.empty() ? pojedynczy.obiekty : porownanie.reguly.front().pojedynczy.obiekty;
    // Objects are paired by index, and those both rules get right or both get wrong add to neither
    // count. If the sum is right on objects 1, 2, 3 and the rule on 2, 3, 4, each count is 1. The
    // first rule is paired with itself and gets 0 and 0.
    for (std::size_t s = 0; s < suma.size(); ++s) {
      const bool przezSume = Poprawna(suma[s], dane.LiczbaKlas);
      const bool przezRegule = Poprawna(pojedynczy.obiekty[s], dane.LiczbaKlas);
      wynik.tylkoSuma += przezSume && !przezRegule;
      wynik.tylkoRegula += przezRegule && !przezSume;
    }
    wynik.p = PWartoscMcNemara(wynik.tylkoSuma, wynik.tylkoRegula);
    porownanie.reguly.push_back(std::move(wynik));
    if (przebieg.poRegule) przebieg.poRegule(porownanie);
  }
  return porownanie;
}
