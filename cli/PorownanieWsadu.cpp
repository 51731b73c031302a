/*
 * Compares the decision rules for the command-line program, first on the test file and then, when
 * folds are given, over those folds. Text and tsv lines of the first comparison go out through a
 * callback as it runs; both comparisons leave their figures in the JSON document that is returned.
 * K, the mask and the separator are read once at the start, so both work with the same settings.
 */
#include "PorownanieWsadu.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "PorownanieRegul.h"
#include "PorownanieWalidacji.h"
#include "WynikiPorownania.h"

TWynikPorownaniaWsadu PorownanieWsadu(const TOpcjeWsadu& opcje, const std::optional<TCzesci>& czesci,
                                      TLogikaOkna& logika, TWyjscieWynikow& wyjscie,
                                      const std::atomic<bool>& przerwanie) {
  int32_t K = logika.OdczytajK();
  // A bound below 1 is raised to 1 first, so it cannot cap K to 0. With 15 in the field and a
  // bound of 8, both comparisons use 8.
  if (czesci) K = std::min(K, std::max(NajwiekszeKCzesci(logika.Dane, *czesci), 1));
  const MaskaAtrybutow maska = logika.MaskaZListy();
  const std::string separator = logika.Okno.SeparatorDziesietny();
  // Each rule's line as soon as the rule is done, the heading with the first.
  TPrzebiegPorownania przebieg{&przerwanie, [&](const TPorownanieRegul& dotad) {
                                 // The callback gets the comparison so far: its last entry is the
                                 // rule just done.
                                 const TWynikReguly& wynik = dotad.reguly.back();
                                 const bool pierwsza = dotad.reguly.size() == 1;
                                 if (opcje.format == TFormatWynikow::Tekst) {
                                   if (pierwsza)
                                     for (const std::string& linia : NaglowekPorownania(dotad)) wyjscie.Linia(linia);
                                   wyjscie.Linia(LiniaReguly(wynik, separator));
                                 }
                                 if (opcje.format == TFormatWynikow::Tsv) {
                                   if (pierwsza) wyjscie.Linia(NaglowekTabeliPorownania());
                                   wyjscie.Linia(WierszPorownania(wynik, dotad.K));
                                 }
                               }};
  const TPorownanieRegul porownanie =
      PorownajReguly(logika.Dane, logika.Odleglosc, maska, K, logika.LiczbaWatkow, logika.Okno, przebieg);
  const int32_t regul = static_cast<int32_t>(std::size(NazwyRegul));
  TWynikPorownaniaWsadu wynik;
  wynik.dokument = PorownanieJson(porownanie);
  // The document is filled before this test, so a stopped comparison still returns its finished
  // rules.
  if (porownanie.zatrzymane) {
    wynik.zatrzymanie = std::to_string(porownanie.reguly.size()) + " of " + std::to_string(regul) + " rules compared";
    return wynik;
  }
  if (!czesci) return wynik;
  const TPorownanieWalidacji walidacja = PorownajRegulyWalidacja(logika.Dane, logika.Odleglosc, *czesci, maska, K,
                                                                 logika.LiczbaWatkow, logika.Okno, &przerwanie);
  if (opcje.format == TFormatWynikow::Tekst && !walidacja.reguly.empty())
    for (const std::string& linia : LiniePorownania(walidacja, separator)) wyjscie.Linia(linia);
  wynik.dokument["cross_validation"] = PorownanieJson(walidacja);
  // The test-file comparison ended in full to get here, hence the first count equals the total.
  if (walidacja.zatrzymane)
    wynik.zatrzymanie = std::to_string(regul) + " of " + std::to_string(regul) + " rules compared, " +
                        std::to_string(walidacja.reguly.size()) + " of " + std::to_string(regul) + " over the folds";
  return wynik;
}
