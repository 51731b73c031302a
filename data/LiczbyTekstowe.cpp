#include "LiczbyTekstowe.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace {

bool Cyfra(char c) { return c >= '0' && c <= '9'; }

// The run of decimal digits at the start of the text.
std::string_view Cyfry(std::string_view tekst) {
  return tekst.substr(0, static_cast<std::size_t>(std::find_if_not(tekst.begin(), tekst.end(), Cyfra) - tekst.begin()));
}

// Where the first significant digit stands: 0 for the units, 1 for the tens, -1 for the tenths.
// It tells an overflow from an underflow, so it only needs to be right in sign.
int64_t RzadWielkosci(const TZapisLiczby& zapis) {
  int64_t rzad = 0;
  if (const auto pierwsza = zapis.calkowite.find_first_not_of('0'); pierwsza != std::string_view::npos) {
    rzad = static_cast<int64_t>(zapis.calkowite.size() - pierwsza) - 1;
  } else {
    rzad = -static_cast<int64_t>(zapis.ulamek.find_first_not_of('0')) - 1;
  }
  return rzad + zapis.Wykladnik();
}

}  // namespace

int64_t TZapisLiczby::Wykladnik() const {
  constexpr int64_t Nasycenie = 1'000'000'000;
  int64_t potega = 0;
  for (const char c : cyfryWykladnika) potega = std::min(potega * 10 + (c - '0'), Nasycenie);
  return wykladnikUjemny ? -potega : potega;
}

namespace {

// Fills zapis; false when the text is not such a number. Filled in place rather than returned in an
// optional, for the reader of every number of a file (CzytajLiczbeRzeczywista into a double).
bool Rozbierz(std::string_view tekst, TZapisLiczby& zapis) {
  zapis.ujemna = !tekst.empty() && tekst[0] == '-';
  std::string_view reszta = tekst.substr(!tekst.empty() && (tekst[0] == '+' || tekst[0] == '-') ? 1 : 0);
  if (reszta.empty()) return false;

  zapis.calkowite = Cyfry(reszta);
  reszta.remove_prefix(zapis.calkowite.size());
  if (!reszta.empty() && reszta[0] == '.') {
    zapis.ulamek = Cyfry(reszta.substr(1));
    reszta.remove_prefix(1 + zapis.ulamek.size());
  }
  if (!reszta.empty() && (reszta[0] == 'e' || reszta[0] == 'E')) {
    reszta.remove_prefix(1);
    zapis.wykladnikUjemny = !reszta.empty() && reszta[0] == '-';
    if (!reszta.empty() && (reszta[0] == '+' || reszta[0] == '-')) reszta.remove_prefix(1);
    zapis.cyfryWykladnika = Cyfry(reszta);
    if (zapis.cyfryWykladnika.empty()) return false;
    reszta.remove_prefix(zapis.cyfryWykladnika.size());
  }
  return reszta.empty();
}

}  // namespace

std::optional<TZapisLiczby> RozbierzLiczbeRzeczywista(std::string_view tekst) {
  TZapisLiczby zapis;
  if (!Rozbierz(tekst, zapis)) return std::nullopt;
  return zapis;
}

bool CzytajLiczbeRzeczywista(std::string_view tekst, double& wynik) {
  TZapisLiczby zapis;
  if (!Rozbierz(tekst, zapis)) return false;
  const bool ujemna = zapis.ujemna;

  // No digit before the exponent: the value is zero, whatever the exponent.
  if (zapis.calkowite.empty() && zapis.ulamek.empty()) {
    wynik = ujemna ? -0.0 : 0.0;
    return true;
  }

  // from_chars takes a '-' but no '+'; the grammar checked above leaves it only digits, '.' and 'e'.
  const std::string_view liczba = tekst.substr(tekst[0] == '+' ? 1 : 0);
  const auto [koniec, blad] = std::from_chars(liczba.data(), liczba.data() + liczba.size(), wynik);
  if (blad == std::errc::result_out_of_range) {
    if (RzadWielkosci(zapis) > 0) return false;
    wynik = ujemna ? -0.0 : 0.0;
    return true;
  }
  return blad == std::errc{} && koniec == liczba.data() + liczba.size();
}

std::optional<double> CzytajLiczbeRzeczywista(std::string_view tekst) {
  double wartosc = 0;
  if (!CzytajLiczbeRzeczywista(tekst, wartosc)) return std::nullopt;
  return wartosc;
}

std::optional<int32_t> CzytajLiczbeCalkowita(std::string_view tekst) {
  const bool ujemna = !tekst.empty() && tekst[0] == '-';
  if (!tekst.empty() && (tekst[0] == '+' || tekst[0] == '-')) tekst.remove_prefix(1);

  int podstawa = 10;
  for (const std::string_view przedrostek : {"0x", "0X", "$", "x", "X"}) {
    if (tekst.starts_with(przedrostek)) {
      tekst.remove_prefix(przedrostek.size());
      podstawa = 16;
      break;
    }
  }
  // from_chars itself takes no sign and no prefix, so a second one is refused here.
  uint32_t wartosc = 0;
  const auto [koniec, blad] = std::from_chars(tekst.data(), tekst.data() + tekst.size(), wartosc, podstawa);
  if (tekst.empty() || blad != std::errc{} || koniec != tekst.data() + tekst.size()) return std::nullopt;

  if (podstawa == 10 && wartosc > (ujemna ? uint32_t{0x80000000} : uint32_t{0x7FFFFFFF})) return std::nullopt;
  // A hexadecimal pattern is a signed value; the sign then negates it modulo 2^32.
  return static_cast<int32_t>(ujemna ? 0u - wartosc : wartosc);
}
