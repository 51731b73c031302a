// The planning figure of a search spread over many machines: the processor time one thread spends per
// combination at real size (1000 training and 999 test objects, two classes) for a given attribute
// count, measured on a chunk from the middle of the one worker's sequence, where the masks hold as many
// attributes as on average. Prints the milliseconds per combination and the chunk's default size.
//   bench_czas_porcji ATTRIBUTES [K | all] [COMBINATIONS]
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "FrontEndBezEkranu.h"
#include "Odleglosci.h"
#include "PorcjeKombinacji.h"
#include "TWykonaniePorcji.h"
#include "ZbiorPomiarowy.h"

namespace {
double CzasProcesora() {
  timespec czas{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &czas);
  return static_cast<double>(czas.tv_sec) + static_cast<double>(czas.tv_nsec) / 1e9;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_czas_porcji ATTRIBUTES [K | all] [COMBINATIONS]\n");
    return 2;
  }
  const int32_t n = std::atoi(argv[1]);
  const bool wszystkieK = argc > 2 && std::string(argv[2]) == "all";
  const int32_t K = argc > 2 && !wszystkieK ? std::atoi(argv[2]) : 5;
  const int64_t kombinacji = argc > 3 ? std::atoll(argv[3]) : 1024;
  const auto dane = Zbior(n, 2, 500, 999);
  FrontEndBezEkranu okno;
  // Chunks of the given size; the one run begins half way through the sequence, past a block border.
  const TPodzialKombinacji podzial({wszystkieK, K, 0, kombinacji}, n, dane->Najmniejsza);
  const int64_t indeks = podzial.PorcjiNaWatek() / 2 + 1;
  const double start = CzasProcesora();
  {
    TWykonaniePorcji wykonanie(*dane, OdlegloscKartezjanska, podzial, okno, 1);
    wykonanie.Uruchom(indeks);
    while (wykonanie.Pracujace() > 0) {
      okno.CzekajNaZdarzenia();
      wykonanie.Zakonczone();
    }
  }
  const double sekundy = CzasProcesora() - start;
  std::printf(
      "%d attributes, %s: %.3f ms of processor time per combination over %lld combinations "
      "from %lld; default chunk %lld combinations\n",
      n, wszystkieK ? "every K" : ("K=" + std::to_string(K)).c_str(), sekundy * 1e3 / static_cast<double>(kombinacji),
      static_cast<long long>(kombinacji), static_cast<long long>(podzial.Porcja(indeks).Od),
      static_cast<long long>(DomyslnaWielkoscPorcji(*dane, wszystkieK, 0)));
}
