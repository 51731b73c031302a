#include "Klaster.h"

#include <mpi.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>
#include <thread>

#include "Budzik.h"
#include "KlasyfikatorRegul.h"
#include "KodLE.h"
#include "TWykonaniePorcji.h"
#include "ZapisWyniku.h"

struct TWiadomosc {
  int od = 0;
  int znacznik = 0;
  std::string bajty;
};

namespace {

// The messages between rank 0 and the others, their numbers little-endian (TZapisLE).
enum class Znacznik : int {
  Start = 1,   // 0 -> r: the search (uint8 every K, int32 K, int32 bits, int64 chunk size)
  Prosba,      // r -> 0: int32, free threads, each wants a chunk
  Porcja,      // 0 -> r: int64, a chunk's index
  Wynik,       // r -> 0: a chunk's results (ZapiszWynik); asks for the next chunk too
  Postep,      // r -> 0: int64, combinations done in its running chunks
  Stop,        // 0 -> r: the search stops
  Koniec,      // 0 -> r: the search is over, or none will run: leave
  Przerwanie,  // r -> 0: a Ctrl+C there
  Gospodarz,   // r -> 0: the name of its host, first after the search's start or the evaluation's
  Ocena,       // 0 -> r: an evaluation of shared test objects (uint8 every K, uint8 rule, int32 K, int32
               // mask length, the mask's characters)
  Udzial,      // r -> 0: its share of the evaluation: per test object int32 class and double figure (the
               // single run), or int32 first K that raises and int32 hits per K (the every-K pass)
};

// Looked at this often while nothing else wakes the main thread: a rank waiting for its first
// message, or for the next chunk, uses no processor.
constexpr auto OkresSprawdzania = std::chrono::milliseconds(5);
// A rank working on a search sends its progress this often, changed or not: its sign of life.
constexpr auto OkresPostepu = std::chrono::milliseconds(250);
// After a stop, what the ranks still owe is waited for this long: mpirun ends its ranks (SIGKILL) a
// second after it passes a Ctrl+C on as SIGTERM, and rank 0 must have printed the result by then.
constexpr auto OczekiwanieNaZatrzymane = std::chrono::milliseconds(500);
// The longest host name a rank's message may give.
constexpr std::size_t NajdluzszaNazwa = 255;

void Wyslij(int ranga, Znacznik znacznik, const std::string& bajty = {}) {
  MPI_Send(bajty.data(), static_cast<int>(bajty.size()), MPI_BYTE, ranga, static_cast<int>(znacznik), MPI_COMM_WORLD);
}

template <class T>
void WyslijLiczbe(int ranga, Znacznik znacznik, T liczba) {
  Wyslij(ranga, znacznik, TZapisLE().Dopisz(liczba).Bajty());
}

// The next message from anyone, if one has come. A probe that finds nothing drives MPI's progress only
// after it has looked (Open MPI's ob1), so a message that has come meanwhile, or long before while
// nothing called MPI, is matched by the next probe: without a second one every wait took one period
// more than it needed.
std::optional<TWiadomosc> Odbierz() {
  int jest = 0;
  MPI_Status stan;
  MPI_Iprobe(MPI_ANY_SOURCE, MPI_ANY_TAG, MPI_COMM_WORLD, &jest, &stan);
  if (!jest) MPI_Iprobe(MPI_ANY_SOURCE, MPI_ANY_TAG, MPI_COMM_WORLD, &jest, &stan);
  if (!jest) return std::nullopt;
  int bajty = 0;
  MPI_Get_count(&stan, MPI_BYTE, &bajty);
  TWiadomosc wiadomosc{stan.MPI_SOURCE, stan.MPI_TAG, std::string(static_cast<std::size_t>(bajty), '\0')};
  MPI_Recv(wiadomosc.bajty.data(), bajty, MPI_BYTE, stan.MPI_SOURCE, stan.MPI_TAG, MPI_COMM_WORLD, MPI_STATUS_IGNORE);
  return wiadomosc;
}

[[noreturn]] void ZlaWiadomosc(const TWiadomosc& wiadomosc, const std::string& co) {
  throw std::runtime_error("rank " + std::to_string(wiadomosc.od) + " sent " + co);
}

// A message's bytes read as it was written; of another size, an error naming the rank.
class TTresc {
 public:
  TTresc(const TWiadomosc& wiadomosc, const char* czego, std::size_t rozmiar)
      : wiadomosc_(wiadomosc), odczyt_(wiadomosc.bajty) {
    if (wiadomosc.bajty.size() != rozmiar)
      ZlaWiadomosc(wiadomosc, "a message of " + std::to_string(wiadomosc.bajty.size()) + " bytes as " + czego +
                                  ", which takes " + std::to_string(rozmiar));
  }
  TOdczytLE& Odczyt() { return odczyt_; }
  // A value that is not one the search can have.
  [[noreturn]] void Poza(const std::string& co) const { ZlaWiadomosc(wiadomosc_, co); }

