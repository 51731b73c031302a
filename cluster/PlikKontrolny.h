#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "OdciskPliku.h"
#include "TSesjaPorcji.h"

// What, besides the cut, decides a search's results: the two data files, the measure and, for a
// cross-validated search, its folds (OdciskCzesci; empty for a search on the test file).
struct TOpisDanych {
  TOdciskPliku Treningowy;
  TOdciskPliku Testowy;
  std::string Odleglosc;
  std::string Walidacja{};
};

// The checkpoint file of a divided search: a text header of what decides the results, then one record
// per decided chunk, appended and synced to disk by a thread of its own, so that the search never
// waits for the disk: the records handed over while one sync runs go out together, with one sync
// after them. A record is a marker, its length, the CRC-32 of the header (the search it belongs to),
// the CRC-32 of all that and its bytes, then its bytes (ZapiszWynik). One run at a time holds the file
// (a lock for the life of the object).
//
// Reading: a sound record that does not fit the search is refused, the run with it; a damaged one is
// skipped up to the next marker that starts a sound record, told through uwaga with its byte offset;
// a chunk recorded twice is taken once; what follows the last sound record (a run killed while writing)
// is told and cut off, never read as a result. Errors are std::runtime_error with the message for the
// user, naming the file; they and the notes leave the program's name to the program.
class TPlikKontrolny final : public TZapisPorcji {
 public:
  TPlikKontrolny(std::string sciezka, TOpisDanych opis, std::function<void(const std::string&)> uwaga);
  ~TPlikKontrolny() override;
  TPlikKontrolny(const TPlikKontrolny&) = delete;
  TPlikKontrolny& operator=(const TPlikKontrolny&) = delete;

  // A missing or empty file is made, whole, with the header; another search's is refused, saying what
  // differs, and so is one that another run holds.
  void Wczytaj(const TPodzialKombinacji& podzial, int32_t liczbaTestowych,
               const std::function<bool(TWynikPorcji wynik)>& dla) override;
  void Dopisz(const TWynikPorcji& wynik) override;
  void Utrwal() override;
  std::optional<int64_t> ZapisanaWielkosc() const override;

 private:
  void Pisz(std::stop_token stop);
  // The writer's failure, as the error the main thread raises.
  void ZglosBladZapisu();
  std::string Naglowek(const TZadanieKombinacji& zadanie) const;
  void Otworz(const std::string& naglowek);
  void Zablokuj();
  uint64_t SprawdzNaglowek(const std::string& naglowek, uint64_t rozmiar) const;
  struct TRekord {
    uint32_t SumaNaglowka = 0;  // of its search's header
    std::string Bajty;
  };
  std::optional<TRekord> Rekord(uint64_t od, uint64_t rozmiar) const;
  std::optional<uint64_t> NastepnyRekord(uint64_t od, uint64_t rozmiar) const;
  [[noreturn]] void Blad(const std::string& co) const;
  void Uwaga(const std::string& co) const;

  std::string sciezka_;
  TOpisDanych opis_;
  std::function<void(const std::string&)> uwaga_;
  int deskryptor_ = -1;
  const TPodzialKombinacji* podzial_ = nullptr;
  uint64_t najdluzszy_ = 0;  // the longest record's bytes a chunk of the search can give
  uint32_t sumaNaglowka_ = 0;

  // Between the main thread and the writer: the records still to write, whether it is writing some, and
  // its failure, under the lock.
  std::mutex blokada_;
  std::condition_variable_any zmiana_;
  std::deque<std::string> doZapisu_;
  bool pisze_ = false;
  std::string bladZapisu_;
  std::jthread pisarz_;  // last: it ends, with every record handed over written, before the rest goes
};
