#include "PlikKontrolny.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

#include "BladWykonania.h"
#include "KodLE.h"
#include "TPlikCaly.h"
#include "TrybyPrzebiegu.h"
#include "ZapisWyniku.h"

namespace {

constexpr std::string_view Tytul = "knn-batch checkpoint ";
constexpr int Wersja = 2;
// What begins every record, so that a reader finds the records after a damaged one again.
constexpr std::string_view Znacznik = "\xB5KNR";
// The marker, the length (8 bytes), the header's CRC-32 and the record's (4 each).
constexpr uint64_t GlowaRekordu = 20;
// Replacements of the file by other runs at the same moment before this one gives up.
constexpr int ProbOtwarcia = 100;

uint32_t Crc(uLong suma, std::string_view bajty) {
  for (std::size_t od = 0; od < bajty.size(); od += 1u << 30) {
    const std::size_t ile = std::min<std::size_t>(bajty.size() - od, 1u << 30);
    suma = crc32(suma, reinterpret_cast<const Bytef*>(bajty.data() + od), static_cast<uInt>(ile));
  }
  return static_cast<uint32_t>(suma);
}

uint32_t Crc(std::string_view bajty) { return Crc(crc32(0, nullptr, 0), bajty); }

// What failed, with the system's reason.
std::string ZPrzyczyna(const char* co) { return std::string(co) + ": " + std::strerror(errno); }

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

std::string Bajt(uint64_t od) { return "byte " + std::to_string(od); }

}  // namespace

TPlikKontrolny::TPlikKontrolny(std::string sciezka, TOpisDanych opis, std::function<void(const std::string&)> uwaga)
    : sciezka_(std::move(sciezka)), opis_(std::move(opis)), uwaga_(std::move(uwaga)) {}

TPlikKontrolny::~TPlikKontrolny() {
  if (pisarz_.joinable()) {
    pisarz_.request_stop();
    pisarz_.join();
  }
  if (deskryptor_ >= 0) ::close(deskryptor_);
}

void TPlikKontrolny::Blad(const std::string& co) const { throw std::runtime_error(sciezka_ + ": " + co); }

void TPlikKontrolny::Uwaga(const std::string& co) const { uwaga_(sciezka_ + ": " + co); }

std::string TPlikKontrolny::Naglowek(const TZadanieKombinacji& zadanie) const {
  return std::string(Tytul) + std::to_string(Wersja) + "\ntraining: " + opis_.Treningowy.Tekst() +
         "\ntest: " + opis_.Testowy.Tekst() + "\nrun: " +
         std::string(
             NazwaTrybu(zadanie.WszystkieK ? TTrybPrzebiegu::KombinacjeWszystkieK : TTrybPrzebiegu::Kombinacje)) +
         "\nk: " + (zadanie.WszystkieK ? "every" : std::to_string(zadanie.K)) + "\ndistance: " + opis_.Odleglosc +
         // A search on the test file has no such line, so that its checkpoints of before still resume.
         (opis_.Walidacja.empty() ? "" : "\nvalidation: " + opis_.Walidacja) +
         "\nthreads: " + std::to_string(1 << zadanie.Bity) + "\nchunk: " + std::to_string(zadanie.Wielkosc) + "\n\n";
}

// A write lock on the whole file, held until it is closed: a second run is refused, not let append.
void TPlikKontrolny::Zablokuj() {
  struct flock blokada {};
  blokada.l_type = F_WRLCK;
  blokada.l_whence = SEEK_SET;
  if (::fcntl(deskryptor_, F_SETLK, &blokada) == 0) return;
  if (errno != EACCES && errno != EAGAIN) Blad(ZPrzyczyna("cannot lock the checkpoint"));
  std::string kto;
  if (::fcntl(deskryptor_, F_GETLK, &blokada) == 0 && blokada.l_type != F_UNLCK && blokada.l_pid > 0)
    kto = " (process " + std::to_string(blokada.l_pid) + " holds it)";
  Blad("another run is using this checkpoint" + kto + "; let it end, or give this run another file");
}