 private:
  const TWiadomosc& wiadomosc_;
  TOdczytLE odczyt_;
};

void Pusta(const TWiadomosc& wiadomosc, const char* czego) { TTresc(wiadomosc, czego, 0); }

template <class T>
T Liczba(const TWiadomosc& wiadomosc, const char* czego, T najmniej, T najwiecej) {
  TTresc tresc(wiadomosc, czego, sizeof(T));
  const T liczba = tresc.Odczyt().Czytaj<T>();
  if (liczba < najmniej || liczba > najwiecej)
    tresc.Poza(std::string(czego) + " " + std::to_string(liczba) + ", outside " + std::to_string(najmniej) + " to " +
               std::to_string(najwiecej));
  return liczba;
}

std::string OpisZadania(const TZadanieKombinacji& zadanie) {
  TZapisLE zapis;
  zapis.Dopisz(uint8_t{zadanie.WszystkieK}).Dopisz(zadanie.K).Dopisz(zadanie.Bity).Dopisz(zadanie.Wielkosc);
  return zapis.Bajty();
}

// The search rank 0 starts, as far as this rank's data can hold it.
TZadanieKombinacji Zadanie(const TWiadomosc& wiadomosc, const TMagazynDanych& dane) {
  TTresc tresc(wiadomosc, "the search", 1 + 4 + 4 + 8);
  const auto wszystkieK = tresc.Odczyt().Czytaj<uint8_t>();
  const TZadanieKombinacji zadanie{wszystkieK == 1, tresc.Odczyt().Czytaj<int32_t>(), tresc.Odczyt().Czytaj<int32_t>(),
                                   tresc.Odczyt().Czytaj<int64_t>()};
  if (wszystkieK > 1 || zadanie.K < 0 || zadanie.Bity < 0 || zadanie.Bity > std::min(dane.LiczbaAtrybutow, 30) ||
      zadanie.Wielkosc < 1)
    tresc.Poza("a search this rank's data cannot hold (every K " + std::to_string(wszystkieK) + ", K " +
               std::to_string(zadanie.K) + ", bits " + std::to_string(zadanie.Bity) + ", chunk " +
               std::to_string(zadanie.Wielkosc) + ")");
  return zadanie;
}

std::string OpisOceny(const TOcenaUdzialu& ocena) {
  TZapisLE zapis;
  zapis.Dopisz(uint8_t{ocena.wszystkieK})
      .Dopisz(static_cast<uint8_t>(ocena.regula))
      .Dopisz(ocena.K)
      .Dopisz(static_cast<int32_t>(ocena.maska.size()));
  return std::move(zapis).Wez() + ocena.maska;
}

// The evaluation rank 0 begins, as far as this rank's data can hold it.
TOcenaUdzialu Ocena(const TWiadomosc& wiadomosc, const TMagazynDanych& dane) {
  TOdczytLE odczyt(wiadomosc.bajty);
  const auto wszystkieK = odczyt.Czytaj<uint8_t>();
  const auto regula = odczyt.Czytaj<uint8_t>();
  const auto K = odczyt.Czytaj<int32_t>();
  const auto dlugosc = odczyt.Czytaj<int32_t>();
  if (odczyt.Pozostalo() != static_cast<std::size_t>(std::max(dlugosc, 0)) || dlugosc != dane.LiczbaAtrybutow)
    ZlaWiadomosc(wiadomosc, "an evaluation of " + std::to_string(wiadomosc.bajty.size()) +
                                " bytes, which this rank's data of " + std::to_string(dane.LiczbaAtrybutow) +
                                " attributes cannot hold");
  const MaskaAtrybutow maska = wiadomosc.bajty.substr(wiadomosc.bajty.size() - odczyt.Pozostalo());
  if (wszystkieK > 1 || regula > static_cast<uint8_t>(TRegula::Srednia) || K < 0 || K > std::max(dane.Najmniejsza, 1) ||
      maska.find_first_not_of("01") != std::string::npos)
    ZlaWiadomosc(wiadomosc, "an evaluation this rank's data cannot hold (every K " + std::to_string(wszystkieK) +
                                ", rule " + std::to_string(regula) + ", K " + std::to_string(K) + ")");
  return {wszystkieK == 1, static_cast<TRegula>(regula), K, maska};
}

// This rank's share of rank 0's single run or sweep, evaluated on a thread of its own, so that the main
// thread goes on with its signs of life; the outcome is the message rank 0 takes.
class TOcenaRangi final : public TUdzialTestowych {
 public:
  TOcenaRangi(const TKlaster& klaster, const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc, int32_t watki,
              FrontEnd& okno, TOcenaUdzialu ocena)
      : ranga_(klaster.Ranga()), rozmiar_(klaster.Rozmiar()), ocena_(std::move(ocena)) {
    watek_ = std::thread([this, &dane, odleglosc, watki, &okno] {
      try {
        if (ocena_.wszystkieK)
          TKlasyfikatorRegulyWszystkichK(dane, odleglosc, ocena_.regula, ocena_.maska, ocena_.K, watki, this).Policz();
        else
          KlasyfikujRegula(dane, odleglosc, ocena_.regula, ocena_.K, ocena_.maska, false, okno, watki, nullptr, this);
      } catch (...) {
        blad_ = std::current_exception();
      }
      gotowa_ = true;
      okno.Obudz();
    });
  }
  ~TOcenaRangi() override {
    if (watek_.joinable()) watek_.join();
  }
  TOcenaRangi(const TOcenaRangi&) = delete;
  TOcenaRangi& operator=(const TOcenaRangi&) = delete;

