#include "LicznikPrzydzialow.h"

#include <atomic>
#include <cstdlib>
#include <new>

// This binary's own global allocation functions: they count, so a test can show that a call allocates nothing.
namespace {
std::atomic<int64_t> przydzialy{0};
}  // namespace

int64_t LiczbaPrzydzialow() { return przydzialy.load(); }

void* operator new(std::size_t rozmiar) {
  ++przydzialy;
  if (void* pamiec = std::malloc(rozmiar == 0 ? 1 : rozmiar)) return pamiec;
  throw std::bad_alloc();
}

// The nothrow form too (std::stable_sort's buffer), or a sanitizer's own would hand out what the
// replaced delete then frees.
void* operator new(std::size_t rozmiar, const std::nothrow_t&) noexcept {
  ++przydzialy;
  return std::malloc(rozmiar == 0 ? 1 : rozmiar);
}

void operator delete(void* pamiec) noexcept { std::free(pamiec); }
void operator delete(void* pamiec, std::size_t) noexcept { std::free(pamiec); }
