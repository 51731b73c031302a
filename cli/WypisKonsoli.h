#pragma once

#include <cstdio>
#include <string>

#include "FrontEnd.h"

// What the console programs print, one way for all of them.

// One line on a standard stream, written at once.
void WypiszLinie(std::FILE* strumien, const std::string& linia);

#include <vector>

// The five statistics a load shows in the window, with the window's captions: "Liczba obiektów: 100"
// ... "Najmniejsza klasa: 33".
std::vector<std::string> LinieStatystyk(const FrontEnd& okno);
