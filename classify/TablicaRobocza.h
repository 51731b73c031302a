#pragma once

#include <array>
#include <cstddef>
#include <vector>

// A working table of one call: on the stack when it fits in N entries (the window's store always
// does, so such a call allocates nothing), on the heap otherwise. Entries are not initialised.
template <class T, std::size_t N>
class TTablicaRobocza {
 public:
  explicit TTablicaRobocza(std::size_t rozmiar) {
    if (rozmiar > N) sterta_.resize(rozmiar);
    dane_ = rozmiar > N ? sterta_.data() : stos_.data();
  }
  TTablicaRobocza(const TTablicaRobocza&) = delete;
  TTablicaRobocza& operator=(const TTablicaRobocza&) = delete;
  T& operator[](std::size_t i) { return dane_[i]; }

 private:
  std::array<T, N> stos_;
  std::vector<T> sterta_;
  T* dane_ = nullptr;
};
