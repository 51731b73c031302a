#pragma once

#include <cstdint>
#include <memory>

#include "TMagazynDanych.h"

// Two-decimal values around class centres, like bench/generuj.py writes; the same for the same sizes.
std::unique_ptr<TMagazynDanych> Zbior(int32_t atrybuty, int32_t klasy, int32_t naKlase, int32_t testowe);
