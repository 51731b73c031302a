#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "NumerLinii.h"
#include "TMagazynDanych.h"

// What a column's header says about its values. A CSV or TSV header declares nothing; an ARFF header
// declares numeric, nominal (with its values) and other (string, date) attributes.
enum class TRodzajKolumny { Niezadeklarowana, Liczbowa, Nominalna, Inna };

struct TKolumna {
  std::string nazwa;
  TRodzajKolumny rodzaj = TRodzajKolumny::Niezadeklarowana;
  std::vector<std::string> wartosci;  // the declared values of a nominal column
  TNumerLinii linia = 0;              // where the column is named: the header line or its @attribute line
};

// One data row: its fields as text, as many as the columns, and the line it starts on.
struct TWierszTabeli {
  TNumerLinii linia = 0;
  std::vector<std::string> pola;
};

// The most bytes of one line the readers hold (of a CSV row, the text of its fields, quoted line breaks
// included): a line of any length is refused in memory that does not grow with it.
inline constexpr std::size_t MaksBajtowLinii = 1 << 20;

// What one import takes at most, for the store its tab files are loaded into.
struct TGraniceImportu {
  std::size_t wierszePliku;  // data rows of one file
  std::size_t kolumnyPliku;  // columns of a line, and values of an ARFF nominal list
  std::size_t bajtyLinii;
  TPojemnosc pojemnosc;
};

// The most data rows one file may hold: a training part of 1000 objects and a test part of 999. Reading
// stops with a refusal past it, so a huge file is not held in memory only to be refused.
inline constexpr int MaksWierszyPliku = MaksObiektow + (MaksObiektow - 1);

// The most columns a line may have. A table takes 100 attributes and its class; the rest are columns left
// out, each named by the user, so a header of more is no table but a runaway line.
inline constexpr std::size_t MaksKolumnPliku = 10000;

inline constexpr TGraniceImportu GraniceOkna{MaksWierszyPliku, MaksKolumnPliku, MaksBajtowLinii, PojemnoscOkna};
// For a store sized to its data (--no-limits): its attributes with a class and as many columns left out
// as above, a line long enough for all their values.
inline constexpr TGraniceImportu GraniceBezGranic{
    std::size_t(PojemnoscBezGranic.treningowe) + std::size_t(PojemnoscBezGranic.testowe),
    std::size_t(PojemnoscBezGranic.atrybuty) + MaksKolumnPliku, std::size_t{64} << 20, PojemnoscBezGranic};

// A data file's header as read, and how many data rows followed it. The rows themselves go one by one
// to whoever reads the file (TOdbiorWiersza), so a file of any length is never held as text.
struct TTabela {
  std::string plik;  // the name as the user gave it, for the messages
  std::vector<TKolumna> kolumny;
  std::size_t liczbaWierszy = 0;
  // Fields are not separated by commas, so a comma in a number is its decimal point ("5,1").
  bool przecinekDziesietny = false;
  TGraniceImportu granice = GraniceOkna;
};

// What takes each data row as it is read: the table then holds the header and counts the rows before
// this one. It may take the fields' texts away.
using TOdbiorWiersza = std::function<void(const TTabela& tabela, TWierszTabeli& wiersz)>;
