/*
 * Formats finished comparisons of classification rules as aligned text, tab-separated rows and
 * JSON; the figures arrive already computed. There are two families: the comparison on the test
 * file, whose text comes out as a heading and separate rule lines, and the cross-validated one,
 * whose text is built in one call. Text rows go through Wiersz with a width table shared by
 * heading and values, which is what keeps the columns aligned. Text figures are rounded to four
 * decimals, while JSON gets the numbers themselves.
 */
#include "WynikiPorownania.h"

#include <algorithm>
#include <string_view>

#include "Format.h"

namespace {

// Pads to a width in characters, not bytes: the headings have Polish letters.
std::string Kolumna(std::string_view tekst, std::size_t szerokosc) {
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), which gives one per
  // character. "Dokładność" has 10 characters in 13 bytes, so width 12 adds two spaces; counting
  // bytes would add only one and shift the column.
  const auto znaki = static_cast<std::size_t>(
      std::count_if(tekst.begin(), tekst.end(), [](char z) { return (static_cast<unsigned char>(z) & 0xC0) != 0x80; }));
  // A text as wide as its column or wider still gets one space, so neighbouring fields never run
  // together. The comparison comes before the subtraction because the sizes are unsigned and would
  // wrap around.
  return std::string(tekst) + std::string(szerokosc > znaki ? szerokosc - znaki : 1, ' ');
}

// The columns' widths but the last one's.
std::string Wiersz(const std::vector<std::string>& pola, const std::vector<std::size_t>& szerokosci) {
  std::string wiersz;
  // The last field is left unpadded and needs no width, but every field before it does: szerokosci
  // must have at least pola.size() - 1 elements, or the index runs past its end.
  for (std::size_t i = 0; i < pola.size(); ++i)
    wiersz += i + 1 < pola.size() ? Kolumna(pola[i], szerokosci[i]) : pola[i];
  return wiersz;
}

// Six widths serve the seven columns of the test-file comparison, and five serve the six columns
// of the cross-validated one. A new column needs its heading, its value and a width changed
// together.
const std::vector<std::size_t> Szerokosci = {12, 12, 18, 14, 12, 14};
const std::vector<std::size_t> SzerokosciWalidacji = {12, 12, 18, 17, 12};

// Gives "+3", "-2" and "0": only a positive number needs its sign added.
std::string Znak(int32_t roznica) { return (roznica > 0 ? "+" : "") + std::to_string(roznica); }

}  // namespace

// The empty first line separates the comparison from the run's own lines. The column headings come
// last, so that the lines of LiniaReguly can follow directly.
std::vector<std::string> NaglowekPorownania(const TPorownanieRegul& porownanie) {
  return {
      "",
      "Porównanie reguł:",
      "Atrybuty=" + porownanie.maska + "   K=" + std::to_string(porownanie.K) +
          "   Obiekty testowe: " + std::to_string(porownanie.obiekty),
      Wiersz({"Reguła", "Dokładność", "Przedział 95%", "Zrównoważona", "Tylko suma", "Tylko reguła", "McNemar p"},
             Szerokosci),
  };
}

// The interval's bounds are parted by a semicolon because the decimal separator may be a comma:
// "[0,9000; 0,9800]" takes 16 characters and leaves two spaces in a column of 18.
std::string LiniaReguly(const TWynikReguly& wynik, const std::string& separator) {
  const auto liczba = [&](double x) { return FormatujStalo(x, 4, separator); };
  const TMiaryKlasyfikacji& m = wynik.miary;
  return Wiersz({std::string(NazwaReguly(wynik.regula)), liczba(m.dokladnosc),
                 "[" + liczba(m.przedzial.dolna) + "; " + liczba(m.przedzial.gorna) + "]", liczba(m.zrownowazona),
                 std::to_string(wynik.tylkoSuma), std::to_string(wynik.tylkoRegula), liczba(wynik.p)},
                Szerokosci);
}

// The eleven names must stay in the order in which WierszPorownania writes its fields.
std::string NaglowekTabeliPorownania() {
  return "rule\tk\tobjects\tcorrect\taccuracy\tci_lower\tci_upper\tbalanced_accuracy\tonly_suma\tonly_rule\tmcnemar_p";
}

// K is passed in by the caller and repeated in each row, so a row can be read without the
// heading's K.
std::string WierszPorownania(const TWynikReguly& wynik, int32_t K) {
  const TMiaryKlasyfikacji& m = wynik.miary;
  return std::string(NazwaReguly(wynik.regula)) + '\t' + std::to_string(K) + '\t' + std::to_string(m.obiekty) + '\t' +
         std::to_string(m.poprawne) + '\t' + LiczbaKrotka(m.dokladnosc) + '\t' + LiczbaKrotka(m.przedzial.dolna) +
         '\t' + LiczbaKrotka(m.przedzial.gorna) + '\t' + LiczbaKrotka(m.zrownowazona) + '\t' +
         std::to_string(wynik.tylkoSuma) + '\t' + std::to_string(wynik.tylkoRegula) + '\t' + LiczbaKrotka(wynik.p);
}

