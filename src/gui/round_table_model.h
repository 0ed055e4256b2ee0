#pragma once
// The rounds the ledger keeps, as a table for a view. The ledger drops its oldest rounds once it
// holds its limit; Sync() tells the view which rows left at the top and which arrived at the
// bottom, rather than resetting it, so that a view keeps its selection and scroll position over
// a long session.
#include <QAbstractTableModel>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/ledger.h"
#include "view/round_columns.h"

namespace zarvik::gui {

using view::RoundColumn;

class RoundTableModel : public QAbstractTableModel {
 public:
  explicit RoundTableModel(const app::Ledger& ledger,
                           std::vector<RoundColumn> columns = view::SessionColumns(),
                           QObject* parent = nullptr);

  // Brings the rows up to the ledger's kept rounds. Call it after every round.
  void Sync();
  // Starts afresh from the ledger's kept rounds: call it when rounds came in before the rows
  // shown (the earlier sessions' rounds, restored).
  void Reset();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

  RoundColumn Column(int section) const { return columns_[static_cast<size_t>(section)]; }

 private:
  // The row's index among the ledger's kept rounds.
  std::optional<size_t> Kept(int row) const;
  const game::RoundRecord* Round(int row) const;

  const app::Ledger& ledger_;
  std::vector<RoundColumn> columns_;
  int rows_ = 0;             // rows the view has been told of
  int64_t rounds_seen_ = 0;  // the ledger's total count of rounds at the last Sync()
};

}  // namespace zarvik::gui