  void Rozpocznij(const TOcenaUdzialu&) override {}
  TZakres Zakres(int32_t liczba) const override { return UdzialProcesu(liczba, ranga_, rozmiar_); }
  bool Zbierz(std::span<int32_t> klasy, std::span<double> wartosci, int32_t) override {
    const TZakres zakres = Zakres(static_cast<int32_t>(klasy.size()));
    // One message, whose length MPI counts in an int.
    constexpr auto Najwiecej =
        static_cast<int32_t>(std::numeric_limits<int>::max() / (sizeof(int32_t) + sizeof(double)));
    if (zakres.Liczba() > Najwiecej)
      throw std::runtime_error("rank " + std::to_string(ranga_) + " has " + std::to_string(zakres.Liczba()) +
                               " test objects, more than the " + std::to_string(Najwiecej) +
                               " a rank's share can send; start more ranks");
    TZapisLE zapis;
    for (int32_t s = zakres.od; s < zakres.doKonca; ++s) zapis.Dopisz(klasy[s]).Dopisz(wartosci[s]);
    wynik_ = std::move(zapis).Wez();
    return false;
  }
  void Zbierz(std::vector<TTrafieniaCzesci>& czesci, int32_t) override {
    // The threads' parts as one: the hits add up, and the first K that raises anywhere is the share's.
    TTrafieniaCzesci razem = czesci.front();
    for (std::size_t i = 1; i < czesci.size(); ++i) {
      for (std::size_t K = 0; K < razem.trafienia.size(); ++K) razem.trafienia[K] += czesci[i].trafienia[K];
      razem.pierwszeBledneK = std::min(razem.pierwszeBledneK, czesci[i].pierwszeBledneK);
    }
    TZapisLE zapis;
    zapis.Dopisz(razem.pierwszeBledneK);
    for (const int32_t trafienia : razem.trafienia) zapis.Dopisz(trafienia);
    wynik_ = std::move(zapis).Wez();
  }

  bool Gotowa() const { return gotowa_; }
  // Once Gotowa: the message to rank 0; the evaluation's failure raised.
  std::string Wynik() {
    watek_.join();
    if (blad_) std::rethrow_exception(blad_);
    return wynik_;
  }

