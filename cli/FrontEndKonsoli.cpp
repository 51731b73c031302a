/*
 * Passes every window update to the base class first, then mirrors it on the console: log lines
 * through PiszLinie, progress and status through the bar, which is drawn just between
 * RozpocznijPrzebieg and ZakonczPrzebieg. Przerwij only sets a flag and wakes the event pass;
 * PrzetworzZdarzenia turns the flag into a call of PrzyPrzerwaniu.
 */
#include "FrontEndKonsoli.h"

#include <langinfo.h>
#include <unistd.h>

#include <ctime>

#include "DataCzas.h"

FrontEndKonsoli::FrontEndKonsoli() : FrontEndBezEkranu(::nl_langinfo(RADIXCHAR)), pasek_(STDERR_FILENO) {}

void FrontEndKonsoli::DodajDoLogu(const std::string& linia) {
  FrontEndBezEkranu::DodajDoLogu(linia);
  // The bar goes first, so that the line does not land in its row; a later Odswiez draws it again.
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
  // exchange clears the flag before the call: several interrupts before one pass make one click,
  // and one arriving during the click waits for the next pass.
  if (przerwanie_.exchange(false) && PrzyPrzerwaniu) PrzyPrzerwaniu();
}

void FrontEndKonsoli::Przerwij() {
  przerwanie_ = true;
  Obudz();
}

void FrontEndKonsoli::RozpocznijPrzebieg() {
  przebieg_ = true;
  statusPrzebiegu_.clear();
}

void FrontEndKonsoli::ZakonczPrzebieg() {
  przebieg_ = false;
  pasek_.Wymaz();
}

void FrontEndKonsoli::Odswiez() {
  if (przebieg_) pasek_.Pokaz(MaksimumPaska(), PozycjaPaska(), statusPrzebiegu_);
}

std::string FrontEndKonsoli::TekstDatyICzasu(double dataCzas) const {
  const TDataCzasRozlozona t = Rozloz(dataCzas);
  std::tm czas{};
  // tm counts years from 1900 and months from 0: March 2024 is 124 and 2.
  czas.tm_year = t.rok - 1900;
  czas.tm_mon = t.miesiac - 1;
  czas.tm_mday = t.dzien;
  czas.tm_hour = t.godzina;
  czas.tm_min = t.minuta;
  czas.tm_sec = t.sekunda;
  czas.tm_isdst = -1;
  // The user's short date and long time, as the locale writes them.
  char bufor[128];
  std::string tekst(bufor, std::strftime(bufor, sizeof bufor, "%x", &czas));
  if (!t.polnoc) tekst.append(" ").append(bufor, std::strftime(bufor, sizeof bufor, "%X", &czas));
  return tekst;
}
