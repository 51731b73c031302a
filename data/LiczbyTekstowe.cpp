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

namespace {

enum class TRozstrzygniecie { Liczba, NieLiczba, Niepewna };

// The nearest double to digits x 10^wykladnik, exact where both are: a double holds every integer up
// to 2^53 and every power of ten up to 10^22 exactly, and one multiplication or division of exact
// values rounds once, to the nearest, ties to even.
constexpr uint64_t NajwiekszaDokladna = uint64_t{1} << 53;
constexpr int NajwiekszaPotega = 22;
constexpr double PotegiDziesieciu[NajwiekszaPotega + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool Separator(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Where the token that goes on at p ends: at its first byte of code 0 to 32, or at koniec.
const char* KoniecTokenu(const char* p, const char* koniec) {
  while (p != koniec && !Separator(*p)) ++p;
  return p;
}

struct TToken {
  std::size_t dlugosc;
  TRozstrzygniecie rozstrzygniecie;
};

// The token's end, its grammar and its value in one pass over its bytes, for the short numbers of most
// files: Niepewna where the value needs more than the exact case above (more significant digits, a
// larger exponent), left to the full reader below.
TToken CzytajKrotka(std::string_view tekst, double& wynik) {
  const char* const poczatek = tekst.data();
  const char* const koniec = poczatek + tekst.size();
  const char* p = poczatek;
  const auto nieLiczba = [&] {
    return TToken{static_cast<std::size_t>(KoniecTokenu(p, koniec) - poczatek), TRozstrzygniecie::NieLiczba};
  };
  const bool ujemna = p != koniec && *p == '-';
  if (p != koniec && (*p == '+' || *p == '-')) ++p;
  if (p == koniec || Separator(*p)) return nieLiczba();
  // At most 19 significant digits fit in 64 bits; more make the value uncertain here.
  constexpr int NajwiecejCyfr = 19;
  uint64_t cyfry = 0;
  int znaczace = 0;
  bool sa = false;  // any digit before the exponent
  const auto dodaj = [&](char c) {
    sa = true;
    if (cyfry == 0 && c == '0') return;
    if (++znaczace <= NajwiecejCyfr) cyfry = cyfry * 10 + static_cast<uint64_t>(c - '0');
  };
  for (; p != koniec && Cyfra(*p); ++p) dodaj(*p);
  int64_t wykladnik = 0;
  if (p != koniec && *p == '.') {
    for (++p; p != koniec && Cyfra(*p); ++p) {
      dodaj(*p);
      --wykladnik;
    }
  }
  if (p != koniec && (*p == 'e' || *p == 'E')) {
    ++p;
    const bool wykladnikUjemny = p != koniec && *p == '-';
    if (p != koniec && (*p == '+' || *p == '-')) ++p;
    if (p == koniec || !Cyfra(*p)) return nieLiczba();
    int64_t potega = 0;
    constexpr int64_t Nasycenie = 1'000'000'000;
    for (; p != koniec && Cyfra(*p); ++p) potega = std::min(potega * 10 + (*p - '0'), Nasycenie);
    wykladnik += wykladnikUjemny ? -potega : potega;
  }
  if (p != koniec && !Separator(*p)) return nieLiczba();
  const auto dlugosc = static_cast<std::size_t>(p - poczatek);
  // No digit before the exponent: the value is zero, whatever the exponent.
  if (!sa) {
    wynik = ujemna ? -0.0 : 0.0;
    return {dlugosc, TRozstrzygniecie::Liczba};
  }
  if (znaczace > NajwiecejCyfr || cyfry > NajwiekszaDokladna || wykladnik < -NajwiekszaPotega ||
      wykladnik > NajwiekszaPotega)
    return {dlugosc, TRozstrzygniecie::Niepewna};
  const auto wartosc = static_cast<double>(cyfry);
  const double modul = wykladnik >= 0 ? wartosc * PotegiDziesieciu[wykladnik] : wartosc / PotegiDziesieciu[-wykladnik];
  wynik = ujemna ? -modul : modul;
  return {dlugosc, TRozstrzygniecie::Liczba};
}

// Any number of the grammar, through from_chars.
bool CzytajPelna(std::string_view tekst, double& wynik) {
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

}  // namespace

TTokenLiczby CzytajTokenRzeczywisty(std::string_view tekst, double& wynik) {
  const TToken token = CzytajKrotka(tekst, wynik);
  if (token.rozstrzygniecie == TRozstrzygniecie::Niepewna)
    return {token.dlugosc, CzytajPelna(tekst.substr(0, token.dlugosc), wynik)};
  return {token.dlugosc, token.rozstrzygniecie == TRozstrzygniecie::Liczba};
}

bool CzytajLiczbeRzeczywista(std::string_view tekst, double& wynik) {
  const TTokenLiczby token = CzytajTokenRzeczywisty(tekst, wynik);
  return token.liczba && token.dlugosc == tekst.size();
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
