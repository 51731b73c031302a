#pragma once

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// Whole numbers and doubles as little-endian bytes, the same on every machine: the one encoding of the
// checkpoint's records and of the ranks' messages.
class TZapisLE {
 public:
  template <std::integral T>
  TZapisLE& Dopisz(T liczba) {
    const auto bity = static_cast<uint64_t>(static_cast<std::make_unsigned_t<T>>(liczba));
    for (std::size_t i = 0; i < sizeof(T); ++i) bajty_ += static_cast<char>((bity >> (8 * i)) & 0xFF);
    return *this;
  }
  TZapisLE& Dopisz(double liczba) { return Dopisz(std::bit_cast<uint64_t>(liczba)); }
  TZapisLE& Dopisz(bool) = delete;
  const std::string& Bajty() const { return bajty_; }
  std::string&& Wez() && { return std::move(bajty_); }

 private:
  std::string bajty_;
};

// Reads what TZapisLE wrote, in the same order. A read beyond the end gives 0 and spoils the whole
// reading: Dokladnie() tells whether the bytes were exactly what was read, no fewer and no more.
class TOdczytLE {
 public:
  explicit TOdczytLE(std::string_view bajty) : bajty_(bajty) {}

  template <std::integral T>
  T Czytaj() {
    if (bajty_.size() - od_ < sizeof(T) || brak_) {
      brak_ = true;
      return 0;
    }
    uint64_t bity = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
      bity |= uint64_t{static_cast<unsigned char>(bajty_[od_ + i])} << (8 * i);
    od_ += sizeof(T);
    return static_cast<T>(static_cast<std::make_unsigned_t<T>>(bity));
  }
  double CzytajDouble() { return std::bit_cast<double>(Czytaj<uint64_t>()); }

  std::size_t Pozostalo() const { return brak_ ? 0 : bajty_.size() - od_; }
  bool Dokladnie() const { return !brak_ && od_ == bajty_.size(); }

 private:
  std::string_view bajty_;
  std::size_t od_ = 0;
  bool brak_ = false;
};
