// The Open MPI module's entry point: TRangi on top of TKlaster.
#include "Klaster.h"
#include "Rangi.h"

namespace {

// klaster_ is built with this object and goes with it; the overrides hand their work to it.
class TRangiMpi final : public TRangi {
 public:
  TRangiMpi(int& argc, char**& argv) : klaster_(argc, argv) {}

  int Ranga() const override { return klaster_.Ranga(); }
  int Rozmiar() const override { return klaster_.Rozmiar(); }
  std::string Porownaj(const std::string& opis) const override { return klaster_.Porownaj(opis); }
  [[noreturn]] void PorzucWszystkie(int kod) const override { TKlaster::PorzucWszystkie(kod); }
  std::unique_ptr<TPomocnicyPorcji> Pomocnicy(TNadzorRang nadzor) const override {
    return std::make_unique<TPomocnicyMpi>(klaster_, std::move(nadzor));
  }
  // The leading :: is needed: a plain name would find this member first, whose parameters have no
  // place for klaster_, and the call would not compile.
  void PracujDlaRangiZero(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc, int32_t watki, FrontEnd& okno,
                          const std::atomic<bool>& przerwanie, const TWalidacja* walidacja) const override {
    ::PracujDlaRangiZero(klaster_, dane, odleglosc, watki, okno, przerwanie, walidacja);
  }

 private:
  TKlaster klaster_;
};

}  // namespace

// The name must stay equal to NazwaWejsciaModulu, and extern "C" keeps it unmangled for the
// lookup. The caller owns the returned object and can delete it through TRangi's virtual
// destructor.
extern "C" TRangi* KnnOtworzRangiMpi(int* argc, char*** argv) { return new TRangiMpi(*argc, *argv); }
