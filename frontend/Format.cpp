#include "Format.h"

#include <charconv>
#include <system_error>

std::string FormatujStalo(double wartosc, int miejscaPoPrzecinku, std::string_view separator) {
  char bufor[400];  // the longest fixed text of a double with a few decimals fits with room to spare
  const auto [koniec, blad] =
      std::to_chars(bufor, bufor + sizeof bufor, wartosc, std::chars_format::fixed, miejscaPoPrzecinku);
  std::string tekst(bufor, blad == std::errc{} ? koniec : bufor);
  // A tiny negative value prints as zero, not as "-0.00".
  if (tekst.starts_with('-') && tekst.find_first_not_of("-0.") == std::string::npos) tekst.erase(0, 1);
  if (const auto kropka = tekst.find('.'); kropka != std::string::npos) tekst.replace(kropka, 1, separator);
  return tekst;
}

std::string LiczbaKrotka(double wartosc) {
  char bufor[32];  // the longest shortest form, "-2.2250738585072014e-308", has 24 characters
  const auto [koniec, blad] = std::to_chars(bufor, bufor + sizeof bufor, wartosc);
  return std::string(bufor, blad == std::errc{} ? koniec : bufor);
}
