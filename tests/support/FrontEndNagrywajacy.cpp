/*
 * Records calls made to the window as text entries in one journal, so tests can check both what
 * happened and in what order. Apart from the panel repaint, which is only recorded, the overrides
 * here add their entry first and then pass the call on to the base class, which keeps the window's
 * state.
 */
#include "FrontEndNagrywajacy.h"

#include <algorithm>

namespace {
std::string Nazwa(Kontrolka k) { return std::string(NazwaKontrolki(k)); }
}  // namespace

// Compares whole entries, so "pasek=1" does not count "pasek=10".
int FrontEndNagrywajacy::Ile(const std::string& wpis) const {
  return static_cast<int>(std::count(Dziennik.begin(), Dziennik.end(), wpis));
}

// The base pass runs before the test's callback, and the counter is raised in between, so the
// first callback gets 1. Whatever the callback causes is journalled after this pass's "zdarzenia"
// entry.
void FrontEndNagrywajacy::PrzetworzZdarzenia() {
  Dziennik.push_back("zdarzenia");
  FrontEndBezEkranu::PrzetworzZdarzenia();
  ++przebiegi_;
  if (PodczasZdarzen) PodczasZdarzen(przebiegi_);
}

void FrontEndNagrywajacy::PokazKomunikat(const std::string& tekst) {
  Dziennik.push_back("komunikat: " + tekst);
  FrontEndBezEkranu::PokazKomunikat(tekst);
}

void FrontEndNagrywajacy::UstawWlaczenie(Kontrolka k, bool wlaczona) {
  Dziennik.push_back((wlaczona ? "wlacz " : "wylacz ") + Nazwa(k));
  FrontEndBezEkranu::UstawWlaczenie(k, wlaczona);
}

void FrontEndNagrywajacy::UstawTekst(Kontrolka k, const std::string& tekst) {
  Dziennik.push_back("tekst " + Nazwa(k) + "=" + tekst);
  FrontEndBezEkranu::UstawTekst(k, tekst);
}

void FrontEndNagrywajacy::UstawTag(Kontrolka k, int tag) {
  Dziennik.push_back("tag " + Nazwa(k) + "=" + std::to_string(tag));
  FrontEndBezEkranu::UstawTag(k, tag);
}

void FrontEndNagrywajacy::WyczyscLog() {
  Dziennik.push_back("log wyczyszczony");
  FrontEndBezEkranu::WyczyscLog();
}

void FrontEndNagrywajacy::UstawWidocznoscLogu(bool widoczny) {
  Dziennik.push_back(widoczny ? "log widoczny" : "log ukryty");
  FrontEndBezEkranu::UstawWidocznoscLogu(widoczny);
}

void FrontEndNagrywajacy::OdmalujPanel() { Dziennik.push_back("panel odmalowany"); }

void FrontEndNagrywajacy::UstawTekstStatusu(const std::string& tekst) {
  Dziennik.push_back("status: " + tekst);
  FrontEndBezEkranu::UstawTekstStatusu(tekst);
}

void FrontEndNagrywajacy::UstawMaksimumPaska(int maksimum) {
  Dziennik.push_back("pasek max=" + std::to_string(maksimum));
  FrontEndBezEkranu::UstawMaksimumPaska(maksimum);
}

void FrontEndNagrywajacy::UstawPozycjePaska(int pozycja) {
  Dziennik.push_back("pasek=" + std::to_string(pozycja));
  FrontEndBezEkranu::UstawPozycjePaska(pozycja);
}
