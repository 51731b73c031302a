#pragma once

#include "Kontrolka.h"
#include "OpcjeWsadu.h"
#include "TLogikaOkna.h"

// A run mode as the window's button that starts it and the handler of its click.
struct TPolecenieOkna {
  Kontrolka przycisk;
  void (TLogikaOkna::*klik)();
};

TPolecenieOkna PolecenieOkna(TTrybPrzebiegu tryb);
