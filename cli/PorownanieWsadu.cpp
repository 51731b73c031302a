#include "PorownanieWsadu.h"

#include <algorithm>
#include <string>
#include <vector>

#include "PorownanieRegul.h"
#include "PorownanieWalidacji.h"
#include "WynikiPorownania.h"

nlohmann::json PorownanieWsadu(const TOpcjeWsadu& opcje, const std::optional<TCzesci>& czesci, TLogikaOkna& logika,
                               TWyjscieWynikow& wyjscie) {
  int32_t K = logika.OdczytajK();
  if (czesci) K = std::min(K, std::max(NajwiekszeKCzesci(logika.Dane, *czesci), 1));
  const MaskaAtrybutow maska = logika.MaskaZListy();
  const std::string separator = logika.Okno.SeparatorDziesietny();
  const TPorownanieRegul porownanie =
      PorownajReguly(logika.Dane, logika.Odleglosc, maska, K, logika.LiczbaWatkow, logika.Okno);
  std::optional<TPorownanieWalidacji> walidacja;
  if (czesci)
    walidacja =
        PorownajRegulyWalidacja(logika.Dane, logika.Odleglosc, *czesci, maska, K, logika.LiczbaWatkow, logika.Okno);
  std::vector<std::string> linie;
  if (opcje.format == TFormatWynikow::Tekst) {
    linie = LiniePorownania(porownanie, separator);
    if (walidacja)
      for (const std::string& linia : LiniePorownania(*walidacja, separator)) linie.push_back(linia);
  }
  if (opcje.format == TFormatWynikow::Tsv) linie = TabelaPorownania(porownanie);
  for (const std::string& linia : linie) wyjscie.Linia(linia);
  nlohmann::json dokument = PorownanieJson(porownanie);
  if (walidacja) dokument["cross_validation"] = PorownanieJson(*walidacja);
  return dokument;
}
