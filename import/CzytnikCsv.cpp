#include "CzytnikCsv.h"

#include <csv.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <utility>

#include "BladImportu.h"
#include "WartosciPol.h"

namespace {

// How much of a file is looked at for its header line: a quote left open there would take in all of it.
constexpr std::size_t GranicaNaglowka = 1 << 20;

// The parser's own state between the calls of libcsv, which is C and must not be unwound through: a
// refusal is kept here and raised once libcsv has returned.
struct TStan {
  TStan(TTabela& t, const TOdbiorWiersza& o) : tabela(t), odbior(o) {}

  TTabela& tabela;
  const TOdbiorWiersza& odbior;   // none: the header alone
  TNumerLinii linia = 1;          // the line of the bytes being parsed
  std::vector<std::string> pola;  // of a data row, only as many as the header has: the rest are counted
  std::size_t liczbaPol = 0;
  std::size_t bajtyWiersza = 0;  // of the row's fields so far, a separator each
  TNumerLinii liniaWiersza = 0;
  bool naglowek = true;
  bool koniec = false;
  std::optional<BladImportu> blad;

  void Zakoncz(BladImportu odmowa) {
    blad = std::move(odmowa);
    koniec = true;
  }
  void Pole(std::string_view tekst) {
    // A quoted field may run over several lines: the row starts where its first field does.
    if (liczbaPol == 0) liniaWiersza = linia - TLicznikLinii::LiczbaKoncow(tekst);
    ++liczbaPol;
    bajtyWiersza += tekst.size() + 1;
    if (bajtyWiersza > tabela.granice.bajtyLinii) {
      Zakoncz(BladDlugosciLinii(tabela.plik, liniaWiersza, tabela.granice.bajtyLinii));
      return;
    }
    if (naglowek && liczbaPol > tabela.granice.kolumnyPliku) {
      Zakoncz(BladNadmiaruKolumn(tabela.plik, liniaWiersza, tabela.granice));
      return;
    }
    if (naglowek || liczbaPol <= tabela.kolumny.size()) pola.emplace_back(tekst);
  }
  // After each part parsed, as at each field: the row so far, with the field not yet ended (`otwarte`),
  // is refused once it is longer than a line may be. `liniaPo` is the line the next part begins on.
  void SprawdzDlugosc(std::string_view otwarte, TNumerLinii liniaPo) {
    if (bajtyWiersza + otwarte.size() <= tabela.granice.bajtyLinii) return;
    Zakoncz(BladDlugosciLinii(tabela.plik,
                              liczbaPol > 0 ? liniaWiersza : liniaPo - TLicznikLinii::LiczbaKoncow(otwarte),
                              tabela.granice.bajtyLinii));
  }
  void Wiersz();
};

void TStan::Wiersz() {
  if (naglowek) {
    naglowek = false;
    if (std::all_of(pola.begin(), pola.end(),
                    [](const std::string& p) { return CzytajWartosc(p, false).has_value(); })) {
      Zakoncz(
          BladLinii(tabela.plik, liniaWiersza, "pierwsza linia to same liczby, a ma to być nagłówek z nazwami kolumn"));
      return;
    }
    for (std::string& nazwa : pola)
      tabela.kolumny.push_back({std::move(nazwa), TRodzajKolumny::Niezadeklarowana, {}, liniaWiersza});
    pola.clear();
    liczbaPol = 0;
    bajtyWiersza = 0;
    koniec = !odbior;
    return;
  }
  if (liczbaPol != tabela.kolumny.size()) {
    Zakoncz(BladLinii(tabela.plik, liniaWiersza,
                      "liczba pól " + std::to_string(liczbaPol) + " nie zgadza się z liczbą kolumn nagłówka (" +
                          std::to_string(tabela.kolumny.size()) + ")"));
    return;
  }
  if (tabela.liczbaWierszy == tabela.granice.wierszePliku) {
    Zakoncz(BladNadmiaruWierszy(tabela.plik, liniaWiersza, tabela.granice));
    return;
  }
  // libcsv is C: a refusal of the row must not be unwound through it.
  TWierszTabeli wiersz{liniaWiersza, std::move(pola)};
  try {
    odbior(tabela, wiersz);
  } catch (BladImportu& odmowa) {
    Zakoncz(std::move(odmowa));
    return;
  }
  ++tabela.liczbaWierszy;
  pola = std::move(wiersz.pola);
  pola.clear();
  liczbaPol = 0;
  bajtyWiersza = 0;
}

void NaPole(void* tekst, std::size_t dlugosc, void* dane) {
  auto& stan = *static_cast<TStan*>(dane);
  if (!stan.koniec)
    stan.Pole(dlugosc ? std::string_view(static_cast<const char*>(tekst), dlugosc) : std::string_view());
}

void NaKoniecWiersza(int, void* dane) {
  auto& stan = *static_cast<TStan*>(dane);
  if (!stan.koniec) stan.Wiersz();
}

// The UTF-8 characters of a text, line endings left out.
int Znaki(std::string_view tekst) {
  return static_cast<int>(std::count_if(tekst.begin(), tekst.end(), [](char c) {
    const auto bajt = static_cast<unsigned char>(c);
    return (bajt & 0xC0) != 0x80 && c != '\r' && c != '\n';
  }));
}

class TParser {
 public:
  explicit TParser(char separator) {
    csv_init(&p_, CSV_STRICT | CSV_STRICT_FINI);
    csv_set_delim(&p_, static_cast<unsigned char>(separator));
    // libcsv grows a field's buffer by this much at a time: by its small default a long field would be
    // copied over and over.
    csv_set_blk_size(&p_, 64 * 1024);
  }
  ~TParser() { csv_free(&p_); }
  TParser(const TParser&) = delete;
  TParser& operator=(const TParser&) = delete;
  csv_parser* operator->() { return &p_; }
  csv_parser* get() { return &p_; }

