// The files an import writes: their texts and their writing.
#include "Format.h"
#include "Import.h"
#include "ZapisCalosci.h"

std::string TekstTab(const TCzescImportu& czesc) {
  std::string tekst;
  for (std::size_t w = 0; w < czesc.wartosci.size(); ++w) {
    for (const double wartosc : czesc.wartosci[w]) tekst += LiczbaKrotka(wartosc) + ' ';
    tekst += std::to_string(czesc.etykiety[w]) + '\n';
  }
  return tekst;
}

std::string TekstKlas(const TImport& import) {
  std::string tekst;
  // Vector index k holds the class of label k + 1, matching the labels written in the tab files.
  for (std::size_t k = 0; k < import.klasy.size(); ++k) tekst += std::to_string(k + 1) + '\t' + import.klasy[k] + '\n';
  return tekst;
}

// The attribute count drives the loop, so both parameter vectors must hold an entry for each name.
std::string TekstSkalowania(const TImport& import) {
  std::string tekst(NazwaSkali(import.skala));
  tekst += '\n';
  for (std::size_t a = 0; a < import.atrybuty.size(); ++a) {
    tekst += std::to_string(a + 1) + '\t' + import.atrybuty[a] + '\t' + LiczbaKrotka(import.parametry.przesuniecie[a]) +
             '\t' + LiczbaKrotka(import.parametry.dzielnik[a]) + '\n';
  }
  return tekst;
}

// All four texts are complete before ZapiszCalosc is called, so writing starts only with
// everything ready.
void ZapiszImport(const TImport& import, const std::string& folder) {
  ZapiszCalosc(folder, {{PlikTreningowy, TekstTab(import.treningowa)},
                        {PlikTestowy, TekstTab(import.testowa)},
                        {PlikKlas, TekstKlas(import)},
                        {PlikSkalowania, TekstSkalowania(import)}});
}

TImport Importuj(const TUstawieniaImportu& ustawienia, const std::string& folder) {
  // Must come first: a refusal thrown here leaves before the folder is touched.
  TImport import = PrzygotujImport(ustawienia);
  ZapiszImport(import, folder);
  return import;
}
