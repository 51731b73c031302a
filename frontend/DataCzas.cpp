/*
 * Turns the system clock into a local day count, splits such a count into calendar date and clock
 * time, and pads the numbers for printing.
 */
#include "DataCzas.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace {
constexpr long long DzienUnixa = 25569;  // 1970-01-01 counted from 1899-12-30
}

double Teraz() {
  using namespace std::chrono;
  const auto teraz = system_clock::now();
  const std::time_t t = system_clock::to_time_t(teraz);
  std::tm lokalny{};
  localtime_r(&t, &lokalny);
  // Keeps the part of a second that t cannot hold; should to_time_t round up, it is negative and
  // the sum still comes out right.
  const double ulamek = duration<double>(teraz.time_since_epoch()).count() - static_cast<double>(t);
  return static_cast<double>(t + lokalny.tm_gmtoff) / SekundWDobie + DzienUnixa + ulamek / SekundWDobie;
}

TDataCzasRozlozona Rozloz(double dataCzas) {
  double dni = std::floor(dataCzas);
  long long sekundy = std::llround((dataCzas - dni) * SekundWDobie);
  // Tested on the unrounded value: 0.999999 of a day rounds to 86400 seconds and becomes 00:00:00
  // of the next day, yet its time is still shown.
  const bool polnoc = dataCzas == dni;
  if (sekundy == 86400) {
    dni += 1;
    sekundy = 0;
  }
  // Civil date from a day count (Howard Hinnant's days_from_civil, inverted).
  const long long z = static_cast<long long>(dni) - DzienUnixa + 719468;
  // An era is 400 years, 146097 days; the adjustment makes the division round down for negative z.
  // Day 25569 gives z = 719468, era 4, doe 135080, yoe 369, doy 306, mp 10: 1970-01-01.
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March, which puts the leap day last; January and February therefore belong
  // to the next calendar year.
  const long long mp = (5 * doy + 2) / 153;
  const int dzien = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int miesiac = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int rok = static_cast<int>(yoe + era * 400 + (miesiac <= 2));
  return {rok,
          miesiac,
          dzien,
          static_cast<int>(sekundy / 3600),
          static_cast<int>(sekundy / 60 % 60),
          static_cast<int>(sekundy % 60),
          polnoc};
}

// The sign is not part of the width: (-5, 3) gives "-005". Longer numbers are not cut.
std::string Dopelnij(long long liczba, int cyfr) {
  const std::string cyfry = std::to_string(liczba < 0 ? -liczba : liczba);
  std::string tekst(liczba < 0 ? 1 : 0, '-');
  if (static_cast<int>(cyfry.size()) < cyfr) tekst.append(cyfr - cyfry.size(), '0');
  return tekst.append(cyfry);
}
