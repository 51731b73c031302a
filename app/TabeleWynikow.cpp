/*
 * Turns finished results into table models for display. Each builder collects rows of typed cells,
 * then passes them with matching headings, the decimal separator and the parent to a new model.
 * Headings and cells are paired only by position, so a column added to one must be added at the
 * same place in the other. Where a result carries cross-validation figures, the sweep and search
 * tables take a wider set of columns.
 */
#include "TabeleWynikow.h"

#include <cmath>
#include <numeric>

namespace {

const QString PrzedzialDokladnosciNaglowek = QStringLiteral("Przedział 95 %\ndokładności");

// qint64 is long long while int64_t may be plain long, so the cast settles which integer type a
// cell is built from.
TModelTabeli::Komorka Liczba(int64_t liczba) { return static_cast<qint64>(liczba); }

}  // namespace

TModelTabeli* ModelPrzegladu(const TWynikPrzegladu& wynik, const std::string& separator, QObject* rodzic) {
  std::vector<TModelTabeli::Wiersz> wiersze;
  // With cross-validation the table has five columns and returns from here; the loop further down
  // serves only results without it.
  if (const auto& walidacja = wynik.walidacja) {
    // K is not read from the entry but counted from the rows already stored: the first entry sees
    // size 0 and gets K = 1. The entries must therefore stand in order of K from 1, without gaps.
    for (const TWynikWalidacji& k : walidacja->poK)
      wiersze.push_back({Liczba(static_cast<int64_t>(wiersze.size()) + 1), k.Dokladnosc(),
                         PrzedzialWilsona(k.Trafienia(), k.Obiekty()), k.Srednia(), k.Odchylenie()});
    return new TModelTabeli(
        {QStringLiteral("K"), QStringLiteral("Dokładność\nwalidacji"), QStringLiteral("Przedział 95 %\nwalidacji"),
         QStringLiteral("Średnia\nczęści"), QStringLiteral("Odchylenie\nczęści")},
        std::move(wiersze), separator, rodzic);
  }
  // Index i holds the accuracy of K = i + 1, so a sweep with fewer accuracies simply gives fewer
  // rows. The interval needs the number of test objects because an accuracy alone doesn't tell how
  // many it was measured on.
  for (std::size_t i = 0; i < wynik.dokladnosci.size(); ++i)
    wiersze.push_back({Liczba(static_cast<int64_t>(i) + 1), wynik.dokladnosci[i],
                       PrzedzialDokladnosci(wynik.dokladnosci[i], wynik.ustawienia.obiektyTestowe)});
  return new TModelTabeli({QStringLiteral("K"), QStringLiteral("Dokładność"), PrzedzialDokladnosciNaglowek},
                          std::move(wiersze), separator, rodzic);
}