 private:
  int ranga_, rozmiar_;
  TOcenaUdzialu ocena_;
  std::string wynik_;
  std::exception_ptr blad_;
  std::atomic<bool> gotowa_{false};
  std::thread watek_;
};

std::string NazwaGospodarza() {
  char nazwa[MPI_MAX_PROCESSOR_NAME] = {};
  int dlugosc = 0;
  MPI_Get_processor_name(nazwa, &dlugosc);
  return std::string(nazwa, static_cast<std::size_t>(std::clamp(dlugosc, 0, MPI_MAX_PROCESSOR_NAME)))
      .substr(0, NajdluzszaNazwa);
}

std::string Sekundy(std::chrono::steady_clock::duration czas) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(czas).count();
  return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

}  // namespace

TKlaster::TKlaster(int& argc, char**& argv) {
  int poziom = 0;
  // The funneled level lets only the main thread call MPI, so worker threads must hand their
  // results to it and never send them themselves.
  MPI_Init_thread(&argc, &argv, MPI_THREAD_FUNNELED, &poziom);
  MPI_Comm_rank(MPI_COMM_WORLD, &ranga_);
  MPI_Comm_size(MPI_COMM_WORLD, &rozmiar_);
}

// A rank given up may be stopped or gone: MPI_Finalize would wait for it for ever. mpirun ends the
// others once this rank has left without it.
TKlaster::~TKlaster() {
  if (!utracona_) MPI_Finalize();
}

void TKlaster::PorzucWszystkie(int kod) {
  MPI_Abort(MPI_COMM_WORLD, kod);
  // Keeps the promise of [[noreturn]] should MPI_Abort come back.
  std::abort();
}

std::string TKlaster::Porownaj(const std::string& opis) const {
  const int dlugosc = static_cast<int>(opis.size());
  std::vector<int> dlugosci(rozmiar_);
  MPI_Allgather(&dlugosc, 1, MPI_INT, dlugosci.data(), 1, MPI_INT, MPI_COMM_WORLD);
  std::vector<int> przesuniecia(rozmiar_);
  int razem = 0;
  for (int r = 0; r < rozmiar_; ++r) {
    przesuniecia[r] = razem;
    razem += dlugosci[r];
  }
  std::string wszystkie(static_cast<std::size_t>(razem), '\0');
  MPI_Allgatherv(opis.data(), dlugosc, MPI_CHAR, wszystkie.data(), dlugosci.data(), przesuniecia.data(), MPI_CHAR,
                 MPI_COMM_WORLD);
  const std::string zerowy = wszystkie.substr(0, static_cast<std::size_t>(dlugosci[0]));
  for (int r = 1; r < rozmiar_; ++r) {
    const std::string jego =
        wszystkie.substr(static_cast<std::size_t>(przesuniecia[r]), static_cast<std::size_t>(dlugosci[r]));
    if (jego == zerowy) continue;
    // The first line that differs says what.
    std::string roznica;
    for (std::size_t a = 0, b = 0; a < zerowy.size() || b < jego.size();) {
      const std::size_t ka = std::min(zerowy.find('\n', a), zerowy.size());
      const std::size_t kb = std::min(jego.find('\n', b), jego.size());
      const std::string la = zerowy.substr(a, ka - a), lb = jego.substr(b, kb - b);
      if (la != lb) {
        roznica = "rank " + std::to_string(r) + " has " + lb + ", rank 0 has " + la;
        break;
      }
      a = ka + 1;
      b = kb + 1;
    }
    return "the ranks do not share the same data and options (" + roznica +
           "); every rank must load the same files with the same options";
  }
  return "";
}

TPomocnicyMpi::TPomocnicyMpi(const TKlaster& klaster, TNadzorRang nadzor)
    : klaster_(klaster),
      nadzor_(std::move(nadzor)),
      wydane_(static_cast<std::size_t>(klaster.Rozmiar())),
      postep_(static_cast<std::size_t>(klaster.Rozmiar())),
      gospodarze_(static_cast<std::size_t>(klaster.Rozmiar())),
      ostatnio_(static_cast<std::size_t>(klaster.Rozmiar())),
      ruch_(static_cast<std::size_t>(klaster.Rozmiar())),
      porzucone_(static_cast<std::size_t>(klaster.Rozmiar())) {}

TPomocnicyMpi::~TPomocnicyMpi() {
  if ((rozpoczete_ || udzialOtwarty_) && !zakonczone_) TKlaster::PorzucWszystkie(1);
  Zakoncz();
}

std::vector<int> TPomocnicyMpi::Obecne() const {
  std::vector<int> obecne;
  for (int r = 1; r < klaster_.Rozmiar(); ++r)
    if (!porzucone_[static_cast<std::size_t>(r)]) obecne.push_back(r);
  return obecne;
}

