#pragma once

#include <string>
#include <string_view>

#include "TPlikWejscia.h"
#include "TTabela.h"

// The field separator of a CSV or TSV file, from its first line that holds anything but blanks (or
// from all of the text when that line does not end in it): the most frequent of tab, semicolon and
// comma outside quotes; a tie goes to the tab, then to the semicolon; a line with none of them (one
// column) is taken as comma-separated.
char WykryjSeparator(std::string_view poczatek);

// A CSV or TSV file, read from its beginning: a header line naming the columns, then one row per record, fields quoted
// as in RFC 4180 ("a ""b"", c" is one field), blanks around unquoted fields left out, blank lines skipped, a UTF-8
// byte-order mark at the start ignored, lines ending in "\n", "\r\n" or "\r". Each row goes to `odbior` as it is read;
// without one the reading stops after the header. Refuses (BladImportu) malformed quotes, a header of numbers only (a
// file without a header), a row with another number of fields than the header, and more rows than a file may hold.
TTabela CzytajCsv(TPlikWejscia& wejscie, const TOdbiorWiersza& odbior, const TGraniceImportu& granice);