TModelTabeli* ModelNajlepszych(const TWynikPrzeszukania& wynik, const std::string& separator, QObject* rodzic) {
  const auto& walidacja = wynik.walidacja;
  std::vector<TModelTabeli::Wiersz> wiersze;
  int64_t nr = 0;
  for (const TOcenionaKombinacja& ocena : wynik.najlepsze.Lista()) {
    const MaskaAtrybutow maska = wynik.najlepsze.Maska(ocena);
    // The reference points into the vector and holds only until the next row is added, so the row
    // must be completed within this pass of the loop.
    TModelTabeli::Wiersz& wiersz = wiersze.emplace_back(
        TModelTabeli::Wiersz{Liczba(++nr), TTekstDoslowny{QString::fromStdString(maska)}, NumeryAtrybutow(maska),
                             Liczba(wynik.najlepsze.LiczbaAtrybutowMaski(ocena)), Liczba(ocena.K), ocena.dokladnosc});
    if (!walidacja) {
      // This seventh cell completes a row without validation; a validated row gets three more than
      // its first six, nine in all. The two heading lists below have the same lengths.
      wiersz.emplace_back(PrzedzialDokladnosci(ocena.dokladnosc, wynik.ustawienia.obiektyTestowe));
      continue;
    }
    // nr was already raised for this row, so row 1 reads element 0. The test accuracies must be in
    // the order of the list of best masks and at least as long.
    const double naTestowym = walidacja->naTestowymNajlepszych[static_cast<std::size_t>(nr - 1)];
    // Each interval uses the count of objects its accuracy was measured on: the validated objects
    // here, the test objects for the accuracy on the test set. Swapping them would give intervals
    // of the wrong width.
    wiersz.emplace_back(PrzedzialDokladnosci(ocena.dokladnosc, walidacja->obiekty));
    wiersz.emplace_back(naTestowym);
    wiersz.emplace_back(PrzedzialDokladnosci(naTestowym, wynik.ustawienia.obiektyTestowe));
  }
  QStringList naglowki{QStringLiteral("Nr"), QStringLiteral("Maska"), QStringLiteral("Atrybuty"),
                       QStringLiteral("Liczba\natrybutów"), QStringLiteral("K")};
  if (walidacja)
    naglowki << QStringLiteral("Dokładność\nwalidacji") << QStringLiteral("Przedział 95 %\nwalidacji")
             << QStringLiteral("Dokładność\nna testowym") << QStringLiteral("Przedział 95 %\nna testowym");
  else
    naglowki << QStringLiteral("Dokładność") << PrzedzialDokladnosciNaglowek;
  return new TModelTabeli(naglowki, std::move(wiersze), separator, rodzic);
}

TModelTabeli* ModelKlas(const TMiaryKlasyfikacji& miary, int32_t liczbaKlas, const std::string& separator,
                        QObject* rodzic) {
  std::vector<TModelTabeli::Wiersz> wiersze;
  // Both intervals count the same correct objects but out of different totals: precision out of
  // those predicted as the class, recall out of those belonging to it. With 8 correct, 10
  // predicted and 16 in support they are for 8 of 10 and 8 of 16.
  for (const TMiaryKlasy& k : miary.klasy)
    wiersze.push_back({NazwaKlasy(k.klasa, liczbaKlas), Liczba(k.wsparcie), Liczba(k.przewidziane), Liczba(k.poprawne),
                       k.precyzja, PrzedzialWilsona(k.poprawne, k.przewidziane), k.czulosc,
                       PrzedzialWilsona(k.poprawne, k.wsparcie), k.f1});
  return new TModelTabeli(
      {QStringLiteral("Klasa"), QStringLiteral("Wsparcie"), QStringLiteral("Przewidziane"), QStringLiteral("Poprawne"),
       QStringLiteral("Precyzja"), QStringLiteral("Przedział 95 %\nprecyzji"), QStringLiteral("Czułość"),
       QStringLiteral("Przedział 95 %\nczułości"), QStringLiteral("F1")},
      std::move(wiersze), separator, rodzic);
}

TModelTabeli* ModelMiar(const TMiaryKlasyfikacji& miary, const std::string& separator, QObject* rodzic) {
  // Kappa is undefined where chance alone agrees fully.
  const TModelTabeli::Komorka kappa =
      std::isnan(miary.kappa) ? TModelTabeli::Komorka(QStringLiteral("nieokreślona")) : miary.kappa;
  // Only the accuracy row fills the third column; the other rows stop after two cells.
  std::vector<TModelTabeli::Wiersz> wiersze{
      {QStringLiteral("Dokładność"), miary.dokladnosc, miary.przedzial},
      {QStringLiteral("Zrównoważona dokładność"), miary.zrownowazona},
      {QStringLiteral("Kappa Cohena"), kappa},
      {QStringLiteral("Precyzja, średnia makro"), miary.makro.precyzja},
      {QStringLiteral("Czułość, średnia makro"), miary.makro.czulosc},
      {QStringLiteral("F1, średnia makro"), miary.makro.f1},
      {QStringLiteral("Precyzja, średnia ważona"), miary.wazone.precyzja},
      {QStringLiteral("Czułość, średnia ważona"), miary.wazone.czulosc},
      {QStringLiteral("F1, średnia ważona"), miary.wazone.f1},
  };
  return new TModelTabeli({QStringLiteral("Miara"), QStringLiteral("Wartość"), QStringLiteral("Przedział 95 %")},
                          std::move(wiersze), separator, rodzic);
}

