#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "NumerLinii.h"
#include "Skalowanie.h"
#include "UstawieniaImportu.h"
#include "ZapisCalosci.h"

// The files an import writes: the training part in tst.tab and the test part in trn.tab (the names the
// window opens at start), the class names of the labels and the scaling of the attributes.
inline constexpr const char* PlikTreningowy = "tst.tab";
inline constexpr const char* PlikTestowy = "trn.tab";
inline constexpr const char* PlikKlas = "klasy.txt";
inline constexpr const char* PlikSkalowania = "skalowanie.txt";

// One part's objects as the tab file holds them: scaled values and labels 1..C, with the line of the
// source file each object came from.
struct TCzescImportu {
  std::size_t liczbaAtrybutow = 0;
  std::vector<double> wartosci;  // object after object, liczbaAtrybutow values each
  std::vector<int32_t> etykiety;
  std::vector<TNumerLinii> linie;

  std::size_t Liczba() const { return etykiety.size(); }
  std::span<const double> Wartosci(std::size_t obiekt) const {
    return {wartosci.data() + obiekt * liczbaAtrybutow, liczbaAtrybutow};
  }
};

// An import worked out in memory, before anything is written.
struct TImport {
  TCzescImportu treningowa;
  TCzescImportu testowa;
  std::vector<std::string> atrybuty;  // the attribute columns' names, attribute 1 first
  std::vector<std::string> klasy;     // the class names, label 1 first
  TSkala skala = TSkala::Brak;
  TParametrySkali parametry;
};

// Reads the file(s), takes the objects, splits them or takes the test file, numbers the classes in the
// order of their first training object and scales. Refuses (BladImportu) whatever the tab files or the
// window could not take: beside the readers' and NaObiekty's refusals, a test file with other columns,
// more than 1000 training or 999 test objects, an empty test part, more than 20 classes, a test class
// the training part lacks, and values too near the limits of a double to scale.
TImport PrzygotujImport(const TUstawieniaImportu& ustawienia);

// The texts of the files. A tab file: one object per line, the values in the shortest form that reads
// back to the same double, then the label, separated by single spaces, each line ending with "\n";
// given to `pisz` line by line, so that no file's whole text is ever held. klasy.txt: "1<TAB>setosa"
// per class. skalowanie.txt: the scaling's name, then "1<TAB>name<TAB>shift<TAB>divisor" per attribute.
void PiszTab(const TCzescImportu& czesc, const TPisanie& pisz);
std::string TekstKlas(const TImport& import);
std::string TekstSkalowania(const TImport& import);

// Writes the four files into the folder (made when missing), each whole or not at all: each goes to a
// temporary file beside it, and only when all four are written are they renamed into place. Failures
// are BladImportu naming the file.
void ZapiszImport(const TImport& import, const std::string& folder);

// The whole import: PrzygotujImport, then ZapiszImport into the folder. A refusal writes nothing.
TImport Importuj(const TUstawieniaImportu& ustawienia, const std::string& folder);
