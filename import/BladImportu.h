#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include "NumerLinii.h"

struct TGraniceImportu;

// Data the import refuses, with a text that names the file and, where there is one, the line and the
// column, so the user can find and mend the place. Nothing has been written when it is raised.
class BladImportu : public std::runtime_error {
 public:
  explicit BladImportu(const std::string& tekst) : std::runtime_error(tekst) {}
};

// "dane.csv: tekst"
BladImportu BladPliku(const std::string& plik, const std::string& tekst);
// A folder, a FIFO, a device or a socket where the import reads or writes a file, by its kind (st_mode):
// "dane.csv: potok nazwany (FIFO), nie zwykły plik".
BladImportu BladNiezwyklegoPliku(const std::string& plik, unsigned int rodzaj);
// "dane.csv, linia 7: tekst"
BladImportu BladLinii(const std::string& plik, TNumerLinii linia, const std::string& tekst);
// "dane.csv, linia 7, znak 12: tekst"; the character counted from 1 in UTF-8 characters.
BladImportu BladZnaku(const std::string& plik, TNumerLinii linia, int znak, const std::string& tekst);
// "dane.csv, linia 7, kolumna 3 (sepal_width): tekst"; the column numbered from 1 as in the header.
BladImportu BladPola(const std::string& plik, TNumerLinii linia, int kolumna, const std::string& nazwa,
                     const std::string& tekst);
// A file with more data rows than a training and a test part can hold together; the line of the first
// row too many.
BladImportu BladNadmiaruWierszy(const std::string& plik, TNumerLinii linia, const TGraniceImportu& granice);

// The first column past the most a line may have, on the line it stands on.
BladImportu BladNadmiaruKolumn(const std::string& plik, TNumerLinii linia, const TGraniceImportu& granice);
// A line longer than the readers hold.
BladImportu BladDlugosciLinii(const std::string& plik, TNumerLinii linia, std::size_t bajtyLinii);

// The text in typographic quotes: „tekst”.
std::string WCudzyslowie(const std::string& tekst);
