/*
 * Formats durations and result lines and shows a run's time estimate in the status text. Times are
 * in days, as Teraz gives them, and CzasNaTekst turns them into hours, minutes and seconds.
 */
#include "Raportowanie.h"

#include <cmath>
#include <cstdint>

#include "DataCzas.h"
#include "Format.h"
#include "FrontEnd.h"
#include "TLogikaOkna.h"

namespace {
// Truncation toward zero to 64 bits; durations never come near the limits, but a wild one must not be UB.
int64_t Obetnij(double sekundy) {
  constexpr double Granica = 9.2e18;
  // Written as a negation so that NaN, which fails every comparison, is caught too and gives the
  // positive limit; casting it would be undefined.
  if (!(std::fabs(sekundy) < Granica))
    return sekundy < 0 ? -static_cast<int64_t>(Granica) : static_cast<int64_t>(Granica);
  return static_cast<int64_t>(sekundy);
}
}  // namespace

// 0.0625 of a day is 5400 s: 1 hour, then 30 minutes, then 0.00 s. Minutes are shown even when 0
// if there are hours.
std::string CzasNaTekst(double czas, std::string_view separator) {
  double sekundy = czas * SekundWDobie;
  const auto godziny = static_cast<int32_t>(Obetnij(sekundy) / 3600);
  sekundy -= godziny * 3600.0;
  const auto minuty = static_cast<int32_t>(Obetnij(sekundy) / 60);
  sekundy -= minuty * 60.0;
  const std::string s = FormatujStalo(sekundy, 2, separator) + " s.";
  if (godziny > 0) return std::to_string(godziny) + " godz. " + std::to_string(minuty) + " min. " + s;
  if (minuty > 0) return std::to_string(minuty) + " min. " + s;
  return s;
}

void PrzewinLog(FrontEnd& okno) {
  const int linie = okno.LiczbaLiniiLogu();
  for (int i = 0; i <= linie; ++i) okno.PrzewinLogOLinie();
}

void TLogikaOkna::PokazCzas(int32_t okres, int32_t krok, int32_t razem, double start) {
  // Refreshes on multiples of okres alone; the first test also keeps the division below from
  // meeting 0.
  if (krok <= 0 || krok % okres != 0) return;
  // Assumes steps of equal length: 4 of 20 done in 10 minutes gives a factor of 5, so 50 minutes
  // in all and 40 left.
  const double czynnik = static_cast<double>(razem) / krok;
  const double teraz = Teraz();
  const double koniec = start + (teraz - start) * czynnik;
  const std::string separator = Okno.SeparatorDziesietny();
  Okno.UstawTekstStatusu("Czas pracy: " + CzasNaTekst(teraz - start, separator) +
                         " Koniec: " + Okno.TekstDatyICzasu(koniec) +
                         "  Czas pracy: " + CzasNaTekst((teraz - start) * czynnik, separator) +
                         "  Pozostało: " + CzasNaTekst(koniec - teraz, separator));
}

std::string LiniaWynikuKombinacji(std::string_view maska, int32_t K, double dokladnosc, std::string_view separator) {
  return "Atrybuty=" + std::string(maska) + "   K=" + std::to_string(K) +
         "   Total accuracy=" + FormatujStalo(dokladnosc, 4, separator);
}
