// The inner loops of the fast evaluator on data shaped like the workloads: distances of one test
// object, the per-class K nearest, and the sums of every K.
#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>
#include <vector>

#include "PrzedzialySum.h"
#include "SzybkiKlasyfikator.h"
#include "UlozenieDanych.h"
#include "WszystkieK.h"
#include "ZbiorPomiarowy.h"

namespace {

std::vector<int32_t> Wszystkie(int32_t n) {
  std::vector<int32_t> a(n);
  std::iota(a.begin(), a.end(), 0);
  return a;
}

void Odleglosci100(benchmark::State& stan) {
  const auto dane = Zbior(100, 2, 500, 16);
  const TUlozenieDanych u = UlozDane(*dane, Wszystkie(100));
  std::vector<double> wynik(std::size_t(u.liczbaBlokow) * WierszeBloku);
  int32_t s = 0;
  for (auto _ : stan) {
    benchmark::DoNotOptimize(Odleglosci(TMiara::Kartezjanska, u, s, wynik.data()));
    s = (s + 1) % u.liczbaTestowych;
  }
  stan.counters["ns/term"] = benchmark::Counter(double(stan.iterations()) * 1000 * 100,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(Odleglosci100);

void NajblizszeK5(benchmark::State& stan) {
  const auto dane = Zbior(14, 3, 100, 16);
  const TUlozenieDanych u = UlozDane(*dane, Wszystkie(14));
  std::vector<std::vector<double>> odleglosci(u.liczbaTestowych, std::vector<double>(u.liczbaBlokow * WierszeBloku));
  for (int32_t s = 0; s < u.liczbaTestowych; ++s) Odleglosci(TMiara::Kartezjanska, u, s, odleglosci[s].data());
  TPrzewidywanie przewidywanie(u, TMiara::Kartezjanska, 5);
  int32_t s = 0;
  for (auto _ : stan) {
    benchmark::DoNotOptimize(przewidywanie.KlasaZOdleglosci(odleglosci[s].data()));
    s = (s + 1) % u.liczbaTestowych;
  }
}
BENCHMARK(NajblizszeK5);

// The class sums of every K for one class of stan.range(0) objects (W2: 500, W4: 50).
void SumyWszystkichKKlasy(benchmark::State& stan) {
  const int32_t m = static_cast<int32_t>(stan.range(0));
  const auto dane = Zbior(20, 2, m, 16);
  const TUlozenieDanych u = UlozDane(*dane, Wszystkie(20));
  std::vector<double> odleglosci(u.liczbaBlokow * WierszeBloku), sumy(m), posortowane(m);
  Odleglosci(TMiara::Kartezjanska, u, 0, odleglosci.data());
  for (auto _ : stan) {
    SumyWszystkichK(odleglosci.data(), m, m, sumy.data(), posortowane.data());
    benchmark::DoNotOptimize(sumy.data());
  }
}
BENCHMARK(SumyWszystkichKKlasy)->Arg(50)->Arg(500);

// The order of a small class's distances (W4: 50), as every K's bounds need it.
void PosortujMale50(benchmark::State& stan) {
  const auto dane = Zbior(10, 3, 50, 16);
  const TUlozenieDanych u = UlozDane(*dane, Wszystkie(10));
  std::vector<double> odleglosci(u.liczbaBlokow * WierszeBloku), posortowane(50);
  Odleglosci(TMiara::Kartezjanska, u, 0, odleglosci.data());
  for (auto _ : stan) {
    PosortujMale(odleglosci.data(), 50, 50, posortowane.data());
    benchmark::DoNotOptimize(posortowane.data());
  }
}
BENCHMARK(PosortujMale50);

}  // namespace

BENCHMARK_MAIN();
