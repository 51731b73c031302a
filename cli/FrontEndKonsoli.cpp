/*
 * Shows a run's progress on standard error as a bar, and as periodic text lines when that stream
 * is not a terminal. Each setter hands its value to FrontEndBezEkranu first, then Odswiez reads
 * maximum and position back from there and draws. Drawing happens only between RozpocznijPrzebieg
 * and ZakonczPrzebieg. PostepTestowych adds the progress of a single pass over the test objects,
 * whose text joins both the bar and the lines.
 */
#include "FrontEndKonsoli.h"

#include <langinfo.h>
#include <unistd.h>

#include <ctime>

#include "DataCzas.h"

// The decimal separator comes from the locale in force at construction, so setlocale has to run
// earlier; under the "C" locale it is a point.
FrontEndKonsoli::FrontEndKonsoli() : FrontEndBezEkranu(::nl_langinfo(RADIXCHAR)), pasek_(STDERR_FILENO) {}

void FrontEndKonsoli::DodajDoLogu(const std::string& linia) {
  FrontEndBezEkranu::DodajDoLogu(linia);
  // The bar is wiped before the line goes out, so the two don't mix on one terminal row; the next
  // Odswiez draws it again.
  pasek_.Wymaz();
  if (PiszLinie) PiszLinie(linia);
}

void FrontEndKonsoli::UstawTekstStatusu(const std::string& tekst) {
  FrontEndBezEkranu::UstawTekstStatusu(tekst);
  if (przebieg_) statusPrzebiegu_ = tekst;
  Odswiez();
}

void FrontEndKonsoli::UstawMaksimumPaska(int maksimum) {
  FrontEndBezEkranu::UstawMaksimumPaska(maksimum);
  Odswiez();
}

void FrontEndKonsoli::UstawPozycjePaska(int pozycja) {
  FrontEndBezEkranu::UstawPozycjePaska(pozycja);
  Odswiez();
}

void FrontEndKonsoli::PrzetworzZdarzenia() {
  FrontEndBezEkranu::PrzetworzZdarzenia();
  // exchange clears the request as it reads it, so one Przerwij gives at most one call of the
  // handler.
  if (przerwanie_.exchange(false) && PrzyPrzerwaniu) PrzyPrzerwaniu();
  // A line is due at its time even when nothing moves: that silence is what its reader needs to see.
  if (przebieg_) PokazLinie();
}

void FrontEndKonsoli::Przerwij() {
  // Set before the wake-up, so that the woken loop finds the request.
  przerwanie_ = true;
  Obudz();
}

void FrontEndKonsoli::RozpocznijPrzebieg() {
  przebieg_ = true;
  statusPrzebiegu_.clear();
  przejscie_.reset();
  if (linie_) linie_->Rozpocznij(0);
}

void FrontEndKonsoli::PokazujLinie(std::chrono::seconds okres, std::function<void(const std::string&)> pisz,
                                   std::function<std::string()> dodatek) {
  // On a terminal linie_ stays empty, which turns off every later use of the lines.
  if (::isatty(STDERR_FILENO) == 1) return;
  linie_.emplace(okres, std::move(pisz));
  dodatekLinii_ = std::move(dodatek);
}

void FrontEndKonsoli::Wznowiony(int pozycja) {
  if (linie_) linie_->Rozpocznij(pozycja);
}

void FrontEndKonsoli::PostepTestowych(double udzial) {
  if (!przebieg_) return;
  const auto teraz = Zegar::now();
  if (udzial >= 1) {
    przejscie_.reset();
    if (linie_) linie_->Rozpocznij(PozycjaPaska());
    return;
  }
  if (!przejscie_) {
    przejscie_ = TPrzejscie{teraz, {}, 0};
    // The pass tells its own time left; the steps' pace would count it as the step it sits in.
    if (linie_) linie_->Rozpocznij(PozycjaPaska());
  }
  // Stored ahead of the throttle, so a line shown from PrzetworzZdarzenia has the latest share.
  przejscie_->udzial = udzial;
  // Told before every test object: the display is looked at a few times a second.
  if (teraz - przejscie_->pokazane < std::chrono::milliseconds(100)) return;
  przejscie_->pokazane = teraz;
  Odswiez();
}

void FrontEndKonsoli::ZakonczPrzebieg() {
  // Cleared first: a later Odswiez then returns before it can redraw the wiped bar.
  przebieg_ = false;
  pasek_.Wymaz();
}

std::string FrontEndKonsoli::TekstPrzejscia() const {
  if (!przejscie_) return "";
  return ::TekstPrzejscia(przejscie_->udzial, std::chrono::duration<double>(Zegar::now() - przejscie_->start).count());
}

void FrontEndKonsoli::Odswiez() {
  if (!przebieg_) return;
  const std::string przejscie = TekstPrzejscia();
  pasek_.Pokaz(MaksimumPaska(), PozycjaPaska(),
               przejscie.empty() ? statusPrzebiegu_ : statusPrzebiegu_ + "  " + przejscie);
  PokazLinie();
}

void FrontEndKonsoli::PokazLinie() {
  if (!linie_) return;
  linie_->Pokaz(MaksimumPaska(), PozycjaPaska(), SeparatorDziesietny(), [this] {
    const std::string przejscie = TekstPrzejscia();
    return (przejscie.empty() ? "" : "; " + przejscie) + (dodatekLinii_ ? dodatekLinii_() : "");
  });
}

std::string FrontEndKonsoli::TekstDatyICzasu(double dataCzas) const {
  const TDataCzasRozlozona t = Rozloz(dataCzas);
  std::tm czas{};
  // tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
  czas.tm_year = t.rok - 1900;
  czas.tm_mon = t.miesiac - 1;
  czas.tm_mday = t.dzien;
  czas.tm_hour = t.godzina;
  czas.tm_min = t.minuta;
  czas.tm_sec = t.sekunda;
  czas.tm_isdst = -1;
  // The user's short date and long time, as the locale writes them.
  char bufor[128];
  // strftime returns the length written, or 0 when the text doesn't fit, which leaves an empty
  // string.
  std::string tekst(bufor, std::strftime(bufor, sizeof bufor, "%x", &czas));
  if (!t.polnoc) tekst.append(" ").append(bufor, std::strftime(bufor, sizeof bufor, "%X", &czas));
  return tekst;
}