void TPomocnicyMpi::Rozpocznij(const TPodzialKombinacji& podzial, int32_t liczbaTestowych) {
  rozpoczete_ = true;
  podzial_ = &podzial;
  liczbaTestowych_ = liczbaTestowych;
  std::fill(ostatnio_.begin(), ostatnio_.end(), Zegar::now());
  std::fill(ruch_.begin(), ruch_.end(), Zegar::now());
  for (const int r : Obecne()) Wyslij(r, Znacznik::Start, OpisZadania(podzial.Zadanie()));
}

void TPomocnicyMpi::Daj(int ranga, TSesjaPorcji& sesja) {
  if (const auto indeks = sesja.Przydziel()) {
    WyslijLiczbe<int64_t>(ranga, Znacznik::Porcja, *indeks);
    std::set<int64_t>& wydane = wydane_[static_cast<std::size_t>(ranga)];
    // Its time without progress counts from its first chunk.
    if (wydane.empty()) ruch_[static_cast<std::size_t>(ranga)] = Zegar::now();
    wydane.insert(*indeks);
  }
}

void TPomocnicyMpi::Obsluz(TSesjaPorcji& sesja) {
  while (const auto wiadomosc = Odbierz()) {
    const auto r = static_cast<std::size_t>(wiadomosc->od);
    // What a rank given up sends after all is of chunks done without it now.
    if (porzucone_[r]) continue;
    ostatnio_[r] = Zegar::now();
    Przyjmij(*wiadomosc, sesja);
  }
  Dopilnuj();
}

void TPomocnicyMpi::Przyjmij(const TWiadomosc& wiadomosc, TSesjaPorcji& sesja) {
  const int r = wiadomosc.od;
  std::set<int64_t>& wydane = wydane_[static_cast<std::size_t>(r)];
  switch (static_cast<Znacznik>(wiadomosc.znacznik)) {
    case Znacznik::Prosba:
      // A rank runs as many threads as its --threads, a chunk on each.
      for (int32_t i =
               Liczba<int32_t>(wiadomosc, "a request for chunks", 1, MaksWatkow - static_cast<int32_t>(wydane.size()));
           i > 0; --i)
        Daj(r, sesja);
      break;
    case Znacznik::Wynik: {
      TOdczytanyWynik odczytany = OdczytajWynik(wiadomosc.bajty, *podzial_, liczbaTestowych_, false);
      if (!odczytany.Wynik) ZlaWiadomosc(wiadomosc, "results that do not fit the search: " + odczytany.Blad);
      if (wydane.erase(odczytany.Wynik->Indeks) == 0)
        ZlaWiadomosc(wiadomosc,
                     "the results of chunk " + std::to_string(odczytany.Wynik->Indeks) + ", which it was not given");
      postep_[static_cast<std::size_t>(r)] = 0;
      ruch_[static_cast<std::size_t>(r)] = Zegar::now();
      sesja.Przyjmij(std::move(*odczytany.Wynik));
      Daj(r, sesja);
      break;
    }
    case Znacznik::Postep: {
      const int64_t postep = Liczba<int64_t>(wiadomosc, "its progress", 0, podzial_->Wszystkich());
      if (postep != postep_[static_cast<std::size_t>(r)]) ruch_[static_cast<std::size_t>(r)] = Zegar::now();
      postep_[static_cast<std::size_t>(r)] = postep;
      break;
    }
    default:
      if (!PrzyjmijOgolna(wiadomosc))
        ZlaWiadomosc(wiadomosc, "a message of unknown kind " + std::to_string(wiadomosc.znacznik));
  }
}

bool TPomocnicyMpi::PrzyjmijOgolna(const TWiadomosc& wiadomosc) {
  switch (static_cast<Znacznik>(wiadomosc.znacznik)) {
    case Znacznik::Przerwanie:
      Pusta(wiadomosc, "a Ctrl+C");
      nadzor_.przyPrzerwaniu();
      return true;
    case Znacznik::Gospodarz:
      if (wiadomosc.bajty.size() > NajdluzszaNazwa)
        ZlaWiadomosc(wiadomosc, "a host name of " + std::to_string(wiadomosc.bajty.size()) + " bytes");
      gospodarze_[static_cast<std::size_t>(wiadomosc.od)] = wiadomosc.bajty;
      return true;
    default:
      return false;
  }
}

