#pragma once

#include <cstdint>
#include <string>

// What tells one copy of a data file from another: its size and the CRC-32 of its bytes.
struct TOdciskPliku {
  uint64_t Rozmiar = 0;
  uint32_t Suma = 0;

  bool operator==(const TOdciskPliku&) const = default;
  // "SIZE bytes, CRC-32 xxxxxxxx"
  std::string Tekst() const;
};

// std::runtime_error naming the file and the system's reason when it cannot be read.
TOdciskPliku OdciskPliku(const std::string& sciezka);
