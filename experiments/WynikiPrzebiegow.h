#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Klasyfikator.h"
#include "MiaryKlasyfikacji.h"
#include "NajlepszeKombinacje.h"
#include "TFunkcjaOdleglosci.h"
#include "TrybyPrzebiegu.h"
#include "Walidacja.h"

// What the last run of each kind found, for the front ends to show beside the log: gathered where the
// runs report anyway, read once a run has ended.

// What a run ran on, for the views' descriptions and saved pictures: the files loaded, the measure in
// force by its name in the pick list, the thread setting, and the test objects every accuracy counts.
struct TUstawieniaPrzebiegu {
  std::string plikTreningowy;
  std::string plikTestowy;
  std::string odleglosc;
  int32_t watki = 1;
  int32_t obiektyTestowe = 0;
};

// The 95 % interval of an accuracy over the given test objects: the accuracies here are always the
// share of right answers among them, so the count of right answers is recovered exactly.
TPrzedzial PrzedzialDokladnosci(double dokladnosc, int32_t obiekty);

// What a run chosen by cross-validation adds to its result ("Walidacja krzyżowa..."): the folds, the
// chosen model's figures over them and its held-out score; the result's own accuracies are then the
// cross-validated ones, over the training objects, but for the single run's, which are held-out.
struct TWalidacjaWyniku {
  int32_t liczbaCzesci = 0;
  bool poJednym = false;  // leave-one-out
  uint32_t ziarno = 0;
  int32_t obiekty = 0;                        // training objects, each classified once within its fold
  TWynikWalidacji wybranego;                  // the chosen model (the given one in a single run) fold by fold
  double naTestowym = 0;                      // its held-out accuracy
  std::vector<TWynikWalidacji> poK;           // the sweep: every K done, fold by fold
  std::vector<double> naTestowymNajlepszych;  // a search: the held-out accuracy of each of its best masks
};

// "Przetwórz bazę testową".
struct TWynikPojedynczego {
  MaskaAtrybutow maska;
  int32_t K = 0;
  int32_t liczbaKlas = 0;
  double dokladnosc = 0;
  std::vector<TKlasyfikacjaObiektu> obiekty;  // test object s at s - 1
  int32_t numer = 0;                          // TWynikiPrzebiegow::numer when it was left
  TUstawieniaPrzebiegu ustawienia{};
  std::optional<TWalidacjaWyniku> walidacja{};
};

// One class of a single run: its test objects, those given it rightly, and their share.
struct TWynikKlasy {
  int32_t klasa = 0;
  int32_t obiekty = 0;
  int32_t poprawne = 0;
  double dokladnosc = 0;  // 0 without objects
};
// Classes 1..liczbaKlas, in order.
std::vector<TWynikKlasy> WynikiKlas(const TWynikPojedynczego& wynik);

// Row i counts the objects of stated class i + 1 by the class given them, column j for class j + 1; a
// last row, only when there are any, counts the objects whose stated class is none of 1..liczbaKlas.
// Every class given is within 1..liczbaKlas (class 1 without classes).
std::vector<std::vector<int32_t>> MacierzPomylek(const TWynikPojedynczego& wynik);

// "Analiza po wszystkich sąsiadach".
struct TWynikPrzegladu {
  MaskaAtrybutow maska;
  std::vector<double> dokladnosci;  // of K = 1, 2, ... as far as the sweep went
  int32_t planowane = 0;            // the Ks it would have tried
  int32_t najlepszeK = 1;
  double najlepsza = 0;
  bool zatrzymany = false;  // a Stop ended it before its last K
  int32_t numer = 0;
  TUstawieniaPrzebiegu ustawienia{};
  std::optional<TWalidacjaWyniku> walidacja{};
};

// Either "Kombinacje".
struct TWynikPrzeszukania {
  bool wszystkieK = false;
  int32_t K = 0;  // of the fixed-K search
  int32_t liczbaAtrybutow = 0;
  int64_t ocenione = 0;   // masks evaluated with every K of the search
  int64_t planowane = 0;  // 2^LiczbaAtrybutow
  bool zatrzymany = false;
  // The result lines: the best mask, its K and accuracy, merged from the workers' slots.
  MaskaAtrybutow maska;
  int32_t najlepszeK = 1;
  double najlepsza = 0;
  TNajlepszeKombinacje najlepsze;
  int32_t numer = 0;
  TUstawieniaPrzebiegu ustawienia{};
  std::optional<TWalidacjaWyniku> walidacja{};
};

struct TWynikiPrzebiegow {
  std::optional<TWynikPojedynczego> pojedynczy;
  std::optional<TWynikPrzegladu> przeglad;
  // Each search keeps its own: the fixed-K one and the every-K one.
  std::optional<TWynikPrzeszukania> przeszukanieK;
  std::optional<TWynikPrzeszukania> przeszukanieWszystkichK;
  std::optional<TWynikPrzeszukania>& Przeszukanie(bool wszystkieK) {
    return wszystkieK ? przeszukanieWszystkichK : przeszukanieK;
  }
  const std::optional<TWynikPrzeszukania>& Przeszukanie(bool wszystkieK) const {
    return wszystkieK ? przeszukanieWszystkichK : przeszukanieK;
  }
  // Grows with every run that leaves a result, so a view can tell that there is something new; each
  // result keeps the number it was left at, so the view can tell which.
  int32_t numer = 0;
};

// The search a console run of that mode left, if any; nullptr for the other modes.
const TWynikPrzeszukania* PrzeszukanieTrybu(const TWynikiPrzebiegow& wyniki, TTrybPrzebiegu tryb);
