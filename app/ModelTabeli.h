#pragma once

#include <QAbstractTableModel>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <string>
#include <variant>
#include <vector>

#include "MiaryKlasyfikacji.h"

// A text that a spreadsheet must keep as it is: an attribute mask such as "0010110" would otherwise be
// read as the number 10110.
struct TTekstDoslowny {
  QString tekst;
};

// A table of results for a view: whole numbers, accuracies, their 95 % intervals and texts. Accuracies
// are shown as the log shows them (four decimals, the user's separator), an interval as its two ends;
// a view sorts by the values themselves (an interval by its lower end); a CSV file gets every number
// with '.' (accuracies in their shortest exact form) and an interval as two fields, "od" and "do".
class TModelTabeli : public QAbstractTableModel {
 public:
  using Komorka = std::variant<qint64, double, QString, TPrzedzial, TTekstDoslowny>;
  static constexpr int RolaWartosci = Qt::UserRole;
  // The cell's fields in a CSV file, a QStringList; of a column header, the column's headers there
  // (a header may break over lines in a view, never in a file).
  static constexpr int RolaCsv = Qt::UserRole + 1;

  using Wiersz = std::vector<Komorka>;

  // A row shorter than the headers is filled with empty texts.
  TModelTabeli(QStringList naglowki, std::vector<Wiersz> wiersze, std::string separator, QObject* rodzic = nullptr);

  int rowCount(const QModelIndex& rodzic = {}) const override;
  int columnCount(const QModelIndex& rodzic = {}) const override;
  QVariant data(const QModelIndex& indeks, int rola = Qt::DisplayRole) const override;
  QVariant headerData(int sekcja, Qt::Orientation kierunek, int rola = Qt::DisplayRole) const override;

 private:
  QStringList naglowki_;
  std::string separator_;
  std::vector<Wiersz> wiersze_;
  std::vector<bool> przedzialy_;  // per column: it holds intervals, two fields in a CSV file
};

// A model's rows in its present order (as sorted in its view) under a line of its column headers:
// UTF-8, commas between fields, a field in quotes where it holds a comma, a quote or a line break,
// each line ended by '\n'. Cells give their fields in TModelTabeli::RolaCsv (a plain text where a
// model gives none); a literal text is written as the formula ="...", which both common spreadsheets
// open as that very text.
QByteArray Csv(const QAbstractItemModel& model);
