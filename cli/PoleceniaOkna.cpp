/*
 * Maps a run mode to the button and the click handler that start it, so that a caller can drive
 * the window's own command through the returned pair.
 */
#include "PoleceniaOkna.h"

TPolecenieOkna PolecenieOkna(TTrybPrzebiegu tryb) {
  switch (tryb) {
    case TTrybPrzebiegu::Pojedynczy:
      return {Kontrolka::Button2, &TLogikaOkna::Button2Click};
    case TTrybPrzebiegu::PoWszystkichK:
      return {Kontrolka::Button3, &TLogikaOkna::Button3Click};
    case TTrybPrzebiegu::Kombinacje:
      return {Kontrolka::Button4, &TLogikaOkna::Button4Click};
    case TTrybPrzebiegu::KombinacjeWszystkieK:
      return {Kontrolka::Button5, &TLogikaOkna::Button5Click};
  }
  return {Kontrolka::Button2, &TLogikaOkna::Button2Click};
}