TModelTabeli* ModelPomylek(const TWynikPojedynczego& wynik, bool udzialy, const std::string& separator,
                           QObject* rodzic) {
  const std::vector<std::vector<int32_t>> macierz = MacierzPomylek(wynik);
  QStringList naglowki{QStringLiteral("Klasa podana")};
  // The column count comes from the first row, so the rows must be equally long; an empty matrix
  // leaves just the heading of the class column.
  const std::size_t kolumny = macierz.empty() ? 0 : macierz.front().size();
  for (std::size_t j = 0; j < kolumny; ++j) naglowki << QString::number(j + 1);
  std::vector<TModelTabeli::Wiersz> wiersze;
  for (std::size_t i = 0; i < macierz.size(); ++i) {
    TModelTabeli::Wiersz& wiersz = wiersze.emplace_back();
    // Rows beyond the classes are passed on as class 0, which NazwaKlasy words as outside the
    // range. With 3 classes, rows 0 to 2 are named 1 to 3 and row 3 becomes "spoza 1..3".
    const bool klasa = i < static_cast<std::size_t>(wynik.liczbaKlas);
    wiersz.emplace_back(NazwaKlasy(klasa ? static_cast<int32_t>(i) + 1 : 0, wynik.liczbaKlas));
    // The int64_t start value makes the sum run in 64 bits; a plain 0 would add in int.
    const int64_t razem = std::accumulate(macierz[i].begin(), macierz[i].end(), int64_t{0});
    for (const int32_t liczba : macierz[i]) {
      // Shares are of the row's own total: 3, 1, 0 become 0.75, 0.25, 0. A row without objects
      // gives 0.0 throughout instead of dividing zero by zero.
      if (udzialy)
        wiersz.emplace_back(razem != 0 ? static_cast<double>(liczba) / static_cast<double>(razem) : 0.0);
      else
        wiersz.emplace_back(Liczba(liczba));
    }
  }
  return new TModelTabeli(naglowki, std::move(wiersze), separator, rodzic);
}

TModelTabeli* ModelPorownania(const TPorownanieRegul& porownanie, const std::string& separator, QObject* rodzic) {
  std::vector<TModelTabeli::Wiersz> wiersze;
  for (const TWynikReguly& wynik : porownanie.reguly) {
    // A string_view need not end with a null character, so its length is passed along with the
    // pointer.
    const std::string_view nazwa = NazwaReguly(wynik.regula);
    wiersze.push_back({QString::fromUtf8(nazwa.data(), static_cast<qsizetype>(nazwa.size())), wynik.miary.dokladnosc,
                       wynik.miary.przedzial, wynik.miary.zrownowazona, Liczba(wynik.tylkoSuma),
                       Liczba(wynik.tylkoRegula), wynik.p});
  }
  return new TModelTabeli({QStringLiteral("Reguła"), QStringLiteral("Dokładność"), PrzedzialDokladnosciNaglowek,
                           QStringLiteral("Zrównoważona\ndokładność"), QStringLiteral("Tylko suma"),
                           QStringLiteral("Tylko reguła"), QStringLiteral("McNemar p")},
                          std::move(wiersze), separator, rodzic);
}

QString NumeryAtrybutow(const MaskaAtrybutow& maska) {
  QStringList numery;
  // Position 0 of the mask is attribute 1, so "0101" gives "2 4"; a mask without any '1' gives an
  // empty text.
  for (std::size_t i = 0; i < maska.size(); ++i)
    if (maska[i] == '1') numery << QString::number(i + 1);
  return numery.join(QLatin1Char(' '));
}

QString NazwaKlasy(int32_t klasa, int32_t liczbaKlas) {
  // Class 0 is reserved for labels outside the range, so real classes must be numbered from 1.
  return klasa != 0 ? QString::number(klasa) : QStringLiteral("spoza 1..%1").arg(liczbaKlas);
}
