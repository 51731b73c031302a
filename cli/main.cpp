#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "BladWykonania.h"
#include "CommandLine.h"
#include "Format.h"
#include "FrontEndKonsoli.h"
#include "OdciskCzesci.h"
#include "OdciskPliku.h"
#include "OpcjeWsadu.h"
#include "PlikKontrolny.h"
#include "PoleceniaOkna.h"
#include "PorownanieWsadu.h"
#include "Rangi.h"
#include "Raportowanie.h"
#include "StrazPrzerwania.h"
#include "TLogikaOkna.h"
#include "TSesjaPorcji.h"
#include "WalidacjaWsadu.h"
#include "WyjscieWynikow.h"
#include "WynikiJson.h"
#include "WynikiTsv.h"
#include "WypisKonsoli.h"

namespace {

constexpr int KodBledu = 1;
// As a shell reports a process that SIGINT ended: the run was cut short, though its results are out.
constexpr int KodZatrzymania = 130;

// Every message of the program's own on standard error: its name, once, before the text.
void WypiszBlad(const std::string& tekst) { WypiszLinie(stderr, std::string(NazwaProgramu) + ": " + tekst); }

// The messages the window would have shown in boxes; true when there was one.
bool WypiszKomunikaty(const FrontEndKonsoli& okno) {
  for (const std::string& komunikat : okno.Komunikaty()) WypiszLinie(stderr, komunikat);
  return !okno.Komunikaty().empty();
}

// The controls as the user would have set them before the load.
void UstawOkno(const TOpcjeWsadu& opcje, FrontEndKonsoli& okno, TLogikaOkna& logika) {
  logika.FormCreate();
  if (opcje.pozycjaWatkow) {
    okno.UstawPozycjeWatkow(*opcje.pozycjaWatkow);
    logika.tbWatkiChange();
  }
  if (opcje.indeksOdleglosci) {
    okno.UstawIndeksOdleglosci(*opcje.indeksOdleglosci);
    logika.cbOdleglosciChange();
  }
  if (opcje.k) okno.UstawTekst(Kontrolka::eK, *opcje.k);
  logika.Regula = opcje.regula.value_or(TRegula::Suma);
  okno.UstawLoguj(!opcje.bezLogu);
  okno.UstawTekst(Kontrolka::eBazaWiedzy, opcje.treningowy);
  okno.UstawTekst(Kontrolka::eBazaTestowa, opcje.testowy);
  logika.TaktTestowych = [&okno](double udzial) { okno.PostepTestowych(udzial); };
}

// An error that ended a command: the window's own as its box would show them, the others the program's.
void WypiszBladKomendy(const std::exception& blad) {
  if (dynamic_cast<const BladWykonania*>(&blad) != nullptr)
    WypiszLinie(stderr, blad.what());
  else
    WypiszBlad(blad.what());
}

int Przebieg(TTrybPrzebiegu tryb, FrontEndKonsoli& okno, TLogikaOkna& logika) {
  const TPolecenieOkna polecenie = PolecenieOkna(tryb);
  // Ctrl+C is a click on the running button; the handler itself tells a Stop from a start by the Tag.
  okno.PrzyPrzerwaniu = [&okno, &logika, polecenie] {
    if (okno.Tag(polecenie.przycisk) == 1) (logika.*polecenie.klik)();
  };
  okno.RozpocznijPrzebieg();
  try {
    (logika.*polecenie.klik)();
  } catch (const std::exception& blad) {
    okno.ZakonczPrzebieg();
    WypiszBladKomendy(blad);
    return KodBledu;
  }
  okno.ZakonczPrzebieg();
  // A worker of a subset search that an overflow ended leaves the rest of its masks unsearched; the
  // window says nothing of it, but a script must not take the result for a whole search's.
  if (const auto& sesja = logika.SesjaKombinacji; sesja && sesja->PrzerwaneBledemOceny() > 0) {
    WypiszBlad(std::to_string(sesja->PrzerwaneBledemOceny()) + " of " + std::to_string(sesja->Uruchomione()) +
               " workers ended early at a floating-point overflow; the result covers only the combinations "
               "evaluated before it");
  }
  return WypiszKomunikaty(okno) ? KodBledu : 0;
}

// Where Ctrl+C stopped a sweep or a search: how much of it was done, on standard error. True then.
bool ZglosZatrzymanie(const TWynikiPrzebiegow& wyniki, TTrybPrzebiegu tryb) {
  std::string tekst;
  if (tryb == TTrybPrzebiegu::PoWszystkichK && wyniki.przeglad && wyniki.przeglad->zatrzymany) {
    tekst = "K from 1 to " + std::to_string(wyniki.przeglad->dokladnosci.size()) + " of " +
            std::to_string(wyniki.przeglad->planowane) + " evaluated";
  } else if (const auto* przeszukanie = PrzeszukanieTrybu(wyniki, tryb); przeszukanie && przeszukanie->zatrzymany) {
    tekst = std::to_string(przeszukanie->ocenione) + " of " + std::to_string(przeszukanie->planowane) +
            " combinations evaluated";
  }
  if (tekst.empty()) return false;
  WypiszBlad("stopped: " + tekst);
  return true;
}

// With --top: the best masks after the result lines, as the result line writes a mask.
void WypiszNajlepsze(const TWynikPrzeszukania& wynik, const std::string& separator, TWyjscieWynikow& wyjscie) {
  wyjscie.Linia("");
  wyjscie.Linia("Najlepsze kombinacje:");
  for (const TOcenionaKombinacja& ocena : wynik.najlepsze.Lista())
    wyjscie.Linia(LiniaWynikuKombinacji(wynik.najlepsze.Maska(ocena), ocena.K, ocena.dokladnosc, separator));
  if (!wynik.najlepsze.Pelna())
    WypiszBlad("more masks tie with the last one listed than are kept; the first of them are listed");
}

// The measure's name, as --distance gives it.
std::string Odleglosc(const TOpcjeWsadu& o) { return std::string(NazwaOdleglosci(o.indeksOdleglosci.value_or(0))); }

// --cv's folds made on the loaded training file, or what is wrong with them; nothing without --cv.
using TCzesciOpcji = std::optional<std::variant<TCzesci, std::string>>;

// What tells the folds apart, for the ranks and the checkpoint to compare; empty without valid ones.
std::string OdciskCzesciOpcji(const TCzesciOpcji& czesci) {
  const TCzesci* c = czesci ? std::get_if<TCzesci>(&*czesci) : nullptr;
  return c ? OdciskCzesci(*c) : "";
}

// What must be the same on every rank of an MPI job: the bytes of both files, the options that decide
// the search (the files' paths may differ from host to host) and the folds of --cv.
std::string OpisRangi(const TOpcjeWsadu& o, const TCzesciOpcji& czesci) {
  std::string opis;
  for (const auto& [nazwa, plik] : {std::pair{"training file", o.treningowy}, std::pair{"test file", o.testowy}}) {
    opis += std::string(nazwa) + " ";
    try {
      opis += OdciskPliku(plik).Tekst();
    } catch (const std::exception&) {
      opis += "unreadable";
    }
    opis += "\n";
  }
  // Not the threads: each rank runs as many as its own --threads says.
  opis += "options --k " + o.k.value_or("") + " --distance " + Odleglosc(o) + " --workers " +
          std::to_string(1 << o.bityPodzialu.value_or(o.pozycjaWatkow.value_or(1))) + " --mask " +
          o.maska.value_or("") + " --chunk " + std::to_string(o.wielkoscPorcji.value_or(0)) +
          (o.bezLogu ? " --no-log" : "") + (o.bezGranic ? " --no-limits" : "");
  opis += "\nfolds ";
  if (!czesci)
    opis += "none (no --cv)";
  else if (const std::string* blad = std::get_if<std::string>(&*czesci))
    opis += "refused (" + *blad + ")";
  else
    opis += OdciskCzesciOpcji(czesci);
  return opis;
}

// A job of more than one rank, once the files are loaded: every rank must have the same data and
// options, and the ranks other than 0 take chunks of rank 0's searches. The status where this rank
// ends here; nothing on rank 0, which goes on.
std::optional<int> PodzielNaRangi(const TRangi& rangi, const TOpcjeWsadu& opcje, const TCzesciOpcji& czesci,
                                  const TLogikaOkna& logika, FrontEndKonsoli& okno,
                                  const std::atomic<bool>& przerwanie) {
  if (const std::string roznica = rangi.Porownaj(OpisRangi(opcje, czesci)); !roznica.empty()) {
    if (rangi.Ranga() == 0) WypiszBlad(roznica);
    return KodBledu;
  }
  if (rangi.Ranga() == 0) return std::nullopt;
  // On the ranks other than 0, a Ctrl+C goes to rank 0, which stops the search everywhere.
  try {
    // The same folds as rank 0's, for its cross-validated search (its other runs are rank 0's alone);
    // refused ones run nothing there.
    std::unique_ptr<TWalidacja> walidacja;
    if (const TCzesci* c = czesci ? std::get_if<TCzesci>(&*czesci) : nullptr; c && JestPrzeszukaniem(*opcje.tryb))
      walidacja = SilnikWalidacji(logika, *c);
    rangi.PracujDlaRangiZero(logika.Dane, logika.Odleglosc, int32_t{1} << opcje.pozycjaWatkow.value_or(1), okno,
                             przerwanie, walidacja.get());
  } catch (const std::exception& blad) {
    // Rank 0 waits for this rank's chunks: the job cannot end otherwise.
    WypiszBlad(blad.what());
    rangi.PorzucWszystkie(KodBledu);
  }
  return 0;
}

// The subset search's best so far, as its result line will give it (a cross-validated one's by its
// accuracy over the folds); empty before there is one.
std::string NajlepszeDotad(const TLogikaOkna& logika, bool walidacja) {
  const TSesjaKombinacji* sesja = logika.SesjaKombinacji.get();
  if (sesja == nullptr) return "";
  const int32_t j = sesja->NajlepszyWatek();
  if (sesja->NajlepszeAtrybuty[j].empty()) return "";
  const std::string separator = logika.Okno.SeparatorDziesietny();
  if (walidacja)
    return "best so far Atrybuty=" + sesja->NajlepszeAtrybuty[j] + "   K=" + std::to_string(sesja->NajlepszeK[j]) +
           "   Cross-validated accuracy=" + FormatujStalo(sesja->NajlepszaDokladnosc[j], 4, separator);
  return "best so far " + LiniaWynikuKombinacji(sesja->NajlepszeAtrybuty[j], sesja->NajlepszeK[j],
                                                sesja->NajlepszaDokladnosc[j], separator);
}

// Progress lines where standard error is no terminal: with --progress, and under mpirun, where no bar
// can be drawn, at its default pace. Each adds the best so far and how many ranks hold chunks.
void PokazujLiniePostepu(const TOpcjeWsadu& opcje, const TLogikaOkna& logika, const TPomocnicyPorcji* pomocnicy,
                         FrontEndKonsoli& okno) {
  constexpr int64_t DomyslnyOkres = 10;
  if (!opcje.okresPostepu && !WZadaniuMpi()) return;
  okno.PokazujLinie(
      std::chrono::seconds(opcje.okresPostepu.value_or(DomyslnyOkres)),
      [](const std::string& linia) { WypiszBlad(linia); },
      [&logika, pomocnicy, walidacja = opcje.walidacja.has_value()] {
        std::string dodatek;
        if (const std::string najlepsze = NajlepszeDotad(logika, walidacja); !najlepsze.empty())
          dodatek += "; " + najlepsze;
        // Rank 0 works on chunks of its own as long as the search does.
        if (pomocnicy)
          dodatek += "; ranks working: " + std::to_string(1 + pomocnicy->PracujacyPomocnicy()) + " of " +
                     std::to_string(1 + pomocnicy->LiczbaPomocnikow());
        return dodatek;
      });
}

// Under mpirun the loader's message alone does not say which file or why: rank 0 adds that of each data
// file it cannot read. The ranks have agreed by then, so every rank finds the same.
void ZglosNieczytelne(const TOpcjeWsadu& o) {
  for (const std::string& plik : {o.treningowy, o.testowy}) {
    try {
      OdciskPliku(plik);
    } catch (const std::exception& blad) {
      WypiszBlad(std::string(blad.what()) + " (on every rank)");
    }
  }
}

// With --checkpoint: the file, for what decides the search's results.
std::optional<TPlikKontrolny> PlikKontrolny(const TOpcjeWsadu& opcje, const TCzesciOpcji& czesci) {
  if (!opcje.plikKontrolny) return std::nullopt;
  return std::optional<TPlikKontrolny>(std::in_place, *opcje.plikKontrolny,
                                       TOpisDanych{OdciskPliku(opcje.treningowy), OdciskPliku(opcje.testowy),
                                                   Odleglosc(opcje), OdciskCzesciOpcji(czesci)},
                                       [](const std::string& uwaga) { WypiszBlad(uwaga); });
}

// --mask after the load, which tells how many attributes there are; a usage error's status if it does
// not fit.
std::optional<int> UstawMaske(const TOpcjeWsadu& opcje, FrontEndKonsoli& okno) {
  if (!opcje.maska) return std::nullopt;
  const int atrybuty = okno.LiczbaPozycjiAtrybutow();
  if (static_cast<int>(opcje.maska->size()) != atrybuty) {
    return cmdline::UsageError(NazwaProgramu, "--mask must have " + std::to_string(atrybuty) +
                                                  " characters, one per attribute of the training file");
  }
  for (int i = 0; i < atrybuty; ++i) okno.UstawZaznaczenieAtrybutu(i, (*opcje.maska)[i] == '1');
  return std::nullopt;
}

// With --format tsv: the table's header, and a search's rows as its evaluations come.
void PodlaczTsv(TTrybPrzebiegu tryb, TLogikaOkna& logika, TWyjscieWynikow& wyjscie) {
  wyjscie.Linia(NaglowekTsv(tryb, logika.Regula));
  if (JestPrzeszukaniem(tryb))
    logika.PoOcenieKombinacji = [&wyjscie](const TOcenionaKombinacja& ocena, const MaskaAtrybutow& maska) {
      wyjscie.Linia(WierszTsv(maska, ocena));
    };
}

// What a finished run adds after its log: the best masks in text, the single run's or the sweep's
// table in tsv.
void WypiszPoPrzebiegu(const TOpcjeWsadu& opcje, TTrybPrzebiegu tryb, const TLogikaOkna& logika,
                       TWyjscieWynikow& wyjscie) {
  const TWynikiPrzebiegow& wyniki = logika.Wyniki;
  if (const auto* przeszukanie = PrzeszukanieTrybu(wyniki, tryb);
      opcje.format == TFormatWynikow::Tekst && opcje.najlepsze && przeszukanie)
    WypiszNajlepsze(*przeszukanie, logika.Okno.SeparatorDziesietny(), wyjscie);
  if (opcje.format == TFormatWynikow::Tsv) {
    std::vector<std::string> wiersze;
    if (tryb == TTrybPrzebiegu::Pojedynczy && wyniki.pojedynczy) wiersze = WierszeTsv(*wyniki.pojedynczy);
    if (tryb == TTrybPrzebiegu::PoWszystkichK && wyniki.przeglad) wiersze = WierszeTsv(*wyniki.przeglad);
    for (const std::string& wiersz : wiersze) wyjscie.Linia(wiersz);
  }
}

// Rank 0 or the only process, set up: the statistics, the run and its results, written whole; the
// exit status. A run that Ctrl+C stopped is not followed by the comparison.
int WykonajIZapisz(const TOpcjeWsadu& opcje, const std::optional<TCzesci>& czesci, const TUstawieniaPorcji* porcje,
                   FrontEndKonsoli& okno, TLogikaOkna& logika, TWyjscieWynikow& wyjscie,
                   const std::atomic<bool>& przerwanie) {
  if (opcje.format == TFormatWynikow::Tekst)
    for (const std::string& linia : LinieStatystyk(okno)) wyjscie.Linia(linia);
  double sekundy = 0;
  bool zatrzymany = false;
  nlohmann::json dodatki = nlohmann::json::object();
  if (const auto tryb = opcje.tryb) {
    const auto start = std::chrono::steady_clock::now();
    if (czesci) {
      TWynikWalidacjiWsadu wynik = PrzebiegZWalidacja(
          opcje, *czesci, okno, logika, wyjscie, [&] { return Przebieg(*tryb, okno, logika); }, porcje);
      if (wynik.kod != 0) return wynik.kod;
      dodatki = std::move(wynik.dodatki);
      zatrzymany = wynik.zatrzymany && ZglosZatrzymanie(logika.Wyniki, *tryb);
    } else {
      if (opcje.format == TFormatWynikow::Tsv) PodlaczTsv(*tryb, logika, wyjscie);
      if (const int kod = Przebieg(*tryb, okno, logika); kod != 0) return kod;
      WypiszPoPrzebiegu(opcje, *tryb, logika, wyjscie);
      if (opcje.miary) DopiszMiary(opcje, logika, wyjscie, dodatki);
      zatrzymany = ZglosZatrzymanie(logika.Wyniki, *tryb);
    }
    sekundy = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  if (opcje.porownanie && !zatrzymany) {
    try {
      TWynikPorownaniaWsadu porownanie = PorownanieWsadu(opcje, czesci, logika, wyjscie, przerwanie);
      dodatki["compare"] = std::move(porownanie.dokument);
      if (!porownanie.zatrzymanie.empty()) {
        WypiszBlad("stopped: " + porownanie.zatrzymanie);
        zatrzymany = true;
      }
    } catch (const std::exception& blad) {
      WypiszBladKomendy(blad);
      return KodBledu;
    }
  }
  if (opcje.format == TFormatWynikow::Json) wyjscie.Linia(DokumentJson(opcje, logika, sekundy, dodatki));
  wyjscie.Zakoncz();
  return zatrzymany ? KodZatrzymania : 0;
}

// przerwanie: a Ctrl+C has come (the window's Stop is clicked by it as well).
int Uruchom(const TOpcjeWsadu& opcje, FrontEndKonsoli& okno, const std::atomic<bool>& przerwanie, int& argc,
            char**& argv) {
  const auto logika = std::make_unique<TLogikaOkna>(okno, opcje.bezGranic ? PojemnoscBezGranic : PojemnoscOkna);
  logika->IleNajlepszych = opcje.najlepsze.value_or(10);
  const std::unique_ptr<TRangi> rangi = OtworzRangi(argc, argv);
  UstawOkno(opcje, okno, *logika);
  logika->Button1Click();
  TCzesciOpcji czesciOpcji;
  if (opcje.walidacja) czesciOpcji = CzesciZOpcji(opcje, logika->Dane);
  std::unique_ptr<TPomocnicyPorcji> pomocnicy;
  if (rangi->Rozmiar() > 1) {
    if (const std::optional<int> kod = PodzielNaRangi(*rangi, opcje, czesciOpcji, *logika, okno, przerwanie))
      return *kod;
    TNadzorRang nadzor{[&okno] { okno.Przerwij(); }, [](const std::string& uwaga) { WypiszBlad(uwaga); }};
    if (opcje.limitCiszy) nadzor.limitCiszy = std::chrono::seconds(*opcje.limitCiszy);
    pomocnicy = rangi->Pomocnicy(std::move(nadzor));
    logika->UdzialTestowych = pomocnicy->UdzialTestowych();
  }
  if (WypiszKomunikaty(okno)) {
    if (pomocnicy) ZglosNieczytelne(opcje);
    return KodBledu;
  }
  // A Ctrl+C while the program started or loaded the files: nothing is run, nothing written.
  if (przerwanie) {
    WypiszBlad("stopped: before the run");
    return KodZatrzymania;
  }
  // Rank 0 or the only process from here on: it alone writes results.
  TWyjscieWynikow wyjscie(opcje.plikWynikow);
  if (opcje.format == TFormatWynikow::Tekst)
    okno.PiszLinie = [&wyjscie](const std::string& linia) { wyjscie.Linia(linia); };
  PokazujLiniePostepu(opcje, *logika, pomocnicy.get(), okno);
  // The subset searches in chunks: with a checkpoint, and over the ranks of an MPI job.
  std::optional<TPlikKontrolny> plikKontrolny = PlikKontrolny(opcje, czesciOpcji);
  const TUstawieniaPorcji porcje{
      opcje.wielkoscPorcji, pomocnicy.get(), plikKontrolny ? &*plikKontrolny : nullptr,
      [&opcje, &okno, &logika = *logika](int64_t wczytane, int64_t kombinacje, int pozycjaPaska) {
        const std::string najlepsze = NajlepszeDotad(logika, opcje.walidacja.has_value());
        WypiszBlad("resumed from " + *opcje.plikKontrolny + ": " + std::to_string(wczytane) + " chunks, " +
                   std::to_string(kombinacje) + " of " + std::to_string(int64_t{1} << logika.Dane.LiczbaAtrybutow) +
                   " combinations done" + (najlepsze.empty() ? "" : "; " + najlepsze));
        okno.Wznowiony(pozycjaPaska);
      },
      opcje.bityPodzialu};
  const bool wPorcjach = porcje.Zapis || porcje.Pomocnicy || porcje.BityPodzialu;
  if (wPorcjach)
    logika->NowaSesjaKombinacji = [porcje](TLogikaOkna& l) { return std::make_unique<TSesjaPorcji>(l, porcje); };
  if (const std::optional<int> kod = UstawMaske(opcje, okno)) return *kod;
  std::optional<TCzesci> czesci;
  if (czesciOpcji) {
    if (const std::string* blad = std::get_if<std::string>(&*czesciOpcji))
      return cmdline::UsageError(NazwaProgramu, *blad);
    czesci = std::move(std::get<TCzesci>(*czesciOpcji));
  }
  return WykonajIZapisz(opcje, czesci, wPorcjach ? &porcje : nullptr, okno, *logika, wyjscie, przerwanie);
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  // The console window comes before the guard, which clicks it, and after the locale, which it reads.
  FrontEndKonsoli okno;
  std::atomic<bool> przerwanie{false};
  // Before anything that takes time or starts a thread (MPI's start does both): a Ctrl+C from here on
  // is a stop, and every thread inherits the blocked signals.
  const TStrazPrzerwania straz(
      [&] {
        przerwanie = true;
        okno.Przerwij();
      },
      WZadaniuMpi());
  // Every rank of a job reads the same command line: rank 0 alone prints the help or a usage error.
  const TWynikOpcji wynik = CzytajOpcje(argc, argv, RangaZSrodowiska() == 0);
  if (wynik.koniec) return *wynik.koniec;
  if (const std::string blad = ZadanieBezRang(); !blad.empty()) {
    if (RangaZSrodowiska() == 0) WypiszBlad(blad);
    return KodBledu;
  }
  try {
    return Uruchom(wynik.opcje, okno, przerwanie, argc, argv);
  } catch (const std::exception& blad) {
    WypiszBlad(blad.what());
    return KodBledu;
  }
}
