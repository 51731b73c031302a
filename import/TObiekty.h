#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NumerLinii.h"
#include "TTabela.h"
#include "WartosciObiektow.h"

// Which columns the objects are made of, each named by its header name or by its number from 1.
struct TWyborKolumn {
  std::optional<std::string> klasa;  // the last column when not given
  std::vector<std::string> pominiete;
};

// The objects of one file: the values of its attribute columns, in their order, and the class as
// written, with the line each object stands on. A few bytes per object beside its values, whatever the
// length of its text.
struct TObiekty {
  std::string plik;
  std::vector<std::string> atrybuty;   // the attribute columns' names
  std::string nazwaKlasy;              // the class column's name
  int kolumnaKlasy = 0;                // its number from 1
  std::vector<int> kolumnyAtrybutow;   // the attribute columns' numbers from 1
  TWartosciObiektow wartosci;          // a row of atrybuty.size() values per object
  std::vector<std::string> nazwyKlas;  // as written, in the order of their first object
  std::vector<int32_t> klasy;          // of each object, its class's place in nazwyKlas
  std::vector<TNumerLinii> linie;

  const std::string& Klasa(std::size_t obiekt) const { return nazwyKlas[std::size_t(klasy[obiekt])]; }
};

// The index (from 0) of the column that the text names: a header name that matches exactly, else a
// number from 1. Refuses a name no column has, a name several columns have, and a number out of range.
std::size_t ZnajdzKolumne(const TTabela& tabela, const std::string& nazwaLubNumer);

// The file read, every data row taken as an object as it comes (CzytajTabele), after `naNaglowek`, when
// given, has looked at the header. Refuses (BladImportu, with the file, line and column): beside the
// readers' refusals, a missing value (empty, "?" or "NA"), an attribute value that is not a number, an
// attribute column declared non-numeric, a class not among the values its ARFF header declares, a tab or
// line break in a name that the text files would carry, more attributes than the limits allow, no
// attribute and no data row.
TObiekty CzytajObiekty(const std::string& plik, const TWyborKolumn& wybor, const TGraniceImportu& granice,
                       const std::function<void(const TTabela&)>& naNaglowek = nullptr);
