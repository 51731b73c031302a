#pragma once

#include <cstdint>

// A line of a data file, numbered from 1: a file may hold more lines than an int counts.
using TNumerLinii = int64_t;
