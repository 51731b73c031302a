/*
 * Holds a finished table of results and serves each cell in several forms, chosen by role: text
 * for the view, the bare value for sorting, and text for a CSV file. Csv reads through the general
 * model interface, so a sorting proxy given to it is written in its sorted order. The rows are
 * fixed at construction, and data relies on their being as wide as the headers.
 */
#include "ModelTabeli.h"

#include "Format.h"

TModelTabeli::TModelTabeli(QStringList naglowki, std::vector<Wiersz> wiersze, std::string separator, QObject* rodzic)
    : QAbstractTableModel(rodzic),
      naglowki_(std::move(naglowki)),
      separator_(std::move(separator)),
      wiersze_(std::move(wiersze)) {
  // Makes every row exactly as wide as the headers, because data indexes cells without a bounds
  // check. A longer row is cut. The explicit QString matters: a default Komorka would be the
  // number 0, not an empty text.
  for (Wiersz& wiersz : wiersze_) wiersz.resize(naglowki_.size(), QString());
}

int TModelTabeli::rowCount(const QModelIndex& rodzic) const {
  // A valid parent is a cell, and cells of a table have no children.
  return rodzic.isValid() ? 0 : static_cast<int>(wiersze_.size());
}

int TModelTabeli::columnCount(const QModelIndex& rodzic) const {
  return rodzic.isValid() ? 0 : static_cast<int>(naglowki_.size());
}

QVariant TModelTabeli::data(const QModelIndex& indeks, int rola) const {
  if (!indeks.isValid()) return {};
  const Komorka& komorka = wiersze_[indeks.row()][indeks.column()];
  switch (rola) {
    case Qt::DisplayRole:
      if (const auto* liczba = std::get_if<qint64>(&komorka)) return QString::number(*liczba);
      if (const auto* dokladnosc = std::get_if<double>(&komorka))
        return QString::fromStdString(FormatujStalo(*dokladnosc, 4, separator_));
      return std::get<QString>(komorka);
    case RolaCsv:
      if (const auto* liczba = std::get_if<qint64>(&komorka)) return QString::number(*liczba);
      if (const auto* dokladnosc = std::get_if<double>(&komorka))
        return QString::fromStdString(LiczbaKrotka(*dokladnosc));
      return std::get<QString>(komorka);
    case RolaWartosci:
      // Hands out the stored type itself, so that numbers compare as numbers: 9 sorts before 10,
      // which as texts would be the other way round.
      return std::visit([](const auto& wartosc) { return QVariant::fromValue(wartosc); }, komorka);
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(std::holds_alternative<QString>(komorka) ? Qt::AlignLeft | Qt::AlignVCenter
                                                                          : Qt::AlignRight | Qt::AlignVCenter);
    default:
      return {};
  }
}

QVariant TModelTabeli::headerData(int sekcja, Qt::Orientation kierunek, int rola) const {
  if (kierunek == Qt::Horizontal && rola == Qt::DisplayRole && sekcja >= 0 && sekcja < naglowki_.size())
    return naglowki_[sekcja];
  // Row headers, other roles and columns out of range get Qt's default answer.
  return QAbstractTableModel::headerData(sekcja, kierunek, rola);
}

namespace {
QString PoleCsv(QString tekst) {
  // A field without special characters goes out unquoted; \r counts as a line break too.
  if (!tekst.contains(QLatin1Char(',')) && !tekst.contains(QLatin1Char('"')) && !tekst.contains(QLatin1Char('\n')) &&
      !tekst.contains(QLatin1Char('\r')))
    return tekst;
  // Quotes inside are doubled before the outer pair is added, so a"b becomes "a""b".
  tekst.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + tekst + QLatin1Char('"');
}
}  // namespace

QByteArray Csv(const QAbstractItemModel& model) {
  QString tekst;
  // Writes one line from a function that gives the text of column k; the header and the data rows
  // share it.
  const auto linia = [&tekst, &model](auto komorka) {
    for (int k = 0; k < model.columnCount(); ++k) {
      if (k > 0) tekst += QLatin1Char(',');
      tekst += PoleCsv(komorka(k));
    }
    tekst += QLatin1Char('\n');
  };
  linia([&](int k) { return model.headerData(k, Qt::Horizontal).toString(); });
  for (int w = 0; w < model.rowCount(); ++w)
    linia([&](int k) { return model.data(model.index(w, k), TModelTabeli::RolaCsv).toString(); });
  return tekst.toUtf8();
}
