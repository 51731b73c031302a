#pragma once

#include <cstdint>

// Heap allocations made so far by this test binary, on any thread.
int64_t LiczbaPrzydzialow();
