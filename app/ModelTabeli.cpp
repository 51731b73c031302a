/*
 * Holds a table of typed cells and gives each cell in several forms, one per role: formatted text
 * for the view, raw value for sorting, list of fields for a CSV file. The constructor evens out
 * the rows and marks the columns that hold intervals; data and headerData both consult those
 * marks, so that a header and its cells split into the same number of fields. Csv walks a model
 * through its public interface and joins these fields into lines, so a sorting or colouring proxy
 * over the table can be saved just as well.
 */
#include "ModelTabeli.h"

#include <QFontDatabase>

#include "Format.h"

namespace {

QString Dokladnosc(double wartosc, const std::string& separator) {
  return QString::fromStdString(FormatujStalo(wartosc, 4, separator));
}

}  // namespace

// The marks are sized from the member naglowki_, since the parameter has already been moved from;
// this relies on naglowki_ being declared before przedzialy_.
TModelTabeli::TModelTabeli(QStringList naglowki, std::vector<Wiersz> wiersze, std::string separator, QObject* rodzic)
    : QAbstractTableModel(rodzic),
      naglowki_(std::move(naglowki)),
      separator_(std::move(separator)),
      wiersze_(std::move(wiersze)),
      przedzialy_(static_cast<std::size_t>(naglowki_.size()), false) {
  for (Wiersz& wiersz : wiersze_) {
    // Makes each row exactly as wide as the headers, cutting a longer one, so that a column number
    // is a valid index into any row and into przedzialy_.
    wiersz.resize(static_cast<std::size_t>(naglowki_.size()), QString());
    for (std::size_t k = 0; k < wiersz.size(); ++k)
      if (std::holds_alternative<TPrzedzial>(wiersz[k])) przedzialy_[k] = true;
  }
}

int TModelTabeli::rowCount(const QModelIndex& rodzic) const {
  // A flat table: cells have no children, so a valid parent has no rows.
  return rodzic.isValid() ? 0 : static_cast<int>(wiersze_.size());
}

int TModelTabeli::columnCount(const QModelIndex& rodzic) const {
  return rodzic.isValid() ? 0 : static_cast<int>(naglowki_.size());
}

// The index must come from this model, as row and column are used without a range check. In each
// role the QString is taken last, after the other four types have been ruled out, so std::get
// cannot throw there.
QVariant TModelTabeli::data(const QModelIndex& indeks, int rola) const {
  if (!indeks.isValid()) return {};
  const std::size_t kolumna = static_cast<std::size_t>(indeks.column());
  const Komorka& komorka = wiersze_[static_cast<std::size_t>(indeks.row())][kolumna];
  switch (rola) {
    case Qt::DisplayRole:
      if (const auto* liczba = std::get_if<qint64>(&komorka)) return QString::number(*liczba);
      if (const auto* dokladnosc = std::get_if<double>(&komorka)) return Dokladnosc(*dokladnosc, separator_);
      if (const auto* przedzial = std::get_if<TPrzedzial>(&komorka))
        return Dokladnosc(przedzial->dolna, separator_) + QStringLiteral("–") +
               Dokladnosc(przedzial->gorna, separator_);
      if (const auto* doslowny = std::get_if<TTekstDoslowny>(&komorka)) return doslowny->tekst;
      return std::get<QString>(komorka);
    case RolaCsv:
      if (const auto* liczba = std::get_if<qint64>(&komorka)) return QStringList{QString::number(*liczba)};
      if (const auto* dokladnosc = std::get_if<double>(&komorka))
        return QStringList{QString::fromStdString(LiczbaKrotka(*dokladnosc))};
      if (const auto* przedzial = std::get_if<TPrzedzial>(&komorka))
        return QStringList{QString::fromStdString(LiczbaKrotka(przedzial->dolna)),
                           QString::fromStdString(LiczbaKrotka(przedzial->gorna))};
      // The mask 0010110 becomes ="0010110"; its quotes are then doubled by PoleCsv when the line
      // is written.
      if (const auto* doslowny = std::get_if<TTekstDoslowny>(&komorka))
        return QStringList{QStringLiteral("=\"") + doslowny->tekst + QLatin1Char('"')};
      // An empty cell of an interval column still fills both of its fields.
      return przedzialy_[kolumna] ? QStringList{std::get<QString>(komorka), QString()}
                                  : QStringList{std::get<QString>(komorka)};
    // Numbers stay numbers here, so a sorting proxy puts 9 before 10, which it would not do with
    // their texts.
    case RolaWartosci:
      if (const auto* liczba = std::get_if<qint64>(&komorka)) return *liczba;
      if (const auto* dokladnosc = std::get_if<double>(&komorka)) return *dokladnosc;
      if (const auto* przedzial = std::get_if<TPrzedzial>(&komorka)) return przedzial->dolna;
      if (const auto* doslowny = std::get_if<TTekstDoslowny>(&komorka)) return doslowny->tekst;
      return std::get<QString>(komorka);
    case Qt::FontRole:
      // Masks line up character by character.
      if (std::holds_alternative<TTekstDoslowny>(komorka)) return QFontDatabase::systemFont(QFontDatabase::FixedFont);
      return {};
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(std::holds_alternative<QString>(komorka) ||
                                         std::holds_alternative<TTekstDoslowny>(komorka)
                                     ? Qt::AlignLeft | Qt::AlignVCenter
                                     : Qt::AlignRight | Qt::AlignVCenter);
    default:
      return {};
  }
}

