#pragma once

#include <string>

// The temporary files of the live writers (TPlikCaly), by absolute name, in a fixed table that a
// signal handler may read: UsunPlikiTymczasowe (TPlikCaly.h) removes them all.

// Takes a place for the name before the file is made, so that no temporary file exists unlisted;
// the place's number. BladZapisu of nazwaPliku when every place is taken.
int ZajmijMiejsceTymczasowego(const std::string& tymczasowa, const std::string& nazwaPliku);
void ZwolnijMiejsceTymczasowego(int miejsce) noexcept;
// Whether a live writer of this process holds the name.
bool JestZywymTymczasowym(const std::string& tymczasowa) noexcept;
