#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// A uniform choice from 0..n-1 (n >= 1) by rejection from the generator's 32-bit outputs: the same
// numbers with every standard library, unlike std::uniform_int_distribution.
uint32_t LosujPonizej(std::mt19937& generator, uint32_t n);

// The elements in a random order (Fisher-Yates from the last element down), the same for the same
// generator state with every standard library, unlike std::shuffle.
void Przetasuj(std::vector<std::size_t>& elementy, std::mt19937& generator);

// Which objects go to the test part: of each class (taken in the order of their first object) the
// share `udzial` of its n objects, rounded to the nearest whole number, ties up, and at most n - 1 so
// that every class keeps a training object; chosen by one generator seeded with `ziarno`, class after
// class, so the same classes, share and seed always choose the same objects.
std::vector<bool> WybierzTestowe(const std::vector<std::string>& klasy, double udzial, uint32_t ziarno);
