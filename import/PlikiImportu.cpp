// The files an import writes: their texts and their writing.
#include "Format.h"
#include "Import.h"
#include "ZapisCalosci.h"

// Each object reaches `pisz` as one complete line in a single call. Values 0.5 and 0.25 with label
// 2 give "0.5 0.25 2" and the line end; the space after each value also separates the label.
void PiszTab(const TCzescImportu& czesc, const TPisanie& pisz) {
  std::string linia;
  for (std::size_t w = 0; w < czesc.Liczba(); ++w) {
    linia.clear();
    for (const double wartosc : czesc.Wartosci(w)) linia += LiczbaKrotka(wartosc) + ' ';
    linia += std::to_string(czesc.etykiety[w]) + '\n';
    pisz(linia);
  }
}

// One line per class holds because TZbieranieObiektow::Dodaj refuses class names with a tab or a
// line end.
std::string TekstKlas(const TImport& import) {
  std::string tekst;
  for (std::size_t k = 0; k < import.klasy.size(); ++k) tekst += std::to_string(k + 1) + '\t' + import.klasy[k] + '\n';
  return tekst;
}

// The attribute lines are written without scaling too, then with shift 0 and divisor 1, so a
// reader can apply the same formula in each case.
std::string TekstSkalowania(const TImport& import) {
  std::string tekst(NazwaSkali(import.skala));
  tekst += '\n';
  for (std::size_t a = 0; a < import.atrybuty.size(); ++a) {
    tekst += std::to_string(a + 1) + '\t' + import.atrybuty[a] + '\t' + LiczbaKrotka(import.parametry.przesuniecie[a]) +
             '\t' + LiczbaKrotka(import.parametry.dzielnik[a]) + '\n';
  }
  return tekst;
}

void ZapiszImport(const TImport& import, const std::string& folder) {
  // Captures the part by reference, so its values are not copied; `import` has to outlive the
  // writing.
  const auto tab = [](const TCzescImportu& czesc) { return [&czesc](const TPisanie& pisz) { PiszTab(czesc, pisz); }; };
  // The text is a temporary, so the writer takes it over and owns it.
  const auto tekst = [](std::string t) { return [t = std::move(t)](const TPisanie& pisz) { pisz(t); }; };
  ZapiszCalosc(folder, {{PlikTreningowy, tab(import.treningowa)},
                        {PlikTestowy, tab(import.testowa)},
                        {PlikKlas, tekst(TekstKlas(import))},
                        {PlikSkalowania, tekst(TekstSkalowania(import))}});
}

// Nothing touches the folder until PrzygotujImport has returned, so its exceptions leave existing
// files as they were.
TImport Importuj(const TUstawieniaImportu& ustawienia, const std::string& folder) {
  TImport import = PrzygotujImport(ustawienia);
  ZapiszImport(import, folder);
  return import;
}
