#include "Rangi.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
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
  void PracujDlaRangiZero(const TMagazynDanych&, TFunkcjaOdleglosci, int32_t, FrontEnd&, const std::atomic<bool>&,
                          const TWalidacja*) const override {}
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

// The variables a launcher gives each process it starts: the one that shows it did, the rank and,
// where it says, the job's size. The first two are what Open MPI's module joins; the others' ranks it
// cannot find.
struct TWyrzutnia {
  const char* nazwa;
  const char* znak;
  const char* ranga;
  const char* rozmiar;  // none: the size is known only through the launcher's library
  bool mpi;
};
constexpr TWyrzutnia Wyrzutnie[] = {
    {"mpirun", "OMPI_COMM_WORLD_RANK", "OMPI_COMM_WORLD_RANK", "OMPI_COMM_WORLD_SIZE", true},
    {"a PMIx launcher", "PMIX_RANK", "PMIX_RANK", nullptr, true},
    {"an MPICH-style launcher (Hydra's mpiexec, srun --mpi=pmi2)", "PMI_RANK", "PMI_RANK", "PMI_SIZE", false},
    // A step of srun; a batch script, one process, has no step size.
    {"SLURM's srun", "SLURM_STEP_NUM_TASKS", "SLURM_PROCID", "SLURM_STEP_NUM_TASKS", false},
};

const TWyrzutnia* Wyrzutnia() {
  for (const TWyrzutnia& w : Wyrzutnie)
    if (std::getenv(w.znak) != nullptr) return &w;
  return nullptr;
}

const char* Zmienna(const char* nazwa) {
  const char* wartosc = nazwa ? std::getenv(nazwa) : nullptr;
  return wartosc ? wartosc : "";
}

}  // namespace

bool WZadaniuMpi() {
  return !ModulMpi.empty() && (std::getenv("OMPI_COMM_WORLD_SIZE") != nullptr || std::getenv("PMIX_RANK") != nullptr);
}

int RangaZSrodowiska() {
  const TWyrzutnia* w = Wyrzutnia();
  return w ? CzytajLiczbeCalkowita(Zmienna(w->ranga)).value_or(0) : 0;
}

std::string ZadanieBezRang() {
  const TWyrzutnia* w = Wyrzutnia();
  if (w == nullptr || WZadaniuMpi()) return "";
  const std::optional<int32_t> ile = CzytajLiczbeCalkowita(Zmienna(w->rozmiar));
  if (ile == 1) return "";
  const std::string zmienne = std::string(w->ranga) + (w->rozmiar ? std::string(", ") + w->rozmiar : "");
  return "started as rank " + std::string(Zmienna(w->ranga)) + (ile ? " of " + std::to_string(*ile) : "") + " by " +
         w->nazwa + " (" + zmienne + "), but " +
         (w->mpi ? "this knn-batch was built without Open MPI"
                 : "this knn-batch takes its ranks only from Open MPI (mpirun, or srun --mpi=pmix)") +
         ", so it cannot know the other ranks and each would run the whole search; start it with mpirun or "
         "srun --mpi=pmix, or as a single task";
}

std::unique_ptr<TRangi> OtworzRangi(int& argc, char**& argv) {
  if (WZadaniuMpi()) return OtworzModul(argc, argv);
  return std::make_unique<TJedynaRanga>();
}
