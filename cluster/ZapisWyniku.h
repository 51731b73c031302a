#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "PorcjeKombinacji.h"

// A chunk's results as bytes, the same on every machine: its index, whether a failure ended it, and
// every accuracy as the bits of its double, all little-endian. For the checkpoint's records and the
// ranks' messages.
std::string ZapiszWynik(const TWynikPorcji& wynik);
// Nothing when the bytes are not a whole record of that form.
std::optional<TWynikPorcji> OdczytajWynik(std::string_view bajty);
