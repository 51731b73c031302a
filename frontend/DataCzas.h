#pragma once

#include <string>

// Date-time values as the window shows them: days since 1899-12-30, the fraction the time of day,
// in local time. Durations are differences of two of them.
inline constexpr double SekundWDobie = 86400.0;

double Teraz();

struct TDataCzasRozlozona {
  int rok, miesiac, dzien;
  int godzina, minuta, sekunda;  // rounded to the nearest second
  bool polnoc;                   // exactly midnight: the time of day is not shown
};
TDataCzasRozlozona Rozloz(double dataCzas);

// Zero-padded decimal, without the C library's formatting.
std::string Dopelnij(long long liczba, int cyfr);
