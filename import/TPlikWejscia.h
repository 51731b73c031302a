#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "BladImportu.h"
#include "NumerLinii.h"
#include "TOdczytPliku.h"
#include "TTabela.h"

// A data file to import, read from its beginning in pieces, so that a file too large to import is
// refused without being held in memory. A UTF-8 byte-order mark at its start is left out. Failures are
// BladImportu naming the file and saying in words what the system reported.
class TPlikWejscia {
 public:
  explicit TPlikWejscia(const std::string& nazwa, std::size_t bajtyLinii = MaksBajtowLinii);

  // The next piece of the file; empty at its end. Valid until the next call.
  std::string_view Czytaj();
  // Reading starts again from the beginning.
  void NaPoczatek();
  // The name as the user gave it, for the messages.
  const std::string& Nazwa() const { return nazwa_; }
  // The most bytes of one line CzytajLinie holds.
  std::size_t BajtyLinii() const { return bajtyLinii_; }

 private:
  static constexpr std::size_t RozmiarBufora = 64 * 1024;

  std::size_t Doczytaj(std::size_t od);

  std::string nazwa_;
  std::size_t bajtyLinii_;
  TOdczytPliku plik_;
  bool poczatek_ = true;
  std::unique_ptr<char[]> bufor_ = std::make_unique_for_overwrite<char[]>(RozmiarBufora);
};

// Counts lines as an editor does: a line ends at "\n", at "\r\n" or at a lone "\r". Lines are
// numbered from 1.
class TLicznikLinii {
 public:
  // Cuts the piece after each byte that ends a line and hands on every part, `czesc(tekst, linia,
  // konczy)`, with the number of the line it lies on (a line's ending lies on that line) and whether
  // it ends that line. The "\n" of a "\r\n" comes as a part of its own, which ends nothing.
  template <typename Czesc>
  void Podziel(std::string_view kawalek, Czesc&& czesc) {
    while (!kawalek.empty()) {
      const std::size_t koniec = KoniecLinii(kawalek);
      if (koniec == std::string_view::npos) {
        czesc(kawalek, linia_, false);
        poCR_ = false;
        return;
      }
      const bool konczy = kawalek[koniec] == '\r' || koniec > 0 || !poCR_;
      czesc(kawalek.substr(0, koniec + 1), linia_, konczy);
      if (koniec > 0) poCR_ = false;
      Przejdz(kawalek[koniec]);
      kawalek.remove_prefix(koniec + 1);
    }
  }
  TNumerLinii Linia() const { return linia_; }

  // Where the first "\r" or "\n" of the text is; npos when there is none. It looks only as far as
  // the first "\n", so cutting a text into its lines takes one pass.
  static std::size_t KoniecLinii(std::string_view tekst);
  // The line endings inside a text, counted by the same rule.
  static TNumerLinii LiczbaKoncow(std::string_view tekst);

 private:
  void Przejdz(char znak) {
    // The "\n" of a "\r\n" ends no second line.
    if (znak == '\r' || !poCR_) ++linia_;
    poCR_ = znak == '\r';
  }

  TNumerLinii linia_ = 1;
  bool poCR_ = false;
};

// Reads the file line by line, `linia(tekst, numer)` for each, without its ending, until the end or
// until it returns false. A line longer than the file's BajtyLinii is refused (BladImportu) once that much of it
// is read.
template <typename Linia>
void CzytajLinie(TPlikWejscia& plik, Linia&& linia) {
  TLicznikLinii licznik;
  std::string biezaca;
  bool dalej = true;
  for (std::string_view kawalek = plik.Czytaj(); dalej && !kawalek.empty(); kawalek = plik.Czytaj()) {
    licznik.Podziel(kawalek, [&](std::string_view czesc, TNumerLinii numer, bool konczy) {
      if (!dalej) return;
      if (!konczy) {
        if (czesc.back() != '\n') biezaca.append(czesc);
      } else {
        biezaca.append(czesc.substr(0, czesc.size() - 1));
      }
      if (biezaca.size() > plik.BajtyLinii()) throw BladDlugosciLinii(plik.Nazwa(), numer, plik.BajtyLinii());
      if (!konczy) return;
      dalej = linia(std::string_view(biezaca), numer);
      biezaca.clear();
    });
  }
  if (dalej && !biezaca.empty()) linia(std::string_view(biezaca), licznik.Linia());
}