std::string TPomocnicyMpi::OpisRangi(int ranga) const {
  const std::string& gospodarz = gospodarze_[static_cast<std::size_t>(ranga)];
  return "rank " + std::to_string(ranga) + " (" + (gospodarz.empty() ? "an unknown host" : "host " + gospodarz) + ")";
}

void TPomocnicyMpi::Rozpocznij(const TOcenaUdzialu& ocena) {
  udzialOtwarty_ = true;
  // Each rank's silence counts from here.
  std::fill(ostatnio_.begin(), ostatnio_.end(), Zegar::now());
  const std::string opis = OpisOceny(ocena);
  for (const int r : Obecne()) Wyslij(r, Znacznik::Ocena, opis);
}

TZakres TPomocnicyMpi::Zakres(int32_t liczba) const { return UdzialProcesu(liczba, 0, klaster_.Rozmiar()); }

void TPomocnicyMpi::ZbierzUdzialy(int32_t liczba, const std::function<void(const TWiadomosc&, TZakres)>& wez) {
  std::vector<char> oddane(static_cast<std::size_t>(klaster_.Rozmiar()), 0);
  // A rank given up earlier has no share to give: the run cannot end.
  std::size_t brakuje = Obecne().size();
  if (brakuje + 1 != oddane.size())
    throw std::runtime_error("a rank was given up: the test objects cannot be shared among the ranks");
  while (brakuje > 0) {
    while (const auto wiadomosc = Odbierz()) {
      const auto r = static_cast<std::size_t>(wiadomosc->od);
      ostatnio_[r] = Zegar::now();
      const TZakres zakres = UdzialProcesu(liczba, wiadomosc->od, klaster_.Rozmiar());
      switch (static_cast<Znacznik>(wiadomosc->znacznik)) {
        case Znacznik::Udzial:
          if (oddane[r]) ZlaWiadomosc(*wiadomosc, "its share of the test objects twice");
          wez(*wiadomosc, zakres);
          oddane[r] = 1;
          --brakuje;
          break;
        case Znacznik::Postep:
          Liczba<int64_t>(*wiadomosc, "its progress", 0, zakres.Liczba());
          break;
        default:
          if (!PrzyjmijOgolna(*wiadomosc))
            ZlaWiadomosc(*wiadomosc, "a message of kind " + std::to_string(wiadomosc->znacznik) +
                                         " while the ranks share the test objects");
      }
    }
    for (const int r : Obecne()) {
      const auto i = static_cast<std::size_t>(r);
      if (oddane[i] || Zegar::now() - ostatnio_[i] <= nadzor_.limitCiszy) continue;
      // Without its share there is no result; mpirun ends the silent rank once rank 0 has left.
      porzucone_[i] = 1;
      klaster_.Utracona();
      udzialOtwarty_ = false;
      const TZakres zakres = UdzialProcesu(liczba, r, klaster_.Rozmiar());
      throw std::runtime_error(OpisRangi(r) + " has sent nothing for " + Sekundy(nadzor_.limitCiszy) +
                               " (stopped, hung or lost?): its test objects " + std::to_string(zakres.od + 1) + " to " +
                               std::to_string(zakres.doKonca) + " are not classified, so there is no result");
    }
    if (brakuje > 0) std::this_thread::sleep_for(OkresSprawdzania);
  }
  udzialOtwarty_ = false;
}

bool TPomocnicyMpi::Zbierz(std::span<int32_t> klasy, std::span<double> wartosci, int32_t najwiekszaKlasa) {
  constexpr std::size_t NaObiekt = sizeof(int32_t) + sizeof(double);
  ZbierzUdzialy(static_cast<int32_t>(klasy.size()), [&](const TWiadomosc& wiadomosc, TZakres zakres) {
    TTresc tresc(wiadomosc, "its share of the single run", std::size_t(zakres.Liczba()) * NaObiekt);
    for (int32_t s = zakres.od; s < zakres.doKonca; ++s) {
      klasy[s] = tresc.Odczyt().Czytaj<int32_t>();
      wartosci[s] = tresc.Odczyt().CzytajDouble();
      if (klasy[s] < 0 || klasy[s] > najwiekszaKlasa)
        tresc.Poza("class " + std::to_string(klasy[s]) + " for test object " + std::to_string(s + 1) +
                   ", outside 0 to " + std::to_string(najwiekszaKlasa));
    }
  });
  return true;
}