nlohmann::json PorownanieJson(const TPorownanieRegul& porownanie) {
  using nlohmann::json;
  // Starting from json::array() makes an empty list come out as [] and not as null.
  json reguly = json::array();
  for (const TWynikReguly& wynik : porownanie.reguly) {
    const TMiaryKlasyfikacji& m = wynik.miary;
    json poK = json::array();
    // Index k stands for K = k + 1, so the list starts at K = 1. Kappa, below, is given only here;
    // the text and the tab-separated rows leave it out.
    for (std::size_t k = 0; k < wynik.dokladnosciK.size(); ++k)
      poK.push_back({{"k", k + 1}, {"accuracy", wynik.dokladnosciK[k]}});
    reguly.push_back({{"rule", std::string(NazwaReguly(wynik.regula))},
                      {"correct", m.poprawne},
                      {"accuracy", m.dokladnosc},
                      {"interval", {{"lower", m.przedzial.dolna}, {"upper", m.przedzial.gorna}}},
                      {"balanced_accuracy", m.zrownowazona},
                      {"kappa", m.kappa},
                      {"only_suma", wynik.tylkoSuma},
                      {"only_rule", wynik.tylkoRegula},
                      {"mcnemar_p", wynik.p},
                      {"per_k", poK}});
  }
  return {{"k", porownanie.K}, {"mask", porownanie.maska}, {"objects", porownanie.obiekty}, {"rules", reguly}};
}

std::vector<std::string> LiniePorownania(const TPorownanieWalidacji& porownanie, const std::string& separator) {
  const auto liczba = [&](double x) { return FormatujStalo(x, 4, separator); };
  const TCzesci& czesci = porownanie.czesci;
  // The seed is named only for stratified folds; the JSON likewise gives null for it with
  // leave-one-out.
  const std::string metoda =
      czesci.poJednym ? "po jednym obiekcie, " + std::to_string(czesci.liczba) + " części"
                      : std::to_string(czesci.liczba) + " części warstwowych, ziarno " + std::to_string(czesci.ziarno);
  std::vector<std::string> linie = {
      "",
      "Porównanie reguł w walidacji krzyżowej: " + metoda,
      "Atrybuty=" + porownanie.maska + "   K=" + std::to_string(porownanie.K),
      Wiersz({"Reguła", "Dokładność", "Przedział 95%", "Średnia różnica", "Odchylenie", "p (znaki)"},
             SzerokosciWalidacji),
  };
  for (const TRegulaWalidacji& wynik : porownanie.reguly)
    linie.push_back(Wiersz({std::string(NazwaReguly(wynik.regula)), liczba(wynik.dokladnosc),
                            "[" + liczba(wynik.przedzial.dolna) + "; " + liczba(wynik.przedzial.gorna) + "]",
                            liczba(wynik.sredniaRoznica), liczba(wynik.odchylenieRoznicy), liczba(wynik.p)},
                           SzerokosciWalidacji));
  if (!czesci.poJednym) {
    linie.push_back("Różnice w częściach (obiekty, reguła - suma):");
    for (const TRegulaWalidacji& wynik : porownanie.reguly) {
      std::string roznice;
      for (const int32_t r : wynik.roznice) roznice += " " + Znak(r);
      // Width 11 and the space before the first difference make 12, the width of the table's first
      // column, so the differences start under the accuracies.
      linie.push_back(Kolumna(NazwaReguly(wynik.regula), 11) + roznice);
    }
  }
  return linie;
}

nlohmann::json PorownanieJson(const TPorownanieWalidacji& porownanie) {
  using nlohmann::json;
  const TCzesci& czesci = porownanie.czesci;
  json reguly = json::array();
  for (const TRegulaWalidacji& wynik : porownanie.reguly) {
    json czesciReguly = json::array();
    // The hits set the number of folds written, so obiekty and roznice must be at least as long.
    // Unlike the text, this list is written for leave-one-out too.
    for (std::size_t f = 0; f < wynik.trafienia.size(); ++f)
      czesciReguly.push_back({{"fold", f + 1},
                              {"objects", wynik.obiekty[f]},
                              {"correct", wynik.trafienia[f]},
                              {"difference", wynik.roznice[f]}});
    reguly.push_back({{"rule", std::string(NazwaReguly(wynik.regula))},
                      {"objects", wynik.wszystkie},
                      {"correct", wynik.poprawne},
                      {"accuracy", wynik.dokladnosc},
                      {"interval", {{"lower", wynik.przedzial.dolna}, {"upper", wynik.przedzial.gorna}}},
                      {"mean_difference", wynik.sredniaRoznica},
                      {"std_difference", wynik.odchylenieRoznicy},
                      {"sign_flip_p", wynik.p},
                      {"per_fold", czesciReguly}});
  }
  return {{"method", czesci.poJednym ? "loo" : "stratified"},
          {"folds", czesci.liczba},
          {"seed", czesci.poJednym ? json(nullptr) : json(czesci.ziarno)},
          {"k", porownanie.K},
          {"mask", porownanie.maska},
          {"rules", reguly}};
}
