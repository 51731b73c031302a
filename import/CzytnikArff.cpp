#include "CzytnikArff.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "BladImportu.h"
#include "WartosciPol.h"

namespace {

bool Odstep(char c) { return c == ' ' || c == '\t'; }

// ASCII letters in lower case; other bytes as they are, whatever the locale.
std::string Male(std::string_view tekst) {
  std::string male(tekst);
  for (char& c : male)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return male;
}

// The keyword at the start of a line and what follows it: "@attribute", "x numeric".
std::pair<std::string, std::string_view> SlowoKluczowe(std::string_view linia) {
  // Without a blank, find_first_of gives npos; min turns that into the line's length, so a lone
  // "@data" is all keyword with an empty rest.
  const std::size_t koniec = std::min(linia.find_first_of(" \t"), linia.size());
  return {Male(linia.substr(0, koniec)), Przytnij(linia.substr(koniec))};
}

// One line of an ARFF file: its text without the comment, its values, and its faults, named by the
// line and the character.
class TLinia {
 public:
  // Keeps a reference to the file name and a view of the text, so both must outlive the object;
  // here it lives for one call of TCzytnikArff::Linia.
  TLinia(const std::string& plik, TNumerLinii numer, std::string_view tekst)
      : plik_(plik), numer_(numer), tekst_(tekst) {}

  // The line up to a % outside quotes.
  std::string_view BezKomentarza() const {
    char cudzyslow = 0;
    for (std::size_t i = 0; i < tekst_.size(); ++i) {
      const char c = tekst_[i];
      if (cudzyslow) {
        // Skips the escaped character, so a backslashed quote does not close the value: 'a\'%b' %
        // note is cut at the second %, not the first.
        if (c == '\\')
          ++i;
        else if (c == cudzyslow)
          cudzyslow = 0;
      } else if (c == '\'' || c == '"') {
        cudzyslow = c;
      } else if (c == '%') {
        return tekst_.substr(0, i);
      }
    }
    // A quote left open also ends here, with the whole line returned; WartoscWCudzyslowie reports
    // it when it parses that value.
    return tekst_;
  }

  // A value in ' or " quotes starting at `pozycja`, with its backslash escapes undone; `pozycja` is then
  // past the closing quote.
  std::string WartoscWCudzyslowie(std::string_view tekst, std::size_t& pozycja) const {
    const char cudzyslow = tekst[pozycja];
    const std::size_t poczatek = pozycja;
    std::string wartosc;
    for (++pozycja; pozycja < tekst.size(); ++pozycja) {
      char c = tekst[pozycja];
      if (c == cudzyslow) {
        ++pozycja;
        return wartosc;
      }
      // n, t and r become control characters, and any other escaped character stands for itself. A
      // backslash that ends the text has nothing to escape and is kept, but the missing closing
      // quote is then refused below.
      if (c == '\\' && pozycja + 1 < tekst.size()) {
        c = tekst[++pozycja];
        if (c == 'n')
          c = '\n';
        else if (c == 't')
          c = '\t';
        else if (c == 'r')
          c = '\r';
      }
      wartosc += c;
    }
    throw Blad(tekst, poczatek, "cudzysłów nie jest zamknięty do końca linii");
  }

  // Comma-separated values, bare (blanks at their ends left out) or in quotes, into `wartosci`: the
  // first `najwiecej` of them; the rest only counted, so a line of more costs no memory. Their number.
  std::size_t Wartosci(std::string_view tekst, std::vector<std::string>& wartosci,
                       std::size_t najwiecej = std::string::npos) const {
    std::size_t liczba = 0;
    std::size_t i = 0;
    for (;; ++liczba) {
      const bool trzymana = liczba < najwiecej;
      while (i < tekst.size() && Odstep(tekst[i])) ++i;
      if (i < tekst.size() && (tekst[i] == '\'' || tekst[i] == '"')) {
        std::string wartosc = WartoscWCudzyslowie(tekst, i);
        if (trzymana) wartosci.push_back(std::move(wartosc));
        while (i < tekst.size() && Odstep(tekst[i])) ++i;
        if (i < tekst.size() && tekst[i] != ',') throw Blad(tekst, i, "po wartości w cudzysłowie ma być przecinek");
      } else {
        const std::size_t przecinek = std::min(tekst.find(',', i), tekst.size());
        if (trzymana) wartosci.emplace_back(Przytnij(tekst.substr(i, przecinek - i)));
        i = przecinek;
      }
      if (i >= tekst.size()) return liczba + 1;
      ++i;  // the comma
    }
  }

  BladImportu Blad(const std::string& tekst) const { return BladLinii(plik_, numer_, tekst); }
  // A fault at a byte of `tekst`, which is a part of this line.
  BladImportu Blad(std::string_view tekst, std::size_t pozycja, const std::string& opis) const {
    // The pointer difference finds where `tekst` starts in the line, so it must be a view into
    // tekst_, never a copy. UTF-8 continuation bytes are not counted: in "ż,'a" the quote is at
    // byte offset 3, with two characters before it, and is reported as character 3.
    const std::string_view przed(tekst_.data(), static_cast<std::size_t>(tekst.data() - tekst_.data()) + pozycja);
    const auto znaki = std::count_if(przed.begin(), przed.end(), [](char c) { return (c & 0xC0) != 0x80; });
    return BladZnaku(plik_, numer_, static_cast<int>(znaki) + 1, opis);
  }
  TNumerLinii Numer() const { return numer_; }

 private:
  const std::string& plik_;
  TNumerLinii numer_;
  std::string_view tekst_;
};

class TCzytnikArff {
 public:
  TCzytnikArff(const std::string& plik, const TOdbiorWiersza& odbior, const TGraniceImportu& granice)
      : odbior_(odbior) {
    tabela_.plik = plik;
    tabela_.granice = granice;
  }