QVariant TModelTabeli::headerData(int sekcja, Qt::Orientation kierunek, int rola) const {
  if (kierunek != Qt::Horizontal || sekcja < 0 || sekcja >= naglowki_.size())
    return QAbstractTableModel::headerData(sekcja, kierunek, rola);
  if (rola == Qt::DisplayRole) return naglowki_[sekcja];
  if (rola == RolaCsv) {
    // A header broken over two lines in the view is one line in a file.
    const QString naglowek = naglowki_[sekcja].simplified();
    // One interval anywhere in the column gives it two headers. Only intervals and plain texts
    // fill both fields, so such a column must not mix in numbers or literal texts.
    return przedzialy_[static_cast<std::size_t>(sekcja)]
               ? QStringList{naglowek + QStringLiteral(": od"), naglowek + QStringLiteral(": do")}
               : QStringList{naglowek};
  }
  return QAbstractTableModel::headerData(sekcja, kierunek, rola);
}

namespace {

// Doubles the quotes inside before adding the outer ones: a"b becomes "a""b". Other texts pass
// unchanged.
QString PoleCsv(QString tekst) {
  if (!tekst.contains(QLatin1Char(',')) && !tekst.contains(QLatin1Char('"')) && !tekst.contains(QLatin1Char('\n')) &&
      !tekst.contains(QLatin1Char('\r')))
    return tekst;
  tekst.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + tekst + QLatin1Char('"');
}

// What a model gives in RolaCsv, or its plain text where it gives nothing there.
QStringList Pola(const QVariant& csv, const QVariant& tekst) {
  return csv.isValid() ? csv.toStringList() : QStringList{tekst.toString()};
}

}  // namespace

QByteArray Csv(const QAbstractItemModel& model) {
  QString tekst;
  // Gathers the fields of one line, where a cell may add more than one, and quotes them only then,
  // so that a comma inside a field is not taken for a separator.
  const auto linia = [&tekst](auto komorka, int kolumny) {
    QStringList pola;
    for (int k = 0; k < kolumny; ++k) pola << komorka(k);
    for (QString& pole : pola) pole = PoleCsv(pole);
    tekst += pola.join(QLatin1Char(',')) + QLatin1Char('\n');
  };
  const int kolumny = model.columnCount();
  linia(
      [&](int k) {
        return Pola(model.headerData(k, Qt::Horizontal, TModelTabeli::RolaCsv), model.headerData(k, Qt::Horizontal));
      },
      kolumny);
  for (int w = 0; w < model.rowCount(); ++w)
    linia(
        [&](int k) {
          // The index is the given model's own, so a sorting proxy gives its rows in the sorted
          // order.
          const QModelIndex indeks = model.index(w, k);
          return Pola(model.data(indeks, TModelTabeli::RolaCsv), model.data(indeks));
        },
        kolumny);
  return tekst.toUtf8();
}
