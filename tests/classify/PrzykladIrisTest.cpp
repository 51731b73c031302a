#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FrontEndNagrywajacy.h"
#include "Odleglosci.h"
#include "SzybkiKlasyfikator.h"
#include "TLogikaOkna.h"
#include "WszystkieK.h"
#include "ZbioryLosowe.h"

namespace {

// The class a test object should get, worked out another way than the evaluator's: each class keeps
// its distances ordered and the largest leaves; only the numeric rule of the sums is the same.
int32_t Przewidziana(const TMagazynDanych& dane, TFunkcjaOdleglosci miara, int32_t K, const MaskaAtrybutow& maska,
                     int32_t s) {
  std::vector<std::multiset<double>> zachowane(dane.LiczbaKlas + 1);  // the training labels are 1..3
  std::vector<double> sumy(dane.LiczbaKlas + 1, 0.0);
  for (int32_t j = 1; j <= dane.LiczbaObiektow; ++j) {
    const double d = miara(dane.LiczbaAtrybutow, dane.Testowe[s].data(), dane.Treningowe[j].data(), maska);
    const int32_t c = dane.KlasyTreningowe[j];
    if (zachowane.at(c).size() < static_cast<std::size_t>(K)) {
      zachowane[c].insert(d);
      sumy[c] = static_cast<double>(static_cast<long double>(sumy[c]) + d);
    } else if (const auto najwieksza = std::prev(zachowane[c].end()); d < *najwieksza) {
      sumy[c] = static_cast<double>(static_cast<long double>(sumy[c]) + d - *najwieksza);
      zachowane[c].erase(najwieksza);
      zachowane[c].insert(d);
    }
  }
  int32_t najlepsza = 1;
  for (int32_t c = 2; c <= dane.LiczbaKlas; ++c)
    if (sumy[c] < sumy[najlepsza]) najlepsza = c;
  return najlepsza;
}

struct Oczekiwane {
  std::vector<std::string> log;
  int trafienia = 0;
};

// The log of a verbose call over exactly 100 test objects, whose accuracy has four exact decimals.
Oczekiwane OczekiwanyLog(const TMagazynDanych& dane, TFunkcjaOdleglosci miara, int32_t K, const MaskaAtrybutow& maska) {
  Oczekiwane wynik;
  for (int32_t s = 1; s <= dane.LiczbaTestowych; ++s) {
    const int32_t klasa = Przewidziana(dane, miara, K, maska, s);
    wynik.trafienia += klasa == dane.KlasyTestowe[s];
    wynik.log.push_back("Badanie obiektu: " + std::to_string(s));
    wynik.log.push_back("   Sklasyfikowano do klasy: " + std::to_string(klasa) +
                        " (Poprawna: " + std::to_string(dane.KlasyTestowe[s]) + ")");
  }
  const std::string setne = std::to_string(100 + wynik.trafienia).substr(1);
  wynik.log.push_back("");
  wynik.log.push_back("Liczba obiektów przetworzonych: 100");
  wynik.log.push_back("");
  wynik.log.push_back("Total accuracy=" + (wynik.trafienia == 100 ? "1.0000" : "0." + setne + "00"));
  wynik.log.push_back("Total coverage=1.0000");
  return wynik;
}

// Some of these runs predict other classes if the replacement sums are taken in plain doubles.
TEST(PrzykladIris, AVerboseRunLogsWhatAnIndependentReckoningPredicts) {
  FrontEndNagrywajacy okno;
  auto logika = std::make_unique<TLogikaOkna>(okno);
  logika->FormCreate();
  okno.UstawTekst(Kontrolka::eBazaWiedzy, KNN_PRZYKLADY "/iris/trn.tab");
  okno.UstawTekst(Kontrolka::eBazaTestowa, KNN_PRZYKLADY "/iris/tst.tab");
  logika->Button1Click();
  const TMagazynDanych& dane = logika->Dane;
  ASSERT_EQ(dane.LiczbaTestowych, 100);
  ASSERT_EQ(dane.LiczbaKlas, 3);
  ASSERT_EQ(dane.Najmniejsza, 16);

  const struct {
    int indeksMiary;
    int32_t K;
    MaskaAtrybutow maska;
  } przypadki[] = {{0, 1, "1111"}, {0, 5, "1111"}, {1, 3, "0011"}, {1, 16, "1010"}, {0, 2, "0100"}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE("miara " + std::to_string(p.indeksMiary) + " K=" + std::to_string(p.K) + " maska " + p.maska);
    okno.UstawIndeksOdleglosci(p.indeksMiary);
    logika->cbOdleglosciChange();
    okno.WyczyscLog();
    const double dokladnosc = logika->Klasyfikuj(p.K, p.maska, true);
    const auto oczekiwane = OczekiwanyLog(dane, logika->Odleglosc, p.K, p.maska);
    ASSERT_EQ(okno.LinieLogu().size(), oczekiwane.log.size());
    for (std::size_t i = 0; i < oczekiwane.log.size(); ++i)
      EXPECT_EQ(okno.LinieLogu()[i], oczekiwane.log[i]) << "linia " << i + 1;
    EXPECT_EQ(dokladnosc, oczekiwane.trafienia / 100.0);
  }
}

// A store sized to its data, past the window's limits of classes, of K (lists of more than 500) and
// of attributes (a mask beyond 64 of them): every path gives every object the class worked out
// independently.
TEST(PrzykladIris, PastTheWindowsLimitsEveryPathPredictsWhatAnIndependentReckoningPredicts) {
  const struct {
    const char* nazwa;
    int32_t atrybuty, klasy, treningowe, testowe;
  } przypadki[] = {
      {"25 classes", 3, 25, 400, 60},
      {"K beyond 500", 2, 2, 1600, 30},
      {"101 attributes", 101, 3, 60, 30},
  };
  FrontEndNagrywajacy okno;
  uint64_t ziarno = 40;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    const auto dane =
        ZbiorLosowy(++ziarno, Rodzaj::Dowolne, p.atrybuty, p.klasy, p.treningowe, p.testowe, PojemnoscBezGranic);
    MaskaAtrybutow maska(p.atrybuty, '1');
    maska.front() = '0';
    const int32_t K = p.klasy == 2 ? dane->Najmniejsza : 3;
    ASSERT_GT(K, p.klasy == 2 ? MaksSasiadow : 0);
    std::vector<TKlasyfikacjaObiektu> wprost, szybko;
    Klasyfikuj(*dane, OdlegloscMiejska, K, maska, false, okno, &wprost);
    KlasyfikujSzybko(*dane, OdlegloscMiejska, K, maska, false, okno, 2, &szybko);
    TKlasyfikatorWszystkichK wszystkieK(*dane, OdlegloscMiejska, maska, K, 2);
    std::set<int32_t> klasy;
    int32_t trafienia = 0;
    for (int32_t s = 1; s <= dane->LiczbaTestowych; ++s) {
      const int32_t klasa = Przewidziana(*dane, OdlegloscMiejska, K, maska, s);
      klasy.insert(klasa);
      trafienia += klasa == dane->KlasyTestowe[s];
      EXPECT_EQ(wprost.at(s - 1).przewidziana, klasa) << "object " << s;
      EXPECT_EQ(szybko.at(s - 1).przewidziana, klasa) << "object " << s;
    }
    EXPECT_EQ(wszystkieK.Klasyfikuj(K), static_cast<double>(trafienia) / dane->LiczbaTestowych);
    if (p.klasy > MaksKlas) {
      EXPECT_GT(*klasy.rbegin(), MaksKlas);
    }
  }
}

}  // namespace
