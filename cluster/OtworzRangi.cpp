#include "Rangi.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

#include "BladWykonania.h"

bool UruchomionyPrzezMpirun() {
  return std::getenv("OMPI_COMM_WORLD_SIZE") != nullptr || std::getenv("PMIX_RANK") != nullptr;
}

std::unique_ptr<TRangi> OtworzRangi(const std::string& modul, int& argc, char**& argv) {
  std::filesystem::path sciezka(modul);
  if (sciezka.is_relative()) sciezka = std::filesystem::read_symlink("/proc/self/exe").parent_path() / sciezka;
  // Global, as Open MPI's own components, loaded by it later, look for its symbols there.
  void* uchwyt = dlopen(sciezka.c_str(), RTLD_NOW | RTLD_GLOBAL);
  // A Debian installation carries the module in a package of its own, which a server may not have.
  if (uchwyt == nullptr)
    throw BladWykonania("cannot load the Open MPI module (Debian: the knn-mpi package): " + std::string(dlerror()));
  auto* otworz = reinterpret_cast<TOtworzRangiMpi*>(dlsym(uchwyt, NazwaWejsciaModulu));
  if (otworz == nullptr) throw BladWykonania(sciezka.string() + ": no " + NazwaWejsciaModulu);
  // The module stays loaded to the end of the process: MPI is finished in the object's destructor.
  return std::unique_ptr<TRangi>(otworz(&argc, &argv));
}
