#pragma once

#include <cstdio>
#include <string>

#include "FrontEnd.h"

// What the console programs print, one way for all of them.

// One line on a standard stream, written at once.
void WypiszLinie(std::FILE* strumien, const std::string& linia);

// The five statistics a load shows in the window, one per line on standard output with the window's
// captions: "Liczba obiektów: 100" ... "Najmniejsza klasa: 33".
void WypiszStatystyki(const FrontEnd& okno);