 private:
  csv_parser p_{};
};

// The field libcsv is in the middle of, as far as it has got.
std::string_view Otwarte(TParser& parser) {
  return {reinterpret_cast<const char*>(parser->entry_buf), parser->entry_pos};
}

// The first line of the text that holds anything but blanks, without its ending; a line break inside
// quotes belongs to the line. `zakonczona` tells whether the line's end is in the text. Quotes and
// line breaks are found with memchr, so a long line costs no call per byte.
std::string_view PierwszaLinia(std::string_view tekst, bool& zakonczona) {
  const auto za = [&](const void* znak) {
    return static_cast<std::size_t>(static_cast<const char*>(znak) - tekst.data());
  };
  for (;;) {
    std::size_t koniec = 0;
    std::size_t lamanie = 0;  // the first break at or after `koniec`, or the text's end
    bool szukajLamania = true;
    for (;;) {
      if (szukajLamania) {
        const std::size_t wReszcie = TLicznikLinii::KoniecLinii(tekst.substr(koniec));
        lamanie = wReszcie == std::string_view::npos ? tekst.size() : koniec + wReszcie;
      }
      const void* const otwarcie = std::memchr(tekst.data() + koniec, '"', lamanie - koniec);
      if (!otwarcie) {
        koniec = lamanie;
        break;
      }
      const std::size_t poOtwarciu = za(otwarcie) + 1;
      const void* const zamkniecie = std::memchr(tekst.data() + poOtwarciu, '"', tekst.size() - poOtwarciu);
      if (!zamkniecie) {
        koniec = tekst.size();
        break;
      }
      koniec = za(zamkniecie) + 1;
      szukajLamania = koniec > lamanie;  // the quotes took the break in
    }
    zakonczona = koniec < tekst.size();
    const std::string_view linia = tekst.substr(0, koniec);
    if (!Przytnij(linia).empty() || !zakonczona) return linia;
    tekst.remove_prefix(koniec + 1);
  }
}

// The most frequent of tab, semicolon and comma outside quotes, the first of them on a tie; a comma
// when there is none.
char SeparatorNaglowka(std::string_view naglowek) {
  std::array<std::pair<char, int>, 3> liczby = {{{'\t', 0}, {';', 0}, {',', 0}}};
  bool wCudzyslowie = false;
  for (const char c : naglowek) {
    if (c == '"') wCudzyslowie = !wCudzyslowie;
    if (wCudzyslowie) continue;
    for (auto& [znak, ile] : liczby) ile += c == znak;
  }
  const auto najczestszy =
      std::max_element(liczby.begin(), liczby.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  return najczestszy->second > 0 ? najczestszy->first : ',';
}

}  // namespace

char WykryjSeparator(std::string_view poczatek) {
  bool zakonczona = false;
  return SeparatorNaglowka(PierwszaLinia(poczatek, zakonczona));
}

TTabela CzytajCsv(TPlikWejscia& wejscie, const TOdbiorWiersza& odbior, const TGraniceImportu& granice) {
  const std::string& plik = wejscie.Nazwa();
  TTabela tabela{plik, {}, 0, false, granice};
  // The separator is told by the header line, which may come after any number of blank lines.
  std::string poczatek;
  std::string_view naglowek;
  bool zakonczona = false;
  for (std::string_view kawalek;
       !zakonczona && poczatek.size() < GranicaNaglowka && !(kawalek = wejscie.Czytaj()).empty();) {
    poczatek.append(kawalek);
    naglowek = PierwszaLinia(poczatek, zakonczona);
  }
  const char separator = SeparatorNaglowka(naglowek);
  tabela.przecinekDziesietny = separator != ',';

  TStan stan(tabela, odbior);
  TParser parser(separator);
  TLicznikLinii licznik;
  int znakiPrzed = 0;  // of the current line, in the parts already parsed
  const auto parsuj = [&](std::string_view czesc, TNumerLinii linia, bool konczy) {
    if (stan.koniec) return;
    stan.linia = linia;
    const std::size_t przyjete = csv_parse(parser.get(), czesc.data(), czesc.size(), NaPole, NaKoniecWiersza, &stan);
    if (przyjete < czesc.size() && !stan.koniec) {
      // In strict mode libcsv stops at the byte that breaks the quoting rules.
      stan.Zakoncz(BladZnaku(plik, linia, znakiPrzed + Znaki(czesc.substr(0, przyjete)) + 1,
                             "cudzysłów nie na swoim miejscu; pole w cudzysłowie ujmuje się w nie całe, a cudzysłów "
                             "w nim się podwaja (\"\")"));
    }
    if (!stan.koniec) stan.SprawdzDlugosc(Otwarte(parser), konczy ? linia + 1 : linia);
    znakiPrzed = konczy ? 0 : znakiPrzed + Znaki(czesc);
  };
  licznik.Podziel(poczatek, parsuj);
  for (std::string_view kawalek; !stan.koniec && !(kawalek = wejscie.Czytaj()).empty();)
    licznik.Podziel(kawalek, parsuj);
  if (!stan.koniec) {
    stan.linia = licznik.Linia();
    if (csv_fini(parser.get(), NaPole, NaKoniecWiersza, &stan) != 0 && !stan.koniec) {
      stan.Zakoncz(BladLinii(plik, licznik.Linia() - TLicznikLinii::LiczbaKoncow(Otwarte(parser)),
                             "cudzysłów otwarty w tej linii nie jest zamknięty do końca pliku"));
    }
  }
  if (stan.blad) throw *stan.blad;
  if (tabela.kolumny.empty()) throw BladPliku(plik, "plik jest pusty: brak nagłówka z nazwami kolumn");
  return tabela;
}
