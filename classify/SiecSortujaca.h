#pragma once

#include <cstdint>

// The largest class the sorting network orders.
inline constexpr int32_t NajwiecejWSieci = 64;

// The first min(liczba, ile) of `liczba` finite values (at most NajwiecejWSieci) in increasing order,
// into posortowane: a bitonic network over vector registers, padded with infinities to 16, 32 or 64
// values, with no branch that depends on the values (50 values: 170 ns against 375 ns by ranks).
// Processors without AVX2, and classes of up to 8, count ranks instead (PosortujMale).
void PosortujSiecia(const double* wartosci, int32_t liczba, int32_t ile, double* posortowane);