// Opens and locks the file, made with the header when missing or empty. The name may be given another
// file meanwhile (another run making it at the same moment): what is locked must be what the name holds.
void TPlikKontrolny::Otworz(const std::string& naglowek) {
  for (int proba = 0; proba < ProbOtwarcia; ++proba) {
    deskryptor_ = ::open(sciezka_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (deskryptor_ < 0) Blad(ZPrzyczyna("cannot open the checkpoint"));
    Zablokuj();
    struct stat otwarty {};
    struct stat podNazwa {};
    if (::fstat(deskryptor_, &otwarty) != 0) Blad(ZPrzyczyna("cannot read the checkpoint"));
    if (::stat(sciezka_.c_str(), &podNazwa) == 0 && podNazwa.st_dev == otwarty.st_dev &&
        podNazwa.st_ino == otwarty.st_ino) {
      if (otwarty.st_size > 0) return;
      // Empty and locked by this run: the header goes in whole, as a file renamed over it. Its failure
      // names the file and says why; it is the checkpoint's, not the window's.
      try {
        TPlikCaly plik(sciezka_);
        plik.Pisz(naglowek);
        plik.Zakoncz();
      } catch (const BladWykonania& blad) {
        throw std::runtime_error(blad.what());
      }
    }
    ::close(deskryptor_);
    deskryptor_ = -1;
  }
  Blad("the checkpoint keeps being replaced by another program");
}

// The header's length; another search's or version's is refused, saying what differs.
uint64_t TPlikKontrolny::SprawdzNaglowek(const std::string& naglowek, uint64_t rozmiar) const {
  // The title and fields up to an empty line, all within the first few hundred bytes.
  const std::string poczatek = CzytajOd(deskryptor_, 0, std::min<uint64_t>(rozmiar, 4096));
  const std::size_t koniecTytulu = poczatek.find('\n');
  const std::size_t koniecNaglowka = poczatek.find("\n\n");
  if (!poczatek.starts_with(Tytul) || koniecNaglowka == std::string::npos) Blad("not a checkpoint of knn-batch");
  const std::string wersja = poczatek.substr(Tytul.size(), koniecTytulu - Tytul.size());
  if (wersja != std::to_string(Wersja))
    Blad("a checkpoint of another version of knn-batch (format " + wersja.substr(0, 20) + "; this one reads format " +
         std::to_string(Wersja) + "); remove it, or give another file, to start the search afresh");
  const std::string zapisany = poczatek.substr(0, koniecNaglowka + 2);
  if (zapisany != naglowek) {
    const auto tam = Pola(zapisany), tu = Pola(naglowek);
    const auto wartosc = [](const auto& pola, const std::string& klucz) {
      for (const auto& [k, w] : pola)
        if (k == klucz) return w;
      // Only the cross-validated searches have folds.
      return std::string(klucz == "validation" ? "none (the test file)" : "nothing");
    };
    std::string roznice;
    std::vector<std::string> klucze;
    for (const auto& pola : {tu, tam})
      for (const auto& pole : pola)
        if (std::find(klucze.begin(), klucze.end(), pole.first) == klucze.end()) klucze.push_back(pole.first);
    for (const std::string& klucz : klucze)
      if (const std::string tamtejsza = wartosc(tam, klucz), tutejsza = wartosc(tu, klucz); tamtejsza != tutejsza)
        roznice +=
            (roznice.empty() ? "" : "; ") + klucz + ": " + tamtejsza + " in the checkpoint, " + tutejsza + " here";
    Blad("a checkpoint of another search (" + (roznice.empty() ? "its header is laid out otherwise" : roznice) + ")");
  }
  return zapisany.size();
}

// The record at the offset, when one whole and sound begins there.
std::optional<TPlikKontrolny::TRekord> TPlikKontrolny::Rekord(uint64_t od, uint64_t rozmiar) const {
  if (rozmiar < GlowaRekordu || od > rozmiar - GlowaRekordu) return std::nullopt;
  const std::string glowa = CzytajOd(deskryptor_, od, GlowaRekordu);
  if (glowa.size() != GlowaRekordu || !glowa.starts_with(Znacznik)) return std::nullopt;
  TOdczytLE odczyt(std::string_view(glowa).substr(Znacznik.size()));
  const auto dlugosc = odczyt.Czytaj<uint64_t>();
  const auto sumaNaglowka = odczyt.Czytaj<uint32_t>();
  const auto suma = odczyt.Czytaj<uint32_t>();
  if (dlugosc > najdluzszy_ || dlugosc > rozmiar - od - GlowaRekordu) return std::nullopt;
  std::string bajty = CzytajOd(deskryptor_, od + GlowaRekordu, dlugosc);
  const std::string_view policzone = std::string_view(glowa).substr(Znacznik.size(), 12);
  if (bajty.size() != dlugosc || Crc(Crc(policzone), bajty) != suma) return std::nullopt;
  return TRekord{sumaNaglowka, std::move(bajty)};
}

// The offset of the first sound record after od, if there is one.
std::optional<uint64_t> TPlikKontrolny::NastepnyRekord(uint64_t od, uint64_t rozmiar) const {
  constexpr uint64_t Okno = uint64_t{1} << 20;
  for (uint64_t poczatek = od; poczatek < rozmiar; poczatek += Okno) {
    // Each window reaches into the next by a marker's length less one, so no marker is split.
    const std::string bajty = CzytajOd(deskryptor_, poczatek, Okno + Znacznik.size() - 1);
    for (std::size_t i = bajty.find(Znacznik); i != std::string::npos && i < Okno; i = bajty.find(Znacznik, i + 1))
      if (Rekord(poczatek + i, rozmiar)) return poczatek + i;
    if (bajty.size() < Okno) break;
  }
  return std::nullopt;
}

void TPlikKontrolny::Wczytaj(const TPodzialKombinacji& podzial, int32_t liczbaTestowych,
                             const std::function<bool(TWynikPorcji)>& dla) {
  podzial_ = &podzial;
  najdluzszy_ = NajdluzszyWynik(podzial);
  const std::string naglowek = Naglowek(podzial.Zadanie());
  sumaNaglowka_ = Crc(naglowek);
  Otworz(naglowek);
  struct stat stan {};
  if (::fstat(deskryptor_, &stan) != 0) Blad(ZPrzyczyna("cannot read the checkpoint"));
  const auto rozmiar = static_cast<uint64_t>(stan.st_size);
  uint64_t od = SprawdzNaglowek(naglowek, rozmiar);

  // The whole file is looked through first, so that a record that does not fit refuses it before any
  // result of it is used.
  std::vector<uint64_t> rekordy;
  while (od < rozmiar) {
    if (const std::optional<TRekord> rekord = Rekord(od, rozmiar)) {
      const std::string gdzie = "the record at " + Bajt(od);
      if (rekord->SumaNaglowka != sumaNaglowka_)
        Blad(gdzie + " belongs to another search's checkpoint; this file is not to be trusted");
      const TOdczytanyWynik odczytany = OdczytajWynik(rekord->Bajty, podzial, liczbaTestowych, true);
      if (!odczytany.Wynik) Blad(gdzie + " does not fit this search: " + odczytany.Blad);
      rekordy.push_back(od);
      od += GlowaRekordu + rekord->Bajty.size();
      continue;
    }
    const std::optional<uint64_t> nastepny = NastepnyRekord(od + 1, rozmiar);
    if (!nastepny) {
      // The run that wrote it was killed while writing: the chunk is run again and appended here.
      Uwaga("the last " + std::to_string(rozmiar - od) + " bytes, from " + Bajt(od) +
            ", are no whole record (a run stopped while writing it): they are dropped");
      break;
    }
    Uwaga("bytes " + std::to_string(od) + " to " + std::to_string(*nastepny - 1) +
          " are a damaged record: they are skipped, and the records from " + Bajt(*nastepny) + " on are read");
    od = *nastepny;
  }
  for (const uint64_t odRekordu : rekordy) {
    const std::optional<TRekord> rekord = Rekord(odRekordu, rozmiar);
    TOdczytanyWynik odczytany;
    if (rekord) odczytany = OdczytajWynik(rekord->Bajty, podzial, liczbaTestowych, true);
    if (!odczytany.Wynik) Blad("the record at " + Bajt(odRekordu) + " changed while it was read");
    const int64_t indeks = odczytany.Wynik->Indeks;
    if (!dla(std::move(*odczytany.Wynik)))
      Uwaga("the record at " + Bajt(odRekordu) + " repeats chunk " + std::to_string(indeks) +
            ", read already: it is skipped");
  }
  // What follows the last sound record is cut off, so that the records appended next follow it.
  if (od < rozmiar && (::ftruncate(deskryptor_, static_cast<off_t>(od)) != 0 || ::fsync(deskryptor_) != 0))
    Blad(ZPrzyczyna("cannot cut off the torn last record"));
  if (::lseek(deskryptor_, static_cast<off_t>(std::min(od, rozmiar)), SEEK_SET) < 0)
    Blad(ZPrzyczyna("cannot append to the checkpoint"));
  pisarz_ = std::jthread([this](std::stop_token stop) { Pisz(stop); });
}

// Until stopped, and then until nothing is left to write: whatever has come, written, then synced once.
void TPlikKontrolny::Pisz(std::stop_token stop) {
  std::unique_lock zamek(blokada_);
  for (;;) {
    zmiana_.wait(zamek, stop, [this] { return !doZapisu_.empty(); });
    if (doZapisu_.empty()) return;  // stopped, all written
    std::deque<std::string> rekordy;
    rekordy.swap(doZapisu_);
    pisze_ = true;
    zamek.unlock();
    std::string blad;
    bool zapisane = true;
    for (const std::string& rekord : rekordy) zapisane = zapisane && ZapiszWszystko(deskryptor_, rekord);
    if (!zapisane || ::fsync(deskryptor_) != 0) blad = ZPrzyczyna("cannot append to the checkpoint");
    zamek.lock();
    pisze_ = false;
    if (bladZapisu_.empty()) bladZapisu_ = blad;
    zmiana_.notify_all();
  }
}

void TPlikKontrolny::ZglosBladZapisu() {
  // After a failure nothing more is appended: a record after a torn one would be read as damage.
  if (!bladZapisu_.empty()) Blad(bladZapisu_);
}

void TPlikKontrolny::Utrwal() {
  std::unique_lock zamek(blokada_);
  zmiana_.wait(zamek, [this] { return (doZapisu_.empty() && !pisze_) || !bladZapisu_.empty(); });
  ZglosBladZapisu();
}

std::optional<int64_t> TPlikKontrolny::ZapisanaWielkosc() const {
  const int deskryptor = ::open(sciezka_.c_str(), O_RDONLY | O_CLOEXEC);
  if (deskryptor < 0) return std::nullopt;
  const std::string poczatek = CzytajOd(deskryptor, 0, 4096);
  ::close(deskryptor);
  // A header of another kind or version says so when it is read; here it only gives no size.
  const std::size_t koniec = poczatek.find("\n\n");
  if (!poczatek.starts_with(Tytul) || koniec == std::string::npos) return std::nullopt;
  for (const auto& [klucz, wartosc] : Pola(poczatek.substr(0, koniec + 2)))
    if (klucz == "chunk") {
      int64_t wielkosc = 0;
      const auto [koniecLiczby, blad] = std::from_chars(wartosc.data(), wartosc.data() + wartosc.size(), wielkosc);
      if (blad == std::errc() && koniecLiczby == wartosc.data() + wartosc.size() && wielkosc > 0) return wielkosc;
    }
  return std::nullopt;
}

void TPlikKontrolny::Dopisz(const TWynikPorcji& wynik) {
  const std::string bajty = ZapiszWynik(wynik, *podzial_);
  TZapisLE glowa;
  glowa.Dopisz(static_cast<uint64_t>(bajty.size())).Dopisz(sumaNaglowka_);
  const uint32_t suma = Crc(Crc(glowa.Bajty()), bajty);
  std::string rekord = std::string(Znacznik) + glowa.Dopisz(suma).Bajty() + bajty;
  const std::lock_guard zamek(blokada_);
  ZglosBladZapisu();
  doZapisu_.push_back(std::move(rekord));
  zmiana_.notify_all();
}
