#include "Klasyfikator.h"

#include <algorithm>
#include <string>

#include "Arytmetyka.h"
#include "Format.h"
#include "TablicaRobocza.h"
#include "ZwycieskaKlasa.h"

void LogujBadanie(FrontEnd& okno, int32_t s) { okno.DodajDoLogu("Badanie obiektu: " + std::to_string(s)); }

void LogujKlasyfikacje(FrontEnd& okno, int32_t przewidziana, int32_t poprawna) {
  okno.DodajDoLogu("   Sklasyfikowano do klasy: " + std::to_string(przewidziana) +
                   " (Poprawna: " + std::to_string(poprawna) + ")");
}

void LogujPodsumowanie(FrontEnd& okno, int32_t przetworzone, double dokladnosc) {
  const std::string separator = okno.SeparatorDziesietny();
  okno.DodajDoLogu("");
  okno.DodajDoLogu("Liczba obiektów przetworzonych: " + std::to_string(przetworzone));
  okno.DodajDoLogu("");
  okno.DodajDoLogu("Total accuracy=" + FormatujStalo(dokladnosc, 4, separator));
  // Every test object receives a class.
  okno.DodajDoLogu("Total coverage=" + FormatujStalo(1, 4, separator));
}

namespace {

// The evaluator; logi is where a verbose call writes its lines, nullptr for a quiet call.
double Ocen(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc, int32_t K, const MaskaAtrybutow& maska,
            FrontEnd* logi, std::vector<TKlasyfikacjaObiektu>* obiekty) {
  // More than 500 neighbours can be asked for only with a single training class, which wins whatever
  // its sum; more than 20 classes the loader refuses. Either way the tables are never exceeded.
  const int32_t k = std::min(K, NajwiecejSasiadow(dane));
  const int32_t liczbaKlas = LiczbaKlasOceny(dane);

  // Indexed from 1 like the classes and list positions; every entry is set before it is read. The
  // window's store fits them on the stack.
  const std::size_t dlugoscListy = std::size_t(std::max(k, 0)) + 1;
  TTablicaRobocza<double, (MaksSasiadow + 1) * (MaksKlas + 1)> Sasiedzi(dlugoscListy * (liczbaKlas + 1));
  TTablicaRobocza<int32_t, MaksKlas + 1> LiczbaSasiadow(liczbaKlas + 1);
  TTablicaRobocza<double, MaksKlas + 1> SumaOdleglosci(liczbaKlas + 1);
  TTablicaRobocza<int32_t, MaksKlas + 1> Trafienia(liczbaKlas + 1);
  for (int32_t c = 0; c <= liczbaKlas; ++c) Trafienia[c] = 0;

  int32_t s = 0;
  while (s < dane.LiczbaTestowych) {
    ++s;
    if (logi && logi->LogujZaznaczone()) LogujBadanie(*logi, s);
    const int32_t poprawna = dane.KlasyTestowe[s];
    for (int32_t c = 1; c <= liczbaKlas; ++c) {
      SumaOdleglosci[c] = 0;
      LiczbaSasiadow[c] = 0;
    }

    for (int32_t j = 1; j <= dane.LiczbaObiektow; ++j) {
      const double d = odleglosc(dane.LiczbaAtrybutow, dane.Testowe[s].data(), dane.Treningowe[j].data(), maska);
      const int32_t c = dane.KlasyTreningowe[j];
      if (c < 1 || c > liczbaKlas) continue;
      double* lista = &Sasiedzi[dlugoscListy * c];
      if (LiczbaSasiadow[c] < k) {
        ++LiczbaSasiadow[c];
        lista[LiczbaSasiadow[c]] = d;
        SumaOdleglosci[c] = SumaPoDopisaniu(SumaOdleglosci[c], d);
      } else if (k > 0) {  // a K below 1 keeps no distance at all
        // The first of the largest kept distances gives way, and only to a strictly smaller one.
        int32_t m = 1;
        for (int32_t i = 2; i <= k; ++i)
          if (lista[i] > lista[m]) m = i;
        if (d < lista[m]) {
          SumaOdleglosci[c] = SumaPoZamianie(SumaOdleglosci[c], d, lista[m]);
          lista[m] = d;
        }
      }
    }

    const int32_t przewidziana = ZwycieskaKlasa(liczbaKlas, [&](int32_t c) { return SumaOdleglosci[c]; });

    if (logi && logi->LogujZaznaczone()) LogujKlasyfikacje(*logi, przewidziana, poprawna);
    if (obiekty) obiekty->push_back({poprawna, przewidziana, liczbaKlas > 0 ? SumaOdleglosci[przewidziana] : 0});
    if (przewidziana == poprawna) ++Trafienia[przewidziana];
  }

  double trafienia = 0;
  for (int32_t c = 1; c <= liczbaKlas; ++c) trafienia += Trafienia[c];
  const double dokladnosc = s != 0 ? trafienia / s : 0;

  if (logi) LogujPodsumowanie(*logi, s, dokladnosc);
  return dokladnosc;
}

}  // namespace

double Klasyfikuj(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc, int32_t K, const MaskaAtrybutow& maska,
                  bool verbose, FrontEnd& okno, std::vector<TKlasyfikacjaObiektu>* obiekty) {
  return Ocen(dane, odleglosc, K, maska, verbose ? &okno : nullptr, obiekty);
}

double Klasyfikuj(const TMagazynDanych& dane, TFunkcjaOdleglosci odleglosc, int32_t K, const MaskaAtrybutow& maska) {
  return Ocen(dane, odleglosc, K, maska, nullptr, nullptr);
}
