#pragma once

#include <string>

#include "OdciskPliku.h"
#include "TSesjaPorcji.h"

// What, besides the cut, decides a search's results: the two data files and the measure.
struct TOpisDanych {
  TOdciskPliku Treningowy;
  TOdciskPliku Testowy;
  std::string Odleglosc;
};

// The checkpoint file of a divided search: a text header of what decides the results, then one record
// per decided chunk, each its length, its CRC-32 and its bytes (ZapiszWynik), appended and synced to disk
// before the next one. A record cut short or spoiled (the run killed while writing) ends the reading and
// is cut off, never read as a result. Errors are std::runtime_error with the message for the user.
class TPlikKontrolny final : public TZapisPorcji {
 public:
  TPlikKontrolny(std::string sciezka, TOpisDanych opis);
  ~TPlikKontrolny() override;
  TPlikKontrolny(const TPlikKontrolny&) = delete;
  TPlikKontrolny& operator=(const TPlikKontrolny&) = delete;

  // A missing or empty file is made, whole, with the header; another search's is refused, saying what
  // differs.
  void Wczytaj(const TZadanieKombinacji& zadanie, const std::function<void(TWynikPorcji wynik)>& dla) override;
  void Dopisz(const TWynikPorcji& wynik) override;

 private:
  std::string Naglowek(const TZadanieKombinacji& zadanie) const;
  void Utworz(const std::string& naglowek);
  [[noreturn]] void Blad(const std::string& co) const;

  std::string sciezka_;
  TOpisDanych opis_;
  int deskryptor_ = -1;
};
