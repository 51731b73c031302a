#pragma once

#include <functional>
#include <string>
#include <vector>

#include "FrontEndBezEkranu.h"

// The front end of the tests: keeps the window's state like any realisation without a screen, and
// also writes a journal of what the logic did to it, in order, and lets a test act during event
// passes (a click on a running button, say).
class FrontEndNagrywajacy : public FrontEndBezEkranu {
 public:
  using FrontEndBezEkranu::FrontEndBezEkranu;

  // Called in every event pass, with the pass's number counted from 1, after the hand-offs ran.
  std::function<void(int przebieg)> PodczasZdarzen;
  int PrzebiegiZdarzen() const { return przebiegi_; }

  // "wylacz Button2", "wlacz Button2", "tekst eK=7", "tag Button3=1", "komunikat: ...", "log wyczyszczony",
  // "log ukryty", "log widoczny", "panel odmalowany", "pasek max=1", "pasek=0", "status: ...", "zdarzenia".
  std::vector<std::string> Dziennik;
  // How many entries of the journal equal the text.
  int Ile(const std::string& wpis) const;

  void PrzetworzZdarzenia() override;
  void PokazKomunikat(const std::string& tekst) override;
  void UstawWlaczenie(Kontrolka k, bool wlaczona) override;
  void UstawTekst(Kontrolka k, const std::string& tekst) override;
  void UstawTag(Kontrolka k, int tag) override;
  void WyczyscLog() override;
  void UstawWidocznoscLogu(bool widoczny) override;
  void OdmalujPanel() override;
  void UstawTekstStatusu(const std::string& tekst) override;
  void UstawMaksimumPaska(int maksimum) override;
  void UstawPozycjePaska(int pozycja) override;
  void PrzewinLogOLinie() override { ++PrzewinieciaLogu; }

  int PrzewinieciaLogu = 0;

 private:
  int przebiegi_ = 0;
};
