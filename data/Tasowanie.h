#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

// A uniform choice from 0..n-1 (n >= 1) by rejection from the generator's 32-bit outputs: the same
// numbers with every standard library, unlike std::uniform_int_distribution.
uint32_t LosujPonizej(std::mt19937& generator, uint32_t n);

// The elements in a random order (Fisher-Yates from the last element down), the same for the same
// generator state with every standard library, unlike std::shuffle.
void Przetasuj(std::vector<std::size_t>& elementy, std::mt19937& generator);
