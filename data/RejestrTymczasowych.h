#pragma once

#include <string>

// The temporary files of the live writers (TPlikCaly), by absolute name: UsunPlikiTymczasowe
// (TPlikCaly.h) removes them all for a program that a signal ends.

// Takes a place for the name before the file is made, so that no temporary file exists unlisted;
// the place's number.
int ZajmijMiejsceTymczasowego(const std::string& tymczasowa);
void ZwolnijMiejsceTymczasowego(int miejsce) noexcept;
// Whether a live writer of this process holds the name.
bool JestZywymTymczasowym(const std::string& tymczasowa) noexcept;
