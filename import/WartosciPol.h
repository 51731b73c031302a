#pragma once

#include <optional>
#include <string_view>

// How the text of one field is read.

// The field without the spaces and tabs at its ends.
std::string_view Przytnij(std::string_view pole);

// An empty field, "?" or "NA": the value is missing.
bool BrakWartosci(std::string_view pole);

// A number as the tab files write one ([+|-] digits [. digits] [e [+|-] digits], '.' whatever the
// locale), blanks at its ends allowed, with at least one digit before any exponent (a lone "." or "e5"
// is no number here). With `przecinekDziesietny` a single comma in place of the point is read as the
// point. Nothing for any other text and for values beyond the range of a double.
std::optional<double> CzytajWartosc(std::string_view pole, bool przecinekDziesietny);
