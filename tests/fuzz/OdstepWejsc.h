#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string_view>

// Whether every input is also loaded behind the spaces, not one in 32: the replay of the saved inputs
// sets it, as it runs few of them.
inline bool OdstepKazdegoWejscia = false;

// The readers' buffer: a padding of about this size puts the buffer's end inside the text.
inline constexpr std::size_t BuforCzytnika = 64 * 1024;

// Whether the input is also read behind a padding: one in 32, chosen by its bytes so a rerun does the
// same, or every one in the replay. Reading the padding costs many times the plain reading.
inline bool ZaOdstepem(std::string_view wejscie) {
  return OdstepKazdegoWejscia || std::hash<std::string_view>{}(wejscie) % 32 == 0;
}

// The padding's length for a text of that length: the buffer's end falls in the text's first half.
inline std::size_t DlugoscOdstepu(std::size_t dlugoscTekstu) {
  return BuforCzytnika - std::min(dlugoscTekstu / 2, BuforCzytnika - 1);
}
