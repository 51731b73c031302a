#pragma once

#include "FrontEnd.h"
#include "TMagazynDanych.h"

// The load command: reads the training file named in eBazaWiedzy and the test file named in
// eBazaTestowa into the store, or refuses them with a message. On success it fills the attribute
// list and the statistics and enables the run buttons. Whatever stops a load part-way (a refusal or
// an input error) is shown to the user and clears the analysis area, so no run button stays enabled
// on a store that did not load completely. Returns whether the load completed.
bool WczytajPliki(TMagazynDanych& dane, FrontEnd& okno);

// Empties the attribute list, shows "---" in the statistics and disables the run buttons. It changes
// nothing in the store.
void WyczyscAnalize(FrontEnd& okno);
