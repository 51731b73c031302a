#pragma once

#include <string>

#include "Kontrolka.h"

// The window as designed, before anything has happened: one table for every realisation.
inline constexpr const char* TytulOkna = "KNN";
inline constexpr const char* NapisPanelu = "Proszę czekać...";
inline constexpr int PoczatkowaPozycjaWatkow = 1;

// The caption or text a control starts with ("" where it has none).
std::string PoczatkowyTekst(Kontrolka k);
