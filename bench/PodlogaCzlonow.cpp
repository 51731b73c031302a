// The floor of the distance loop on this machine: TERMS squared-difference terms, each formed in
// extended precision and added to its sum with one rounding to double, sixteen independent sums at a
// time over data that stay in the first-level cache, shared among THREADS threads. Prints the wall
// seconds; porownaj.py sets knn-batch's time for as many terms beside it.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "UlozenieDanych.h"

namespace {

constexpr int32_t Atrybuty = 64;

// One thread's share: passes over one block of 16 training rows against one test row.
double Przebiegi(int64_t przebiegi, uint32_t ziarno) {
  double x[Atrybuty], y[Atrybuty * WierszeBloku];
  for (double& v : x) v = (ziarno = ziarno * 1664525u + 1013904223u) >> 24;
  for (double& v : y) v = (ziarno = ziarno * 1664525u + 1013904223u) >> 24;
  double wynik = 0;
  for (int64_t p = 0; p < przebiegi; ++p) {
    double suma[WierszeBloku] = {};
    for (int32_t i = 0; i < Atrybuty; ++i) {
      const long double a = x[i];
      const double* b = y + i * WierszeBloku;
      for (int32_t r = 0; r < WierszeBloku; ++r) suma[r] = static_cast<double>(suma[r] + TKwadrat::Czlon(a - b[r]));
    }
    for (const double s : suma) wynik += s;
    x[p % Atrybuty] += 1;  // each pass sees other values, so none can be left out
  }
  return wynik;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s TERMS THREADS\n", argv[0]);
    return 2;
  }
  const int64_t czlony = std::strtoll(argv[1], nullptr, 10);
  const int32_t watki = std::atoi(argv[2]);
  if (czlony < 1 || watki < 1) {
    std::fprintf(stderr, "%s: TERMS and THREADS are whole numbers from 1\n", argv[0]);
    return 2;
  }
  const int64_t przebiegi = czlony / (int64_t{Atrybuty} * WierszeBloku) / watki + 1;
  std::vector<double> wyniki(static_cast<std::size_t>(watki));
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> pomocnicy;
  for (int32_t t = 0; t < watki; ++t)
    pomocnicy.emplace_back([&, t] { wyniki[std::size_t(t)] = Przebiegi(przebiegi, static_cast<uint32_t>(t + 1)); });
  for (auto& w : pomocnicy) w.join();
  const double sekundy = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  double razem = 0;
  for (const double w : wyniki) razem += w;
  std::printf("%.3f s for %lld terms on %d threads (%.3f ns per term and thread; checksum %g)\n", sekundy,
              static_cast<long long>(przebiegi * Atrybuty * WierszeBloku * watki), watki,
              sekundy * 1e9 * watki / static_cast<double>(przebiegi * Atrybuty * WierszeBloku * watki), razem);
  return 0;
}
