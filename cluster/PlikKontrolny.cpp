/*
 * Keeps the decided chunks of a search on disk, so that a run started again need not repeat them.
 * Wczytaj has to come first: it makes the file if needed, opens it, compares its header with the
 * one this run would write, hands each sound record to the callback and leaves the descriptor's
 * offset just behind the last one. Dopisz writes from that offset on. The descriptor is the state
 * the two share, and the destructor closes it.
 */
#include "PlikKontrolny.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

#include "TPlikCaly.h"
#include "ZapisWyniku.h"

namespace {

// Wczytaj refuses a file whose first line is not exactly this, so changing the text shuts out the
// files written before.
constexpr const char* Tytul = "knn-batch checkpoint 1";
// The longest record a chunk can give (2^31 combinations of one K, or fewer with more Ks): beyond it a
// length can only be a torn one.
constexpr uint64_t NajdluzszyRekord = uint64_t{1} << 36;
// A record's length (8 bytes) and CRC-32 (4), little-endian, before its bytes.
constexpr uint64_t GlowaRekordu = 12;

// zlib takes the length as a uInt, so longer input goes in pieces of at most 2^30 bytes, each
// continuing the sum of the one before. Empty input gives 0.
uint32_t Crc(std::string_view bajty) {
  uLong suma = crc32(0, nullptr, 0);
  for (std::size_t od = 0; od < bajty.size(); od += 1u << 30) {
    const std::size_t ile = std::min<std::size_t>(bajty.size() - od, 1u << 30);
    suma = crc32(suma, reinterpret_cast<const Bytef*>(bajty.data() + od), static_cast<uInt>(ile));
  }
  return static_cast<uint32_t>(suma);
}

// Lowest byte first on every machine: 2D 00 00 00 gives 45. At most 8 bytes fit.
uint64_t Liczba(const unsigned char* bajty, int ile) {
  uint64_t liczba = 0;
  for (int i = 0; i < ile; ++i) liczba |= uint64_t{bajty[i]} << (8 * i);
  return liczba;
}

void DopiszLiczbe(std::string& bajty, uint64_t liczba, int ile) {
  for (int i = 0; i < ile; ++i) bajty += static_cast<char>((liczba >> (8 * i)) & 0xFF);
}

// One write may take only a part, so the loop goes on from the first byte not yet taken, and a
// call interrupted by a signal is repeated. After false, part of the bytes may already be in the
// file.
bool ZapiszWszystko(int deskryptor, std::string_view bajty) {
  for (std::size_t zapisane = 0; zapisane < bajty.size();) {
    const ssize_t n = ::write(deskryptor, bajty.data() + zapisane, bajty.size() - zapisane);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    zapisane += static_cast<std::size_t>(n);
  }
  return true;
}

// Reads up to ile bytes at the offset; fewer only at the end of the file.
std::string CzytajOd(int deskryptor, uint64_t od, uint64_t ile) {
  // The whole length is allocated before anything is read, so callers bound it first.
  std::string bajty(ile, '\0');
  std::size_t przeczytane = 0;
  while (przeczytane < ile) {
    const ssize_t n =
        ::pread(deskryptor, bajty.data() + przeczytane, ile - przeczytane, static_cast<off_t>(od + przeczytane));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    przeczytane += static_cast<std::size_t>(n);
  }
  bajty.resize(przeczytane);
  return bajty;
}

// The header's lines "key: value" after the title.
std::vector<std::pair<std::string, std::string>> Pola(const std::string& naglowek) {
  std::vector<std::pair<std::string, std::string>> pola;
  std::size_t od = naglowek.find('\n') + 1;
  // An empty line, where koniec equals od, ends the fields. Only the first ": " splits a line, so
  // a value may hold another.
  for (std::size_t koniec; (koniec = naglowek.find('\n', od)) != std::string::npos && koniec > od; od = koniec + 1) {
    const std::string linia = naglowek.substr(od, koniec - od);
    const std::size_t dwukropek = linia.find(": ");
    pola.emplace_back(linia.substr(0, dwukropek), dwukropek == std::string::npos ? "" : linia.substr(dwukropek + 2));
  }
  return pola;
}

}  // namespace

TPlikKontrolny::TPlikKontrolny(std::string sciezka, TOpisDanych opis)
    : sciezka_(std::move(sciezka)), opis_(std::move(opis)) {}

TPlikKontrolny::~TPlikKontrolny() {
  if (deskryptor_ >= 0) ::close(deskryptor_);
}

void TPlikKontrolny::Blad(const std::string& co) const {
  throw std::runtime_error("knn-batch: " + sciezka_ + ": " + co);
}

// Wczytaj compares this text as a whole, so the same search must give the same bytes each time. A
// Bity of 3 is written as "threads: 8". The empty line at the end is what marks the end of the
// header for the reader.
std::string TPlikKontrolny::Naglowek(const TZadanieKombinacji& zadanie) const {
  return std::string(Tytul) + "\ntraining: " + opis_.Treningowy.Tekst() + "\ntest: " + opis_.Testowy.Tekst() +
         "\nrun: " + (zadanie.WszystkieK ? "subsets-all-k" : "subsets") +
         "\nk: " + (zadanie.WszystkieK ? "every" : std::to_string(zadanie.K)) + "\ndistance: " + opis_.Odleglosc +
         "\nthreads: " + std::to_string(1 << zadanie.Bity) + "\nchunk: " + std::to_string(zadanie.Wielkosc) + "\n\n";
}