  // False when the reading is over.
  bool Linia(std::string_view tekst, TNumerLinii numer) {
    const TLinia linia(tabela_.plik, numer, tekst);
    const std::string_view tresc = Przytnij(linia.BezKomentarza());
    if (tresc.empty()) return true;
    if (dane_) {
      Wiersz(linia, tresc);
      return true;
    }
    Deklaracja(linia, tresc);
    return !(dane_ && !odbior_);
  }

  // Moves the table out, so call it once, after the last line. A file with @data but no rows is
  // accepted here.
  TTabela Koniec() {
    if (!dane_) throw BladPliku(tabela_.plik, "brak @data: plik ARFF kończy się przed danymi");
    return std::move(tabela_);
  }

 private:
  void Deklaracja(const TLinia& linia, std::string_view tresc) {
    const auto [slowo, reszta] = SlowoKluczowe(tresc);
    if (slowo == "@relation") return;
    if (slowo == "@attribute") {
      Atrybut(linia, reszta);
    } else if (slowo == "@data") {
      // Guarantees that a finished table has at least one column.
      if (tabela_.kolumny.empty()) throw linia.Blad("@data przed pierwszym @attribute");
      dane_ = true;
    } else {
      throw linia.Blad("oczekiwano @relation, @attribute lub @data, a jest " + WCudzyslowie(std::string(tresc)));
    }
  }

  void Atrybut(const TLinia& linia, std::string_view reszta) {
    TKolumna kolumna;
    kolumna.linia = linia.Numer();
    std::size_t i = 0;
    if (!reszta.empty() && (reszta[0] == '\'' || reszta[0] == '"')) {
      kolumna.nazwa = linia.WartoscWCudzyslowie(reszta, i);
    } else {
      i = std::min(reszta.find_first_of(" \t{"), reszta.size());
      kolumna.nazwa = reszta.substr(0, i);
    }
    const std::string_view typ = Przytnij(reszta.substr(i));
    if (kolumna.nazwa.empty() || typ.empty()) throw linia.Blad("@attribute ma podać nazwę i typ");
    const std::string rodzaj = Male(typ.substr(0, std::min(typ.find_first_of(" \t"), typ.size())));
    if (typ.front() == '{') {
      if (typ.back() != '}') throw linia.Blad("lista wartości atrybutu nominalnego nie kończy się na }");
      kolumna.rodzaj = TRodzajKolumny::Nominalna;
      // As many as a line has columns: a list of more is no class, and holding it would cost memory.
      const std::size_t najwiecej = tabela_.granice.kolumnyPliku;
      if (linia.Wartosci(typ.substr(1, typ.size() - 2), kolumna.wartosci, najwiecej) > najwiecej) {
        throw linia.Blad("lista ma ponad " + std::to_string(najwiecej) + " wartości, a import przyjmuje najwyżej tyle");
      }
    } else if (rodzaj == "numeric" || rodzaj == "real" || rodzaj == "integer") {
      kolumna.rodzaj = TRodzajKolumny::Liczbowa;
    } else if (rodzaj == "string" || rodzaj == "date") {
      kolumna.rodzaj = TRodzajKolumny::Inna;
    } else {
      throw linia.Blad("typ " + WCudzyslowie(std::string(typ)) +
                       " nie jest obsługiwany; atrybut ma być numeric, real, integer, {wartości}, string lub date");
    }
    if (tabela_.kolumny.size() == tabela_.granice.kolumnyPliku)
      throw BladNadmiaruKolumn(tabela_.plik, linia.Numer(), tabela_.granice);
    tabela_.kolumny.push_back(std::move(kolumna));
  }

  void Wiersz(const TLinia& linia, std::string_view tresc) {
    if (tresc.front() == '{') throw linia.Blad("wiersze rzadkie ({indeks wartość, ...}) nie są obsługiwane");
    std::vector<std::string> pola;
    const std::size_t liczba = linia.Wartosci(tresc, pola, tabela_.kolumny.size());
    if (liczba != tabela_.kolumny.size()) {
      throw linia.Blad("liczba wartości " + std::to_string(liczba) + " nie zgadza się z liczbą atrybutów (" +
                       std::to_string(tabela_.kolumny.size()) + ")");
    }
    if (tabela_.liczbaWierszy == tabela_.granice.wierszePliku)
      throw BladNadmiaruWierszy(tabela_.plik, linia.Numer(), tabela_.granice);
    TWierszTabeli wiersz{linia.Numer(), std::move(pola)};
    odbior_(tabela_, wiersz);
    ++tabela_.liczbaWierszy;
  }

  TTabela tabela_;
  const TOdbiorWiersza& odbior_;  // none: the header alone
  bool dane_ = false;
};

}  // namespace

// Reads from the current position and leaves the file moved on, so the caller must rewind before
// the real reading. A file with nothing but blanks and comments is not ARFF.
bool JestArff(TPlikWejscia& wejscie) {
  bool arff = false;
  CzytajLinie(wejscie, [&](std::string_view tekst, TNumerLinii) {
    const std::string_view linia = Przytnij(tekst);
    if (linia.empty() || linia.front() == '%') return true;
    arff = SlowoKluczowe(linia).first == "@relation";
    return false;
  });
  return arff;
}

TTabela CzytajArff(TPlikWejscia& wejscie, const TOdbiorWiersza& odbior, const TGraniceImportu& granice) {
  TCzytnikArff czytnik(wejscie.Nazwa(), odbior, granice);
  CzytajLinie(wejscie, [&](std::string_view tekst, TNumerLinii numer) { return czytnik.Linia(tekst, numer); });
  return czytnik.Koniec();
}
