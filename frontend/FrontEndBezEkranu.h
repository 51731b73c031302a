/*
 * Stores what the logic writes through the FrontEnd overrides in plain fields, and lets a derived
 * class or its user read them back through the non-virtual accessors. The user's part is prepared
 * in advance with the setters and the queue of dialog answers. The fields have no lock, so a
 * worker has to reach them through Synchronizuj, which runs its procedure on the main thread.
 */
#pragma once

#include <array>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "FrontEnd.h"
#include "HandOffQueue.h"

// The window's elements held in memory, for realisations without a screen (the console runner, the
// tests). It starts in the window's designed start state; derived classes decide what to show.
class FrontEndBezEkranu : public FrontEnd {
 public:
  // The separator is only handed back by SeparatorDziesietny; the date text does not depend on it.
  explicit FrontEndBezEkranu(std::string separator = ".");

  void DodajDoLogu(const std::string& linia) override;
  void WyczyscLog() override;
  // Only the flag changes: lines are still recorded while the log is hidden.
  void UstawWidocznoscLogu(bool widoczny) override { logWidoczny_ = widoczny; }
  int LiczbaLiniiLogu() const override { return static_cast<int>(log_.size()); }
  void PrzewinLogOLinie() override;
  void OdmalujPanel() override {}

  void UstawTekstStatusu(const std::string& tekst) override { status_ = tekst; }
  void UstawMaksimumPaska(int maksimum) override { maksimumPaska_ = maksimum; }
  // Stored as given, without clamping to the maximum.
  void UstawPozycjePaska(int pozycja) override { pozycjaPaska_ = pozycja; }

  void PrzetworzZdarzenia() override;
  void CzekajNaZdarzenia() override;
  // The wake-up is remembered, so one that comes before CzekajNaZdarzenia ends that next wait.
  void Obudz() override { przekazania_.Wake(); }

  // Does not block: the text is recorded and the call returns as if the user had closed the
  // message at once.
  void PokazKomunikat(const std::string& tekst) override { komunikaty_.push_back(tekst); }

  void UstawWlaczenie(Kontrolka k, bool wlaczona) override { wlaczona_[Indeks(k)] = wlaczona; }
  void UstawTekst(Kontrolka k, const std::string& tekst) override { teksty_[Indeks(k)] = tekst; }
  std::string Tekst(Kontrolka k) const override { return teksty_[Indeks(k)]; }
  int Tag(Kontrolka k) const override { return tagi_[Indeks(k)]; }
  void UstawTag(Kontrolka k, int tag) override { tagi_[Indeks(k)] = tag; }

  void WyczyscAtrybuty() override { atrybuty_.clear(); }
  // A new item starts unchecked.
  void DodajAtrybut(const std::string& podpis) override { atrybuty_.emplace_back(podpis, false); }
  // at() throws std::out_of_range for an index outside the list.
  void UstawZaznaczenieAtrybutu(int i, bool zaznaczony) override { atrybuty_.at(i).second = zaznaczony; }
  int LiczbaPozycjiAtrybutow() const override { return static_cast<int>(atrybuty_.size()); }
  bool AtrybutZaznaczony(int i) const override { return atrybuty_.at(i).second; }

  bool LogujZaznaczone() const override { return loguj_; }
  int IndeksOdleglosci() const override { return indeksOdleglosci_; }
  int PozycjaWatkow() const override { return pozycjaWatkow_; }
  void UstawPozycjeWatkow(int pozycja) override { pozycjaWatkow_ = pozycja; }

  std::optional<std::string> WybierzPlik() override;

  // From a worker this blocks until the main thread enters PrzetworzZdarzenia or
  // CzekajNaZdarzenia; on the main thread the procedure runs at once.
  void Synchronizuj(const std::function<void()>& procedura) override { przekazania_.Hand(procedura); }

  std::string SeparatorDziesietny() const override { return separator_; }
  std::string TekstDatyICzasu(double dataCzas) const override;  // "2026-12-15 15:26:01"

  // What a user would see and set.
  const std::vector<std::string>& LinieLogu() const { return log_; }
  bool LogWidoczny() const { return logWidoczny_; }
  const std::string& TekstStatusu() const { return status_; }
  int MaksimumPaska() const { return maksimumPaska_; }
  int PozycjaPaska() const { return pozycjaPaska_; }
  bool Wlaczona(Kontrolka k) const { return wlaczona_[Indeks(k)]; }
  const std::vector<std::string>& Komunikaty() const { return komunikaty_; }
  std::string PodpisAtrybutu(int i) const { return atrybuty_.at(i).first; }
  void UstawLoguj(bool loguj) { loguj_ = loguj; }
  void UstawIndeksOdleglosci(int indeks) { indeksOdleglosci_ = indeks; }
  // The answers of the next runs of the open-file dialog, in order; nothing means "cancel".
  void OdpowiedzDialogu(std::optional<std::string> odpowiedz) { odpowiedziDialogu_.push_back(std::move(odpowiedz)); }

 protected:
  // Valid for every Kontrolka because LiczbaKontrolek, the size of the arrays, is derived from the
  // last enumerator.
  static std::size_t Indeks(Kontrolka k) { return static_cast<std::size_t>(k); }
  // Takes the constructing thread for the main thread, so the front end must be created on the
  // thread that will process its events.
  HandOffQueue przekazania_;

 private:
  std::string separator_;
  std::vector<std::string> log_;
  bool logWidoczny_ = true;
  std::string status_;
  int maksimumPaska_ = 100;
  int pozycjaPaska_ = 0;
  std::vector<std::string> komunikaty_;
  std::array<std::string, LiczbaKontrolek> teksty_;
  // Filled by the constructor from OpisyKontrolek.
  std::array<bool, LiczbaKontrolek> wlaczona_;
  std::array<int, LiczbaKontrolek> tagi_{};
  std::vector<std::pair<std::string, bool>> atrybuty_;
  bool loguj_ = true;
  int indeksOdleglosci_ = 0;
  int pozycjaWatkow_;
  // A stored nullopt is a cancel, and so is an empty queue.
  std::deque<std::optional<std::string>> odpowiedziDialogu_;
};
