#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "FrontEndBezEkranu.h"
#include "LiniePostepu.h"
#include "PasekPostepu.h"

// The window realised on a console: the log goes line by line, as it is written, where PiszLinie
// says (nowhere when it is empty), the progress bar and the status text to a terminal on standard
// error while a run works (or, when asked, progress lines to a standard error that is no terminal),
// and Ctrl+C reaches the event passes as a click.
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
  // Where standard error is no terminal: a progress line every period while a run works, with what
  // dodatek adds. Each line is handed to pisz.
  void PokazujLinie(std::chrono::seconds okres, std::function<void(const std::string&)> pisz,
                    std::function<std::string()> dodatek);
  // The run resumes what a checkpoint held, pozycja of the bar: the pace counts from there.
  void Wznowiony(int pozycja);
  // How far a pass over the test objects within the step at hand has come (TLogikaOkna::TaktTestowych),
  // shown beside the step: the single run's one step, the sweep's first one, which works out every K.
  // 1 ends the pass, and the pace of the steps after it counts from there.
  void PostepTestowych(double udzial);

 private:
  using Zegar = std::chrono::steady_clock;
  // A pass over the test objects under way: since when, and how far it has come.
  struct TPrzejscie {
    Zegar::time_point start;
    Zegar::time_point pokazane;
    double udzial = 0;
  };

  void Odswiez();
  void PokazLinie();
  std::string TekstPrzejscia() const;

  std::atomic<bool> przerwanie_{false};
  bool przebieg_ = false;
  std::string statusPrzebiegu_;  // only what the run itself has written
  TPasekPostepu pasek_;
  std::optional<TLiniePostepu> linie_;
  std::function<std::string()> dodatekLinii_;
  std::optional<TPrzejscie> przejscie_;
};
