#pragma once

#include <QAbstractTableModel>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <string>
#include <variant>
#include <vector>

// A table of results for a view: whole numbers, accuracies and texts. Accuracies are shown as the log
// shows them (four decimals, the user's separator); a view sorts by the values themselves; a CSV file
// gets every number with '.' (accuracies in their shortest exact form).
class TModelTabeli : public QAbstractTableModel {
 public:
  using Komorka = std::variant<qint64, double, QString>;
  static constexpr int RolaWartosci = Qt::UserRole;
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
};

// A model's rows in its present order (as sorted in its view) under a line of its column headers:
// UTF-8, commas between fields, a field in quotes where it holds a comma, a quote or a line break,
// each line ended by '\n'. Cells give their text in TModelTabeli::RolaCsv.
QByteArray Csv(const QAbstractItemModel& model);
