/*
 * Spreads a subset search over the processes of an MPI job by sending chunk indexes out and taking
 * results back. On rank 0, TPomocnicyMpi announces the search in Rozpocznij, answers requests and
 * results with new chunks in Obsluz, and releases the other ranks in Zakoncz. Those ranks stay in
 * PracujDlaRangiZero, a loop that sends what its threads have finished, handles the messages that
 * came and then sleeps until woken. Messages are raw bytes told apart by their tag, and they are
 * polled for, so a rank does not block on one that has not come.
 */
#include "Klaster.h"

#include <mpi.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "Budzik.h"
#include "TWykonaniePorcji.h"
#include "ZapisWyniku.h"

namespace {

// The messages between rank 0 and the others.
enum class Znacznik : int {
  // The values travel as MPI tags and count up from 1, so every rank has to run with the same
  // numbering.
  Start = 1,   // 0 -> r: the search (4 x int64: every K, K, bits, chunk size)
  Prosba,      // r -> 0: int32, free threads, each wants a chunk
  Porcja,      // 0 -> r: int64, a chunk's index
  Wynik,       // r -> 0: a chunk's results (ZapiszWynik); asks for the next chunk too
  Postep,      // r -> 0: int64, combinations done in its running chunks
  Stop,        // 0 -> r: the search stops
  Koniec,      // 0 -> r: the search is over, or none will run: leave
  Przerwanie,  // r -> 0: a Ctrl+C there
};

// Looked at this often while nothing else wakes the main thread: a rank waiting for its first
// message, or for the next chunk, uses no processor.
constexpr auto OkresSprawdzania = std::chrono::milliseconds(5);
// Limits a rank to about four progress messages a second.
constexpr auto OkresPostepu = std::chrono::milliseconds(250);

// MPI_BYTE means no conversion on the way, so sender and receiver must agree on the size and byte
// order of the numbers. The send may block until the other side receives, which is why both sides
// keep draining their messages.
void Wyslij(int ranga, Znacznik znacznik, const void* dane = nullptr, int bajty = 0) {
  MPI_Send(dane, bajty, MPI_BYTE, ranga, static_cast<int>(znacznik), MPI_COMM_WORLD);
}

template <class T>
void WyslijLiczbe(int ranga, Znacznik znacznik, T liczba) {
  Wyslij(ranga, znacznik, &liczba, sizeof liczba);
}

struct TWiadomosc {
  int od = 0;
  int znacznik = 0;
  std::string bajty;
};

// The next message from anyone, if one has come.
std::optional<TWiadomosc> Odbierz() {
  int jest = 0;
  MPI_Status stan;
  // The probe returns at once and gives the sender, tag and size, from which the buffer is made.
  // The receive then names that exact sender and tag, so it takes the message that was probed.
  MPI_Iprobe(MPI_ANY_SOURCE, MPI_ANY_TAG, MPI_COMM_WORLD, &jest, &stan);
  if (!jest) return std::nullopt;
  int bajty = 0;
  MPI_Get_count(&stan, MPI_BYTE, &bajty);
  TWiadomosc wiadomosc{stan.MPI_SOURCE, stan.MPI_TAG, std::string(static_cast<std::size_t>(bajty), '\0')};
  MPI_Recv(wiadomosc.bajty.data(), bajty, MPI_BYTE, stan.MPI_SOURCE, stan.MPI_TAG, MPI_COMM_WORLD, MPI_STATUS_IGNORE);
  return wiadomosc;
}

template <class T>
T Liczba(const TWiadomosc& wiadomosc, std::size_t ktora = 0) {
  T liczba{};
  // A number that the message is too short to hold reads as 0: the one at index 3 of an int64 list
  // needs 32 bytes. An empty Prosba therefore asks for no chunks.
  if (wiadomosc.bajty.size() >= (ktora + 1) * sizeof liczba)
    std::memcpy(&liczba, wiadomosc.bajty.data() + ktora * sizeof liczba, sizeof liczba);
  return liczba;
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

TKlaster::~TKlaster() { MPI_Finalize(); }

void TKlaster::PorzucWszystkie(int kod) {
  MPI_Abort(MPI_COMM_WORLD, kod);
  // Keeps the promise of [[noreturn]] should MPI_Abort come back.
  std::abort();
}

std::string TKlaster::Porownaj(const std::string& opis) const {
  const int dlugosc = static_cast<int>(opis.size());
  std::vector<int> dlugosci(rozmiar_);
  // A collective call: every rank must reach it, or those that did wait for the rest. The lengths
  // go first because the gathering of the texts needs each one's size and offset.
  MPI_Allgather(&dlugosc, 1, MPI_INT, dlugosci.data(), 1, MPI_INT, MPI_COMM_WORLD);
  std::vector<int> przesuniecia(rozmiar_);
  int razem = 0;
  for (int r = 0; r < rozmiar_; ++r) {
    // Offsets are running totals: lengths 5, 7 and 6 give offsets 0, 5 and 12, and 18 characters
    // in all.
    przesuniecia[r] = razem;
    razem += dlugosci[r];
  }
  std::string wszystkie(static_cast<std::size_t>(razem), '\0');
  MPI_Allgatherv(opis.data(), dlugosc, MPI_CHAR, wszystkie.data(), dlugosci.data(), przesuniecia.data(), MPI_CHAR,
                 MPI_COMM_WORLD);
  char nazwa[MPI_MAX_PROCESSOR_NAME] = {};
  int dlugoscNazwy = 0;
  MPI_Get_processor_name(nazwa, &dlugoscNazwy);
  // Every rank now holds all the texts and compares them in the same order, so all return the same
  // answer without another exchange.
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
    return "knn-batch: the ranks do not share the same data and options (" + roznica +
           "); every rank must load the same files with the same options";
  }
  return "";
}

TPomocnicyMpi::TPomocnicyMpi(const TKlaster& klaster, std::function<void()> przyPrzerwaniu)
    : klaster_(klaster),
      przyPrzerwaniu_(std::move(przyPrzerwaniu)),
      pracujace_(klaster.Rozmiar()),
      postep_(klaster.Rozmiar()) {}

TPomocnicyMpi::~TPomocnicyMpi() {
  if (rozpoczete_ && !zakonczone_) TKlaster::PorzucWszystkie(1);
  Zakoncz();
}

void TPomocnicyMpi::Rozpocznij(const TZadanieKombinacji& zadanie) {
  // Set before the first send, so that leaving by an exception from here on makes the destructor
  // end the job.
  rozpoczete_ = true;
  // The order must match the indexes 0 to 3 by which PracujDlaRangiZero reads them back.
  const int64_t opis[4] = {zadanie.WszystkieK, zadanie.K, zadanie.Bity, zadanie.Wielkosc};
  for (int r = 1; r < klaster_.Rozmiar(); ++r) Wyslij(r, Znacznik::Start, opis, sizeof opis);
}

void TPomocnicyMpi::Daj(int ranga, TSesjaPorcji& sesja) {
  // With no chunk to assign, nothing is sent and the asking thread simply stays idle. The count
  // rises only for a chunk really sent.
  if (const auto indeks = sesja.Przydziel()) {
    WyslijLiczbe<int64_t>(ranga, Znacznik::Porcja, *indeks);
    ++pracujace_[ranga];
  }
}

void TPomocnicyMpi::Obsluz(TSesjaPorcji& sesja) {
  while (const auto wiadomosc = Odbierz()) {
    const int r = wiadomosc->od;
    switch (static_cast<Znacznik>(wiadomosc->znacznik)) {
      case Znacznik::Prosba:
        // A rank with 4 free threads sends 4 here and gets up to four separate Porcja messages.
        for (int32_t i = Liczba<int32_t>(*wiadomosc); i > 0; --i) Daj(r, sesja);
        break;
      case Znacznik::Wynik: {
        std::optional<TWynikPorcji> wynik = OdczytajWynik(wiadomosc->bajty);
        if (!wynik) throw std::runtime_error("knn-batch: a malformed result from rank " + std::to_string(r));
        --pracujace_[r];
        // The rank's last figure may include the chunk that just ended; its next Postep message
        // brings a fresh one.
        postep_[r] = 0;
        sesja.Przyjmij(std::move(*wynik));
        // The result has freed one thread, so it gets the next chunk without a new Prosba.
        Daj(r, sesja);
        break;
      }
      case Znacznik::Postep:
        postep_[r] = Liczba<int64_t>(*wiadomosc);
        break;
      case Znacznik::Przerwanie:
        przyPrzerwaniu_();
        break;
      default:
        break;
    }
  }
}

void TPomocnicyMpi::Zatrzymaj() {
  // This does not release the ranks: each chunk already given out is still answered with a Wynik,
  // and Pracujace falls to 0 as Obsluz takes those in.
  for (int r = 1; r < klaster_.Rozmiar(); ++r) Wyslij(r, Znacznik::Stop);
}

int32_t TPomocnicyMpi::Pracujace() const {
  int32_t razem = 0;
  for (const int32_t n : pracujace_) razem += n;
  return razem;
}

int64_t TPomocnicyMpi::Postep() const {
  int64_t razem = 0;
  for (const int64_t n : postep_) razem += n;
  return razem;
}

void TPomocnicyMpi::Zakoncz() {
  // Called by the destructor too, so the flag makes sure Koniec goes out once.
  if (zakonczone_) return;
  zakonczone_ = true;
  for (int r = 1; r < klaster_.Rozmiar(); ++r) Wyslij(r, Znacznik::Koniec);
}

void PracujDlaRangiZero(const TKlaster&, const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc, FrontEnd& okno,
                        const std::atomic<bool>& przerwanie) {
  // Declared before wykonanie, which is built on it, so that it is destroyed after it.
  std::optional<TPodzialKombinacji> podzial;
  std::unique_ptr<TWykonaniePorcji> wykonanie;
  bool zatrzymany = false, przerwanieWyslane = false;
  int64_t wyslanyPostep = 0;
  auto ostatniPostep = std::chrono::steady_clock::now();
  const TBudzik budzik(okno, OkresSprawdzania);
  for (;;) {
    // Reported once, and the local workers stop without waiting for rank 0's answer. The loop
    // still runs on until Koniec, since rank 0 is owed the results.
    if (przerwanie && !przerwanieWyslane) {
      przerwanieWyslane = true;
      Wyslij(0, Znacznik::Przerwanie);
      if (wykonanie) wykonanie->Zatrzymaj();
    }
    if (wykonanie) {
      for (const TWynikPorcji& wynik : wykonanie->Zakonczone()) {
        const std::string bajty = ZapiszWynik(wynik);
        Wyslij(0, Znacznik::Wynik, bajty.data(), static_cast<int>(bajty.size()));
      }
      const auto teraz = std::chrono::steady_clock::now();
      // Sent only when the period has passed and the figure has changed, so an idle rank stays
      // quiet.
      if (teraz - ostatniPostep >= OkresPostepu && wykonanie->Postep() != wyslanyPostep) {
        ostatniPostep = teraz;
        wyslanyPostep = wykonanie->Postep();
        WyslijLiczbe<int64_t>(0, Znacznik::Postep, wyslanyPostep);
      }
    }
    while (const auto wiadomosc = Odbierz()) {
      switch (static_cast<Znacznik>(wiadomosc->znacznik)) {
        case Znacznik::Start: {
          const TZadanieKombinacji zadanie{
              Liczba<int64_t>(*wiadomosc, 0) != 0, static_cast<int32_t>(Liczba<int64_t>(*wiadomosc, 1)),
              static_cast<int32_t>(Liczba<int64_t>(*wiadomosc, 2)), Liczba<int64_t>(*wiadomosc, 3)};
          podzial.emplace(zadanie, dane.LiczbaAtrybutow, dane.Najmniejsza);
          wykonanie = std::make_unique<TWykonaniePorcji>(dane, odleglosc, *podzial, okno, podzial->LiczbaWatkow());
          WyslijLiczbe<int32_t>(0, Znacznik::Prosba, podzial->LiczbaWatkow());
          break;
        }
        case Znacznik::Porcja:
          if (zatrzymany || przerwanie) {
            // Given out before rank 0 saw the stop: it waits for the chunk, done or not.
            TWynikPorcji pusty;
            // The index alone identifies the chunk being handed back; rank 0 lowers its count for
            // this rank as it does for a full result.
            pusty.Indeks = Liczba<int64_t>(*wiadomosc);
            const std::string bajty = ZapiszWynik(pusty);
            Wyslij(0, Znacznik::Wynik, bajty.data(), static_cast<int>(bajty.size()));
          } else {
            wykonanie->Uruchom(Liczba<int64_t>(*wiadomosc));
          }
          break;
        case Znacznik::Stop:
          zatrzymany = true;
          if (wykonanie) wykonanie->Zatrzymaj();
          break;
        case Znacznik::Koniec:
          return;
        default:
          break;
      }
    }
    // The workers' hand-offs wake this wait, and so does the alarm, for rank 0's messages.
    okno.CzekajNaZdarzenia();
  }
}