void TPomocnicyMpi::Zbierz(std::vector<TTrafieniaCzesci>& czesci, int32_t liczba) {
  const auto k = static_cast<int32_t>(czesci.front().trafienia.size());
  ZbierzUdzialy(liczba, [&](const TWiadomosc& wiadomosc, TZakres zakres) {
    TTresc tresc(wiadomosc, "its share of the sweep", sizeof(int32_t) * (std::size_t(k) + 1));
    TTrafieniaCzesci czesc{std::vector<int32_t>(static_cast<std::size_t>(k)), tresc.Odczyt().Czytaj<int32_t>()};
    if (czesc.pierwszeBledneK < 1 || czesc.pierwszeBledneK > k + 1)
      tresc.Poza("the first K that raises " + std::to_string(czesc.pierwszeBledneK) + ", outside 1 to " +
                 std::to_string(k + 1));
    for (int32_t K = 1; K <= k; ++K) {
      const int32_t trafienia = czesc.trafienia[static_cast<std::size_t>(K - 1)] = tresc.Odczyt().Czytaj<int32_t>();
      if (trafienia < 0 || trafienia > zakres.Liczba())
        tresc.Poza(std::to_string(trafienia) + " hits at K=" + std::to_string(K) + " of " +
                   std::to_string(zakres.Liczba()) + " test objects");
    }
    czesci.push_back(std::move(czesc));
  });
}

// The ranks that have gone silent or hold chunks without progress, and after a stop those that still owe
// chunks when its time is up.
void TPomocnicyMpi::Dopilnuj() {
  const auto teraz = Zegar::now();
  for (const int r : Obecne()) {
    const auto i = static_cast<std::size_t>(r);
    const std::set<int64_t>& wydane = wydane_[i];
    // A rank that has missed its signs of life is told as silent once the limit is up, even when its
    // progress stalled first: a stopped rank's last progress is often older than its last message.
    const bool slychac = teraz - ostatnio_[i] <= 4 * OkresPostepu;
    if (teraz - ostatnio_[i] > nadzor_.limitCiszy)
      Porzuc(r, "has sent nothing for " + Sekundy(nadzor_.limitCiszy) + " (stopped, hung or lost?)");
    else if (slychac && !wydane.empty() && teraz - ruch_[i] > nadzor_.limitCiszy)
      Porzuc(r, "has made no progress on its chunks for " + Sekundy(nadzor_.limitCiszy) + " (hung?)");
    else if (terminZatrzymania_ && teraz > *terminZatrzymania_ && !wydane.empty())
      Porzuc(r, "has not handed in its chunks within " + Sekundy(OczekiwanieNaZatrzymane) + " of the stop");
  }
}

void TPomocnicyMpi::Porzuc(int ranga, const std::string& dlaczego) {
  const auto r = static_cast<std::size_t>(ranga);
  porzucone_[r] = 1;
  klaster_.Utracona();
  std::string porcje;
  for (const int64_t indeks : wydane_[r]) porcje += (porcje.empty() ? "" : ", ") + std::to_string(indeks);
  nadzor_.uwaga(OpisRangi(ranga) + " " + dlaczego + ": the search stops" +
                (porcje.empty() ? "" : " with its chunks " + porcje + " undone") +
                ", and its result is incomplete; the same command with --checkpoint resumes it");
  wydane_[r].clear();
  postep_[r] = 0;
  if (!zatrzymane_) nadzor_.przyPrzerwaniu();
}

void TPomocnicyMpi::Zatrzymaj() {
  if (zatrzymane_) return;
  zatrzymane_ = true;
  terminZatrzymania_ = Zegar::now() + OczekiwanieNaZatrzymane;
  for (const int r : Obecne()) Wyslij(r, Znacznik::Stop);
}

int32_t TPomocnicyMpi::Pracujace() const {
  std::size_t razem = 0;
  for (const std::set<int64_t>& wydane : wydane_) razem += wydane.size();
  return static_cast<int32_t>(razem);
}

int32_t TPomocnicyMpi::PracujacyPomocnicy() const {
  return static_cast<int32_t>(
      std::count_if(wydane_.begin(), wydane_.end(), [](const std::set<int64_t>& wydane) { return !wydane.empty(); }));
}

int64_t TPomocnicyMpi::Postep() const {
  int64_t razem = 0;
  for (const int64_t n : postep_) razem += n;
  return razem;
}

