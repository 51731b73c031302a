#include "Rangi.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "BladWykonania.h"
#include "LiczbyTekstowe.h"

namespace {

// The Open MPI module's path, relative to the program's folder unless absolute; empty in a build
// without Open MPI.
constexpr std::string_view ModulMpi = KNN_MODUL_MPI;

// A process started without mpirun: the only rank, with no other to share a search with.
class TJedynaRanga final : public TRangi {
 public:
  int Ranga() const override { return 0; }
  int Rozmiar() const override { return 1; }
  std::string Porownaj(const std::string&) const override { return ""; }
  [[noreturn]] void PorzucWszystkie(int kod) const override { std::_Exit(kod); }
  std::unique_ptr<TPomocnicyPorcji> Pomocnicy(TNadzorRang) const override { return nullptr; }
  // Rank 0 is this process: there is no other rank's search to take part in.
  void PracujDlaRangiZero(const TMagazynDanych&, TFunkcjaOdleglosci, int32_t, FrontEnd&,
                          const std::atomic<bool>&) const override {}
};

std::unique_ptr<TRangi> OtworzModul(int& argc, char**& argv) {
  std::filesystem::path sciezka(ModulMpi);
  if (sciezka.is_relative()) sciezka = std::filesystem::read_symlink("/proc/self/exe").parent_path() / sciezka;
  // Global, as Open MPI's own components, loaded by it later, look for its symbols there.
  void* uchwyt = dlopen(sciezka.c_str(), RTLD_NOW | RTLD_GLOBAL);
  // A Debian installation carries the module in a package of its own, which a server may not have.
  if (uchwyt == nullptr)
    throw BladWykonania("cannot load the Open MPI module (Debian: the knn-mpi package): " + std::string(dlerror()));
  auto* otworz = reinterpret_cast<TOtworzRangiMpi*>(dlsym(uchwyt, NazwaWejsciaModulu));
  if (otworz == nullptr)
    throw BladWykonania(sciezka.string() + ": no " + NazwaWejsciaModulu + ": " + std::string(dlerror()));
  // The module stays loaded to the end of the process: MPI is finished in the object's destructor.
  return std::unique_ptr<TRangi>(otworz(&argc, &argv));
}

}  // namespace

bool WZadaniuMpi() {
  return !ModulMpi.empty() && (std::getenv("OMPI_COMM_WORLD_SIZE") != nullptr || std::getenv("PMIX_RANK") != nullptr);
}

int RangaZSrodowiska() {
  if (!WZadaniuMpi()) return 0;
  for (const char* zmienna : {"OMPI_COMM_WORLD_RANK", "PMIX_RANK"})
    if (const char* wartosc = std::getenv(zmienna)) return CzytajLiczbeCalkowita(wartosc).value_or(0);
  return 0;
}

std::unique_ptr<TRangi> OtworzRangi(int& argc, char**& argv) {
  if (WZadaniuMpi()) return OtworzModul(argc, argv);
  return std::make_unique<TJedynaRanga>();
}