void TPlikKontrolny::Utworz(const std::string& naglowek) {
  TPlikCaly plik(sciezka_);
  plik.Pisz(naglowek);
  plik.Zakoncz();
}

void TPlikKontrolny::Wczytaj(const TZadanieKombinacji& zadanie, const std::function<void(TWynikPorcji)>& dla) {
  const std::string naglowek = Naglowek(zadanie);
  struct stat stan {};
  if (::stat(sciezka_.c_str(), &stan) != 0 || stan.st_size == 0) Utworz(naglowek);
  deskryptor_ = ::open(sciezka_.c_str(), O_RDWR | O_CLOEXEC);
  if (deskryptor_ < 0) Blad(std::string("cannot open the checkpoint: ") + std::strerror(errno));
  // The size is taken again from the open file, as Utworz may have just written the header and the
  // first stat would not show it.
  if (::fstat(deskryptor_, &stan) != 0) Blad(std::string("cannot read the checkpoint: ") + std::strerror(errno));
  const auto rozmiar = static_cast<uint64_t>(stan.st_size);

  // The header: the title and fields up to an empty line, all within the first few hundred bytes.
  const std::string poczatek = CzytajOd(deskryptor_, 0, std::min<uint64_t>(rozmiar, 4096));
  const std::size_t koniecNaglowka = poczatek.find("\n\n");
  if (!poczatek.starts_with(std::string(Tytul) + "\n") || koniecNaglowka == std::string::npos)
    Blad("not a checkpoint of knn-batch");
  const std::string zapisany = poczatek.substr(0, koniecNaglowka + 2);
  if (zapisany != naglowek) {
    const auto tam = Pola(zapisany), tu = Pola(naglowek);
    std::string roznice;
    for (const auto& [klucz, wartosc] : tu) {
      // Stands in the message for a field the file's header lacks. With K of 3 there and 5 here
      // the difference reads "k: 3 in the checkpoint, 5 here".
      std::string tamtejsza = "nothing";
      for (const auto& [k, w] : tam)
        if (k == klucz) tamtejsza = w;
      if (tamtejsza != wartosc)
        roznice +=
            (roznice.empty() ? "" : "; ") + klucz + ": " + tamtejsza + " in the checkpoint, " + wartosc + " here";
    }
    Blad("a checkpoint of another search (" + roznice + ")");
  }

  // The records, as far as they are whole and sound.
  uint64_t od = zapisany.size();
  // od stands at the start of a record and moves only once that record has been handed over, so
  // any break leaves it where the cut belongs. With od at 200 and a file of 205 bytes not even the
  // 12 bytes before a record fit, and the file is cut to 200.
  while (od + GlowaRekordu <= rozmiar) {
    const std::string glowa = CzytajOd(deskryptor_, od, GlowaRekordu);
    const auto* b = reinterpret_cast<const unsigned char*>(glowa.data());
    const uint64_t dlugosc = Liczba(b, 8), suma = Liczba(b + 8, 4);
    // The limit is tested first: it keeps the sum after it from wrapping round on a garbage
    // length, and both tests bound the buffer that CzytajOd allocates.
    if (dlugosc > NajdluzszyRekord || od + GlowaRekordu + dlugosc > rozmiar) break;
    const std::string bajty = CzytajOd(deskryptor_, od + GlowaRekordu, dlugosc);
    if (bajty.size() != dlugosc || Crc(bajty) != suma) break;
    std::optional<TWynikPorcji> wynik = OdczytajWynik(bajty);
    if (!wynik) break;
    dla(std::move(*wynik));
    od += GlowaRekordu + dlugosc;
  }
  // What follows the last sound record is cut off, so that the records appended next follow it.
  if (od != rozmiar && (::ftruncate(deskryptor_, static_cast<off_t>(od)) != 0 || ::fsync(deskryptor_) != 0))
    Blad(std::string("cannot cut off the torn last record: ") + std::strerror(errno));
  // The reads above use pread, which does not move the file's offset, so it is still 0 here.
  // Without this step Dopisz would write over the header.
  if (::lseek(deskryptor_, static_cast<off_t>(od), SEEK_SET) < 0)
    Blad(std::string("cannot append to the checkpoint: ") + std::strerror(errno));
}

// Three accuracies make 9 + 24 = 33 bytes, so the record takes 45 with its length and CRC-32. The
// sum covers the result's bytes only, not the length, just as Wczytaj checks it.
void TPlikKontrolny::Dopisz(const TWynikPorcji& wynik) {
  const std::string bajty = ZapiszWynik(wynik);
  std::string rekord;
  DopiszLiczbe(rekord, bajty.size(), 8);
  DopiszLiczbe(rekord, Crc(bajty), 4);
  rekord += bajty;
  if (!ZapiszWszystko(deskryptor_, rekord) || ::fsync(deskryptor_) != 0)
    Blad(std::string("cannot append to the checkpoint: ") + std::strerror(errno));
}
