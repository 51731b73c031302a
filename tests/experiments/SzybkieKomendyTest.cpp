// Every command with the window's measures, which take the fast paths, against the same commands with
// the same measures under another name, which go through the plain evaluator: the same lines, results,
// slots and overflows, on every thread count.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BladWykonania.h"
#include "FrontEndNagrywajacy.h"
#include "Odleglosci.h"
#include "SposobCzytania.h"
#include "TLogikaOkna.h"
#include "ZbioryLosowe.h"

namespace {

using Linie = std::vector<std::string>;

// The measures, unknown to the fast paths.
double KartezjanskaWprost(int32_t liczba, const double* a, const double* b, const MaskaAtrybutow& maska) {
  return OdlegloscKartezjanska(liczba, a, b, maska);
}
double MiejskaWprost(int32_t liczba, const double* a, const double* b, const MaskaAtrybutow& maska) {
  return OdlegloscMiejska(liczba, a, b, maska);
}

// Everything one run leaves behind that a test can compare. The defaulted comparison goes through
// every member, and the accuracies must match exactly, with no tolerance, so even a last-bit
// difference between two evaluators fails.
struct Wynik {
  Linie log;  // the working time left out; the workers' lines sorted, as workers interleave
  // blad stays empty when the command ran to its end; otherwise it holds the text of the
  // BladWykonania that ended it.
  std::string status, blad;
  std::vector<double> dokladnosci;
  std::vector<int32_t> K;
  std::vector<MaskaAtrybutow> maski;
  bool operator==(const Wynik&) const = default;
};

// Runs one command in a new window and logic, so nothing carries over between the runs compared.
// In lista each character stands for one attribute, ticked where it is '1'; K goes in as text, as
// a user would type it.
Wynik Wykonaj(const TMagazynDanych& dane, TFunkcjaOdleglosci miara, int32_t bity, const MaskaAtrybutow& lista,
              void (TLogikaOkna::*komenda)(), const std::string& K = "3") {
  FrontEndNagrywajacy okno;
  auto logika = std::make_unique<TLogikaOkna>(okno);
  logika->Dane = dane;
  logika->Odleglosc = miara;
  logika->UstawWatki(bity);
  okno.UstawTekst(Kontrolka::eK, K);
  for (std::size_t i = 0; i < lista.size(); ++i) {
    okno.DodajAtrybut(std::to_string(i + 1));
    okno.UstawZaznaczenieAtrybutu(static_cast<int>(i), lista[i] == '1');
  }
  Wynik wynik;
  // An overflow is a result too: after the catch, the log, status and slots reached so far are
  // still collected and compared.
  try {
    (logika.get()->*komenda)();
  } catch (const BladWykonania& blad) {
    wynik.blad = blad.what();
  }
  Linie watkow;
  for (const std::string& linia : okno.LinieLogu()) {
    if (linia.starts_with("Czas pracy: ")) continue;
    (linia.starts_with("Atrybuty=") && linia.find("    K=") != std::string::npos ? watkow : wynik.log).push_back(linia);
  }
  // Sorting drops only the order of arrival. Repeated lines stay repeated, so a mask reported
  // twice or missed still makes the logs differ.
  std::sort(watkow.begin(), watkow.end());
  wynik.log.insert(wynik.log.end(), watkow.begin(), watkow.end());
  wynik.status = okno.Tekst(Kontrolka::StatusBar);
  // Without a session the three vectors stay empty. With one, they are filled by slot number, so
  // unlike the log lines they also check which worker found which best.
  if (const auto& sesja = logika->SesjaKombinacji) {
    for (int i = 0; i < logika->LiczbaWatkow; ++i) {
      wynik.dokladnosci.push_back(sesja->NajlepszaDokladnosc[i]);
      wynik.K.push_back(sesja->NajlepszeK[i]);
      wynik.maski.push_back(sesja->NajlepszeAtrybuty[i]);
    }
  }
  return wynik;
}

// Both functions of a pair compute the same distances, so a mismatch points to the path taken
// rather than to the measure.
const struct {
  TFunkcjaOdleglosci szybka, wprost;
} Miary[] = {{OdlegloscKartezjanska, KartezjanskaWprost}, {OdlegloscMiejska, MiejskaWprost}};

struct TKomenda {
  const char* nazwa;
  void (TLogikaOkna::*komenda)();
};
const TKomenda Pojedynczy{"Button2", &TLogikaOkna::Button2Click};
const TKomenda Przeglad{"Button3", &TLogikaOkna::Button3Click};
const TKomenda Kombinacje{"Button4", &TLogikaOkna::Button4Click};
const TKomenda KombinacjeWszystkichK{"Button5", &TLogikaOkna::Button5Click};

TEST(SzybkieKomendy, EveryCommandGivesWhatThePlainEvaluatorGives) {
  const auto& miary = Miary;
  const TKomenda komendy[] = {Pojedynczy, Przeglad, Kombinacje, KombinacjeWszystkichK};
  const Rodzaj rodzaje[] = {Rodzaj::Dziesietne, Rodzaj::Calkowite, Rodzaj::Dowolne, Rodzaj::Nadmiar};
  uint64_t ziarno = 300;
  int przepelnione = 0, zakonczone = 0;
  for (const Rodzaj rodzaj : rodzaje) {
    const auto dane = ZbiorLosowy(++ziarno, rodzaj, 5, 3, 30, 12);
    for (const auto& miara : miary) {
      for (const auto& komenda : komendy) {
        // The thread count is two to this power: 1, 2 and 8 workers.
        for (const int32_t bity : {0, 1, 3}) {
          SCOPED_TRACE(Opis(rodzaj) + " " + komenda.nazwa + " bity=" + std::to_string(bity));
          // One plain result serves as the reference for every way of reading, so it is computed
          // before any of them is set.
          const Wynik oczekiwany = Wykonaj(*dane, miara.wprost, bity, "10111", komenda.komenda);
          (oczekiwany.blad.empty() ? zakonczone : przepelnione)++;
          for (const TCzytanie czytanie : Czytania) {
            // Must be a named object: a temporary would be gone before the comparison below runs.
            const TSposobCzytania sposob(czytanie);
            EXPECT_EQ(Wykonaj(*dane, miara.szybka, bity, "10111", komenda.komenda), oczekiwany) << Opis(czytanie);
          }
        }
      }
    }
  }
  // The single run and the sweep reach both ends.
  EXPECT_GT(przepelnione, 0);
  // Together the two counts keep the test from passing on sets that all overflow or never do.
  EXPECT_GT(zakonczone, 0);
}

// A store sized to its data, past each of the window's limits in turn (objects, attributes with masks
// beyond 64 of them, classes, K beyond 500 lists), through the commands that take such a set.
TEST(SzybkieKomendy, PastTheWindowsLimitsEveryCommandGivesWhatThePlainEvaluatorGives) {
  const struct {
    const char* nazwa;
    int32_t atrybuty, klasy, treningowe, testowe;
    std::string K;
    // Searches visit two to the power of the attributes masks: 32 for the 5 attributes here, but
    // out of reach for 101.
    std::vector<TKomenda> komendy;
  } przypadki[] = {
      {"1001 training and 1000 test objects", 2, 21, 1001, 1000, "3", {Pojedynczy, Przeglad}},
      {"101 attributes", 101, 3, 40, 15, "3", {Pojedynczy, Przeglad}},
      {"25 classes", 5, 25, 80, 12, "2", {Pojedynczy, Przeglad, Kombinacje, KombinacjeWszystkichK}},
      {"K beyond 500", 2, 2, 1600, 3, "600", {Pojedynczy, Przeglad}},
  };
  uint64_t ziarno = 900;
  for (const auto& p : przypadki) {
    const auto dane =
        ZbiorLosowy(++ziarno, Rodzaj::Dziesietne, p.atrybuty, p.klasy, p.treningowe, p.testowe, PojemnoscBezGranic);
    // Leaves out the second attribute, so each case needs at least two: 2 attributes give "10",
    // while 101 leave 100 ticked, still past 64.
    MaskaAtrybutow maska(p.atrybuty, '1');
    maska[1] = '0';
    for (const auto& miara : Miary) {
      for (const TKomenda& komenda : p.komendy) {
        SCOPED_TRACE(std::string(p.nazwa) + " " + komenda.nazwa);
        const Wynik oczekiwany = Wykonaj(*dane, miara.wprost, 1, maska, komenda.komenda, p.K);
        // These sets must run to the end; two runs that failed alike would compare equal and prove
        // little.
        EXPECT_TRUE(oczekiwany.blad.empty()) << oczekiwany.blad;
        for (const TCzytanie czytanie : Czytania) {
          const TSposobCzytania sposob(czytanie);
          EXPECT_EQ(Wykonaj(*dane, miara.szybka, 1, maska, komenda.komenda, p.K), oczekiwany) << Opis(czytanie);
        }
      }
    }
  }
}

}  // namespace
