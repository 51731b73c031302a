#pragma once

#include <string>
#include <string_view>

// Numbers in the user's texts. Formatting never goes through the C library: once a window toolkit
// has set the process locale from the environment, printf would print Polish commas into files and
// strtod would stop reading at '.'.

// "%.Nf": the value rounded to the given number of decimals, with the given decimal separator;
// a negative value that rounds to zero loses its sign.
std::string FormatujStalo(double wartosc, int miejscaPoPrzecinku, std::string_view separator);

// The shortest text of a double that reads back to it, with '.': "5.1", "1e-07", "-0". For files that
// programs read.
std::string LiczbaKrotka(double wartosc);