void TPomocnicyMpi::Zakoncz() {
  if (zakonczone_) return;
  zakonczone_ = true;
  for (const int r : Obecne()) Wyslij(r, Znacznik::Koniec);
}

void PracujDlaRangiZero(const TKlaster& klaster, const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc,
                        int32_t watki, FrontEnd& okno, const std::atomic<bool>& przerwanie,
                        const TWalidacja* walidacja) {
  std::optional<TPodzialKombinacji> podzial;
  std::unique_ptr<TWykonaniePorcji> wykonanie;
  std::unique_ptr<TOcenaRangi> ocena;
  bool zatrzymany = false, przerwanieWyslane = false, gospodarzWyslany = false;
  const auto przedstawSie = [&gospodarzWyslany] {
    if (!std::exchange(gospodarzWyslany, true)) Wyslij(0, Znacznik::Gospodarz, NazwaGospodarza());
  };
  auto ostatniPostep = std::chrono::steady_clock::now();
  const TBudzik budzik(okno, OkresSprawdzania);
  for (;;) {
    if (przerwanie && !przerwanieWyslane) {
      przerwanieWyslane = true;
      Wyslij(0, Znacznik::Przerwanie);
      if (wykonanie) wykonanie->Zatrzymaj();
    }
    if (wykonanie)
      for (const TWynikPorcji& wynik : wykonanie->Zakonczone())
        Wyslij(0, Znacznik::Wynik, ZapiszWynik(wynik, *podzial));
    if (ocena && ocena->Gotowa()) {
      Wyslij(0, Znacznik::Udzial, ocena->Wynik());
      ocena.reset();
    }
    if (const auto teraz = std::chrono::steady_clock::now();
        (wykonanie || ocena) && teraz - ostatniPostep >= OkresPostepu) {
      ostatniPostep = teraz;
      WyslijLiczbe<int64_t>(0, Znacznik::Postep, wykonanie ? wykonanie->Postep() : 0);
    }
    while (const auto wiadomosc = Odbierz()) {
      switch (static_cast<Znacznik>(wiadomosc->znacznik)) {
        case Znacznik::Start: {
          if (podzial) ZlaWiadomosc(*wiadomosc, "a second search");
          podzial.emplace(Zadanie(*wiadomosc, dane), dane.LiczbaAtrybutow,
                          walidacja ? walidacja->NajwiekszeK() : dane.Najmniejsza);
          przedstawSie();
          wykonanie = std::make_unique<TWykonaniePorcji>(dane, odleglosc, *podzial, okno, watki, walidacja);
          WyslijLiczbe<int32_t>(0, Znacznik::Prosba, watki);
          break;
        }
        case Znacznik::Porcja: {
          if (!podzial) ZlaWiadomosc(*wiadomosc, "a chunk before the search");
          TWynikPorcji pusty;
          pusty.Indeks = Liczba<int64_t>(*wiadomosc, "a chunk's index", 0, podzial->LiczbaPorcji() - 1);
          if (zatrzymany || przerwanie) {
            // Given out before rank 0 saw the stop: it waits for the chunk, done or not.
            Wyslij(0, Znacznik::Wynik, ZapiszWynik(pusty, *podzial));
          } else {
            if (wykonanie->Wolne() == 0) ZlaWiadomosc(*wiadomosc, "a chunk while every thread here has one");
            wykonanie->Uruchom(pusty.Indeks);
          }
          break;
        }
        case Znacznik::Ocena:
          if (ocena) ZlaWiadomosc(*wiadomosc, "an evaluation while one runs");
          przedstawSie();
          ocena = std::make_unique<TOcenaRangi>(klaster, dane, odleglosc, watki, okno, Ocena(*wiadomosc, dane));
          ostatniPostep = std::chrono::steady_clock::now();
          break;
        case Znacznik::Stop:
          Pusta(*wiadomosc, "the stop");
          zatrzymany = true;
          if (wykonanie) wykonanie->Zatrzymaj();
          break;
        case Znacznik::Koniec:
          Pusta(*wiadomosc, "the end");
          return;
        default:
          ZlaWiadomosc(*wiadomosc, "a message of unknown kind " + std::to_string(wiadomosc->znacznik));
      }
    }
    // The workers' hand-offs wake this wait, and so does the alarm, for rank 0's messages.
    okno.CzekajNaZdarzenia();
  }
}
