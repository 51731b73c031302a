/*
 * Checks the settings a user makes before a run: the thread count, the distance measure, the two
 * file paths and the load button that depends on them. The tests put a state into the recording
 * window, call the matching handler themselves and read the outcome from the logic's fields and
 * the window's texts. Most begin with FormCreate, which sets the starting values that the later
 * steps are measured against.
 */
#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "FrontEndNagrywajacy.h"
#include "Odleglosci.h"
#include "TLogikaOkna.h"

namespace {

namespace fs = std::filesystem;

// The window must stay declared before the logic, whose initializer takes it: members are built in
// this order and destroyed in reverse.
struct UstawieniaOkna : testing::Test {
  FrontEndNagrywajacy okno;
  std::unique_ptr<TLogikaOkna> logika = std::make_unique<TLogikaOkna>(okno);
  // The process id keeps test processes running side by side out of each other's folder. Tests
  // within one process share the name, so TearDown has to empty it for the next.
  fs::path katalog = fs::temp_directory_path() / ("knn-ustawienia-" + std::to_string(::getpid()));

  void SetUp() override { fs::create_directories(katalog); }
  void TearDown() override { fs::remove_all(katalog); }

  std::string Plik(const std::string& nazwa) {
    const fs::path sciezka = katalog / nazwa;
    // The unnamed stream is destroyed at the end of this statement, so the file is written and
    // closed before its path is returned.
    std::ofstream(sciezka) << "1 1\n";
    return sciezka.string();
  }
};

TEST_F(UstawieniaOkna, StartUpSetsTwoThreadsTheCaptionAndTheFirstMeasure) {
  logika->FormCreate();
  EXPECT_EQ(logika->Tytul, "KNN");
  EXPECT_EQ(okno.Tekst(Kontrolka::Okno), "KNN  Wątków: 2");
  EXPECT_EQ(logika->BityWatkow, 1);
  EXPECT_EQ(logika->LiczbaWatkow, 2);
  EXPECT_EQ(logika->Odleglosc, &OdlegloscKartezjanska);
}

TEST_F(UstawieniaOkna, TheTrackBarSetsOneToSixteenThreads) {
  logika->FormCreate();
  // Position p stands for 2 to the power p threads, so position 3 gives 8.
  const std::pair<int, int> pozycje[] = {{0, 1}, {1, 2}, {2, 4}, {3, 8}, {4, 16}};
  for (const auto& [pozycja, watki] : pozycje) {
    okno.UstawPozycjeWatkow(pozycja);
    logika->tbWatkiChange();
    EXPECT_EQ(logika->LiczbaWatkow, watki);
    EXPECT_EQ(logika->BityWatkow, pozycja);
    EXPECT_EQ(okno.Tekst(Kontrolka::Okno), "KNN  Wątków: " + std::to_string(watki));
  }
  EXPECT_TRUE(okno.Komunikaty().empty());
}

TEST_F(UstawieniaOkna, TooManyThreadsAreRefusedAndFallBackToTwo) {
  logika->FormCreate();
  // 5 would mean 32 threads, the first value past the limit of 16; 31 and -1 are values for which
  // a plain int shift of 1 gives no usable count. Each is refused with a message, and the track
  // bar goes back to position 1 along with the count.
  for (int p : {5, 31, -1}) {
    logika->UstawWatki(p);
    EXPECT_EQ(okno.Komunikaty().back(), "Zbyt duza liczba watkow!");
    EXPECT_EQ(okno.PozycjaWatkow(), 1);
    EXPECT_EQ(logika->LiczbaWatkow, 2);
    EXPECT_EQ(okno.Tekst(Kontrolka::Okno), "KNN  Wątków: 2");
  }
}

TEST_F(UstawieniaOkna, TheMeasureFollowsTheComboAndIgnoresOtherIndexes) {
  logika->FormCreate();
  okno.UstawIndeksOdleglosci(1);
  logika->cbOdleglosciChange();
  EXPECT_EQ(logika->Odleglosc, &OdlegloscMiejska);
  // No selection is tried while the second measure is set, since a wrong reset to the first one
  // would go unseen if that were already in use.
  okno.UstawIndeksOdleglosci(-1);
  logika->cbOdleglosciChange();
  EXPECT_EQ(logika->Odleglosc, &OdlegloscMiejska);
  okno.UstawIndeksOdleglosci(0);
  logika->cbOdleglosciChange();
  EXPECT_EQ(logika->Odleglosc, &OdlegloscKartezjanska);
}

TEST_F(UstawieniaOkna, TheLoadButtonNeedsTwoExistingFiles) {
  const std::string trening = Plik("a.tab"), test = Plik("b.tab");
  // The same file may serve as both, but each path must name an existing regular file. A case that
  // enables the button comes first, so the later ones also show it being disabled again.
  struct {
    std::string wiedza, testowa;
    bool wlaczony;
  } przypadki[] = {
      {trening, test, true},
      {trening, trening, true},
      {trening, (katalog / "brak.tab").string(), false},
      {(katalog / "brak.tab").string(), test, false},
      {katalog.string(), test, false},  // a folder is not a file
      {trening, katalog.string(), false},
  };
  for (const auto& p : przypadki) {
    okno.UstawTekst(Kontrolka::eBazaWiedzy, p.wiedza);
    okno.UstawTekst(Kontrolka::eBazaTestowa, p.testowa);
    logika->eBazaWiedzyChange();
    EXPECT_EQ(okno.Wlaczona(Kontrolka::Button1), p.wlaczony) << p.wiedza << " | " << p.testowa;
  }
}

TEST_F(UstawieniaOkna, PickersPutTheChosenPathIntoTheirEditAndCancelChangesNothing) {
  logika->FormCreate();
  const std::string trening = Plik("a.tab"), test = Plik("b.tab");

  okno.OdpowiedzDialogu(std::nullopt);
  logika->SpeedButton1Click();
  EXPECT_EQ(okno.Tekst(Kontrolka::eBazaWiedzy), "tst.tab");

  okno.OdpowiedzDialogu(trening);
  logika->SpeedButton1Click();
  EXPECT_EQ(okno.Tekst(Kontrolka::eBazaWiedzy), trening);
  EXPECT_FALSE(okno.Wlaczona(Kontrolka::Button1));  // "trn.tab" is still missing

  // The test calls no change handler after the picker, so choosing a path must by itself refresh
  // the load button.
  okno.OdpowiedzDialogu(test);
  logika->SpeedButton2Click();
  EXPECT_EQ(okno.Tekst(Kontrolka::eBazaTestowa), test);
  EXPECT_TRUE(okno.Wlaczona(Kontrolka::Button1));
}

}  // namespace
