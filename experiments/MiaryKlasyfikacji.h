#pragma once

#include <cstdint>
#include <vector>

// What a confusion matrix says beyond the share of right answers: an interval for that share, and each
// class's precision, recall and F1 with their averages, the balanced accuracy and Cohen's kappa. Every
// figure comes from the matrix alone, so all of them agree with it and with one another.

// A 95 % interval for a share of objects.
struct TPrzedzial {
  double dolna = 0;
  double gorna = 1;
};

// Wilson's score interval of poprawne successes in wszystkie trials, within [0, 1]; [0, 1] without trials.
TPrzedzial PrzedzialWilsona(int64_t poprawne, int64_t wszystkie);

// One class of the matrix. klasa 0 stands for the test objects whose stated class is none of the
// training classes: they are never predicted, so their precision, recall and F1 are 0.
struct TMiaryKlasy {
  int32_t klasa = 0;
  int64_t wsparcie = 0;      // objects of this stated class
  int64_t przewidziane = 0;  // objects given this class
  int64_t poprawne = 0;      // both
  double precyzja = 0;       // poprawne / przewidziane, 0 when none was given it
  double czulosc = 0;        // poprawne / wsparcie, 0 without objects
  double f1 = 0;             // their harmonic mean, 0 when both are 0
};

struct TSrednieMiar {
  double precyzja = 0;
  double czulosc = 0;
  double f1 = 0;
};

struct TMiaryKlasyfikacji {
  std::vector<TMiaryKlasy> klasy;  // classes 1..liczbaKlas, then klasa 0 when the matrix has its row
  int64_t obiekty = 0;
  int64_t poprawne = 0;
  double dokladnosc = 0;  // poprawne / obiekty, 0 without objects
  TPrzedzial przedzial;   // of dokladnosc
  // Over the classes that have objects or were given some; weighted by wsparcie.
  TSrednieMiar makro;
  TSrednieMiar wazone;
  double zrownowazona = 0;  // the mean recall of the classes that have objects
  // Agreement beyond chance; NaN when chance alone agrees fully (one class stated and given throughout).
  double kappa = 0;
};

// macierz as MacierzPomylek gives it: row i for stated class i + 1, column j for the class j + 1 given,
// and an optional last row for stated classes outside 1..liczbaKlas. Every row has liczbaKlas columns
// (one when there are no classes).
TMiaryKlasyfikacji MiaryZMacierzy(const std::vector<std::vector<int32_t>>& macierz, int32_t liczbaKlas);
