#pragma once

#include <stdexcept>
#include <string>

// A run-time error that ends the handler it occurs in and is shown to the user with its text
// ("File not found", "Invalid numeric input", "Floating point overflow", ...).
class BladWykonania : public std::runtime_error {
 public:
  explicit BladWykonania(const std::string& tekst) : std::runtime_error(tekst) {}
};
