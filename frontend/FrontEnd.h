#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Kontrolka.h"
#include "PrzekazanieWatku.h"

// Everything the logic may do to the user: the elements of the window and the operations on them.
// The Qt window realises it, so do the console runner and the tests' recorder. Unless said otherwise
// an operation is called on the main thread only.
class FrontEnd : public PrzekazanieWatku {
 public:
  virtual ~FrontEnd() = default;

  // Log: one line at a time; an empty text is an empty line.
  virtual void DodajDoLogu(const std::string& linia) = 0;
  virtual void WyczyscLog() = 0;
  virtual void UstawWidocznoscLogu(bool widoczny) = 0;  // hidden, it uncovers "Proszę czekać..."
  virtual int LiczbaLiniiLogu() const = 0;
  virtual void PrzewinLogOLinie() = 0;
  virtual void OdmalujPanel() = 0;  // repaint Panel1 at once, not waiting for the event loop

  virtual void UstawTekstStatusu(const std::string& tekst) = 0;
  virtual void UstawMaksimumPaska(int maksimum) = 0;
  virtual void UstawPozycjePaska(int pozycja) = 0;

  // Runs the pending events and hand-offs; handlers may be entered again from here.
  virtual void PrzetworzZdarzenia() = 0;
  // The same, but first blocks until there is something to run, or until Obudz.
  virtual void CzekajNaZdarzenia() = 0;

  // Modal message with an OK button; returns when the user has closed it.
  virtual void PokazKomunikat(const std::string& tekst) = 0;

  virtual void UstawWlaczenie(Kontrolka k, bool wlaczona) = 0;
  virtual void UstawTekst(Kontrolka k, const std::string& tekst) = 0;  // caption or text
  virtual std::string Tekst(Kontrolka k) const = 0;
  virtual int Tag(Kontrolka k) const = 0;
  virtual void UstawTag(Kontrolka k, int tag) = 0;

  // The attribute check list lAtrybuty; items are indexed from 0.
  virtual void WyczyscAtrybuty() = 0;
  virtual void DodajAtrybut(const std::string& podpis) = 0;
  virtual void UstawZaznaczenieAtrybutu(int i, bool zaznaczony) = 0;
  virtual int LiczbaPozycjiAtrybutow() const = 0;
  virtual bool AtrybutZaznaczony(int i) const = 0;

  virtual bool LogujZaznaczone() const = 0;  // cbLoguj
  virtual int IndeksOdleglosci() const = 0;  // cbOdleglosci, -1 when nothing is selected
  virtual int PozycjaWatkow() const = 0;     // tbWatki
  virtual void UstawPozycjeWatkow(int pozycja) = 0;

  // The open-file dialog; the chosen file's full path, or nothing when the user cancels.
  virtual std::optional<std::string> WybierzPlik() = 0;

  // The user's regional settings. Any thread; fixed for the life of the front end.
  virtual std::string SeparatorDziesietny() const = 0;
  // A date-time (days since 1899-12-30, the fraction the time of day) as the user's short date and,
  // unless it is exactly midnight, a space and the user's long time.
  virtual std::string TekstDatyICzasu(double dataCzas) const = 0;
};
