#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "NumerLinii.h"
#include "TTabela.h"

// Which columns the objects are made of, each named by its header name or by its number from 1.
struct TWyborKolumn {
  std::optional<std::string> klasa;  // the last column when not given
  std::vector<std::string> pominiete;
};

// The objects of one file: the values of its attribute columns, in their order, and the class as
// written, with the line each object stands on.
struct TObiekty {
  std::string plik;
  std::vector<std::string> atrybuty;  // the attribute columns' names
  std::string nazwaKlasy;             // the class column's name
  int kolumnaKlasy = 0;               // its number from 1
  std::vector<int> kolumnyAtrybutow;  // the attribute columns' numbers from 1
  std::vector<std::vector<double>> wartosci;
  std::vector<std::string> klasy;
  std::vector<TNumerLinii> linie;
};

// The index (from 0) of the column that the text names: a header name that matches exactly, else a
// number from 1. Refuses a name no column has, a name several columns have, and a number out of range.
std::size_t ZnajdzKolumne(const TTabela& tabela, const std::string& nazwaLubNumer);

// Every data row as an object. Refuses (BladImportu, with the file, line and column): a missing value
// (empty, "?" or "NA"), an attribute value that is not a number, an attribute column declared
// non-numeric, a class not among the values its ARFF header declares, a tab or line break in a name
// that the text files would carry, more than 100 attributes, no attribute and no data row.
TObiekty NaObiekty(const TTabela& tabela, const TWyborKolumn& wybor);
