#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "FrontEndBezEkranu.h"
#include "PasekPostepu.h"

// The window realised on a console: the log goes line by line, as it is written, where PiszLinie
// says (nowhere when it is empty), the progress bar and the status text to a terminal on standard
// error while a run works, and Ctrl+C reaches the event passes as a click.
class FrontEndKonsoli : public FrontEndBezEkranu {
 public:
  // The separator and the date texts follow the process locale, which must be set by now.
  FrontEndKonsoli();

  void DodajDoLogu(const std::string& linia) override;
  void UstawTekstStatusu(const std::string& tekst) override;
  void UstawMaksimumPaska(int maksimum) override;
  void UstawPozycjePaska(int pozycja) override;
  void PrzetworzZdarzenia() override;
  std::string TekstDatyICzasu(double dataCzas) const override;

  // Any thread: a Ctrl+C. The next event pass runs PrzyPrzerwaniu.
  void Przerwij();
  // The click that a Ctrl+C stands for; run on the main thread, in an event pass.
  std::function<void()> PrzyPrzerwaniu;
  // Where each log line goes as it is written.
  std::function<void(const std::string&)> PiszLinie;

  // The progress display is shown from the start of a run to its end.
  void RozpocznijPrzebieg();
  void ZakonczPrzebieg();

 private:
  void Odswiez();

  std::atomic<bool> przerwanie_{false};
  bool przebieg_ = false;
  std::string statusPrzebiegu_;  // only what the run itself has written
  TPasekPostepu pasek_;
};
