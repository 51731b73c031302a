/*
 * Implements the operations of the screenless window that are more than a field access: the start
 * state, the event pass, the scripted file dialog and the date text.
 */
#include "FrontEndBezEkranu.h"

#include "DataCzas.h"

FrontEndBezEkranu::FrontEndBezEkranu(std::string separator)
    : separator_(std::move(separator)), pozycjaWatkow_(PoczatkowaPozycjaWatkow) {
  // The table has a row for every control, so this loop also sets each element of wlaczona_, which
  // has no initialiser of its own.
  for (const TOpisKontrolki& opis : OpisyKontrolek) {
    teksty_[Indeks(opis.kontrolka)] = opis.tekst;
    wlaczona_[Indeks(opis.kontrolka)] = opis.wlaczonaNaStart;
  }
}

void FrontEndBezEkranu::DodajDoLogu(const std::string& linia) { log_.push_back(linia); }

void FrontEndBezEkranu::WyczyscLog() { log_.clear(); }

void FrontEndBezEkranu::PrzewinLogOLinie() {}

void FrontEndBezEkranu::PrzetworzZdarzenia() { przekazania_.RunPending(); }

void FrontEndBezEkranu::CzekajNaZdarzenia() {
  // Returns after Obudz too, with perhaps nothing queued; the pass below then runs no procedure.
  przekazania_.WaitForWork();
  PrzetworzZdarzenia();
}

std::optional<std::string> FrontEndBezEkranu::WybierzPlik() {
  // With no answer prepared the dialog counts as cancelled, so a run never waits for a user.
  if (odpowiedziDialogu_.empty()) return std::nullopt;
  auto odpowiedz = std::move(odpowiedziDialogu_.front());
  odpowiedziDialogu_.pop_front();
  return odpowiedz;
}

std::string FrontEndBezEkranu::TekstDatyICzasu(double dataCzas) const {
  const TDataCzasRozlozona t = Rozloz(dataCzas);
  std::string tekst = Dopelnij(t.rok, 4);
  tekst.append("-").append(Dopelnij(t.miesiac, 2)).append("-").append(Dopelnij(t.dzien, 2));
  if (!t.polnoc) {
    tekst.append(" ").append(Dopelnij(t.godzina, 2)).append(":").append(Dopelnij(t.minuta, 2));
    tekst.append(":").append(Dopelnij(t.sekunda, 2));
  }
  return tekst;
}
