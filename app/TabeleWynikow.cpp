/*
 * Turns the results of a run into tables of headings and rows. The builders work alike: rows are
 * gathered in a vector, with cells in the order of the headings, then moved into a new model
 * together with the separator and the parent. Counts and accuracies go in as numbers, not as text.
 * Nothing is kept between calls, and with no rows the model still gets its headings.
 */
#include "TabeleWynikow.h"

TModelTabeli* ModelPrzegladu(const TWynikPrzegladu& wynik, const std::string& separator, QObject* rodzic) {
  std::vector<TModelTabeli::Wiersz> wiersze;
  // The K is not stored but taken from the position, so the accuracies must begin at K=1 and have
  // no gaps.
  for (std::size_t i = 0; i < wynik.dokladnosci.size(); ++i)
    wiersze.push_back({static_cast<qint64>(i + 1), wynik.dokladnosci[i]});
  return new TModelTabeli({QStringLiteral("K"), QStringLiteral("Dokładność")}, std::move(wiersze), separator, rodzic);
}

TModelTabeli* ModelNajlepszych(const TWynikPrzeszukania& wynik, const std::string& separator, QObject* rodzic) {
  std::vector<TModelTabeli::Wiersz> wiersze;
  qint64 nr = 0;
  for (const TOcenionaKombinacja& ocena : wynik.najlepsze.Lista()) {
    const MaskaAtrybutow maska = wynik.najlepsze.Maska(ocena);
    wiersze.push_back({++nr, QString::fromStdString(maska), NumeryAtrybutow(maska),
                       static_cast<qint64>(wynik.najlepsze.LiczbaAtrybutowMaski(ocena)), static_cast<qint64>(ocena.K),
                       ocena.dokladnosc});
  }
  return new TModelTabeli({QStringLiteral("Nr"), QStringLiteral("Maska"), QStringLiteral("Atrybuty"),
                           QStringLiteral("Liczba atrybutów"), QStringLiteral("K"), QStringLiteral("Dokładność")},
                          std::move(wiersze), separator, rodzic);
}

TModelTabeli* ModelKlas(const TWynikPojedynczego& wynik, const std::string& separator, QObject* rodzic) {
  std::vector<TModelTabeli::Wiersz> wiersze;
  for (const TWynikKlasy& klasa : WynikiKlas(wynik))
    wiersze.push_back({static_cast<qint64>(klasa.klasa), static_cast<qint64>(klasa.obiekty),
                       static_cast<qint64>(klasa.poprawne), klasa.dokladnosc});
  return new TModelTabeli(
      {QStringLiteral("Klasa"), QStringLiteral("Obiekty"), QStringLiteral("Poprawne"), QStringLiteral("Dokładność")},
      std::move(wiersze), separator, rodzic);
}

TModelTabeli* ModelPomylek(const TWynikPojedynczego& wynik, const std::string& separator, QObject* rodzic) {
  const std::vector<std::vector<int32_t>> macierz = MacierzPomylek(wynik);
  QStringList naglowki{QStringLiteral("Klasa podana")};
  // The first row sets the number of columns; an empty matrix has no front() and leaves only the
  // label heading.
  const std::size_t kolumny = macierz.empty() ? 0 : macierz.front().size();
  for (std::size_t j = 0; j < kolumny; ++j) naglowki << QString::number(j + 1);
  std::vector<TModelTabeli::Wiersz> wiersze;
  for (std::size_t i = 0; i < macierz.size(); ++i) {
    // This reference holds only until the next emplace_back, which may move the rows.
    TModelTabeli::Wiersz& wiersz = wiersze.emplace_back();
    // Rows past the classes share one label: with liczbaKlas 3, four rows are headed 1, 2, 3 and
    // "spoza 1..3".
    if (i < static_cast<std::size_t>(wynik.liczbaKlas))
      wiersz.emplace_back(QString::number(i + 1));
    else
      wiersz.emplace_back(QStringLiteral("spoza 1..%1").arg(wynik.liczbaKlas));
    for (const int32_t liczba : macierz[i]) wiersz.emplace_back(static_cast<qint64>(liczba));
  }
  return new TModelTabeli(naglowki, std::move(wiersze), separator, rodzic);
}

QString NumeryAtrybutow(const MaskaAtrybutow& maska) {
  QStringList numery;
  // Positions count from 0 and attributes from 1, so "01101" gives "2 3 5"; a mask without ones
  // gives an empty text.
  for (std::size_t i = 0; i < maska.size(); ++i)
    if (maska[i] == '1') numery << QString::number(i + 1);
  return numery.join(QLatin1Char(' '));
}
