#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class FrontEnd;

// A duration in days as "H godz. M min. S s.", "M min. S s." or "S s."; hours and minutes are taken off
// by truncation before the seconds are rounded, so 119.996 s reads "1 min. 60.00 s.".
std::string CzasNaTekst(double czas, std::string_view separator);

// Scrolls the log until its last line is in view.
void PrzewinLog(FrontEnd& okno);

// A subset search's result line, its accuracy with four decimals:
// "Atrybuty=MASK   K=K   Total accuracy=ACCURACY".
std::string LiniaWynikuKombinacji(std::string_view maska, int32_t K, double dokladnosc, std::string_view separator);
