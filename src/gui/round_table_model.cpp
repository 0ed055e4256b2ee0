#include "gui/round_table_model.h"

#include <QBrush>
#include <QColor>
#include <algorithm>
#include <limits>

#include "gui/qt_text.h"

namespace zarvik::gui {

RoundTableModel::RoundTableModel(const app::Ledger& ledger, std::vector<RoundColumn> columns,
                                 QObject* parent)
    : QAbstractTableModel(parent), ledger_(ledger), columns_(std::move(columns)) {
  Sync();
}

void RoundTableModel::Sync() {
  const int64_t kept = static_cast<int64_t>(
      std::min<size_t>(ledger_.Rounds().size(), std::numeric_limits<int>::max()));
  const int64_t total = ledger_.TotalRounds();
  // Rounds are numbered by the order they were played: the view shows [seen - rows, seen), the
  // ledger now keeps [total - kept, total). What lies before the ledger's first round is gone.
  const int64_t first_shown = rounds_seen_ - rows_;
  const int64_t first_kept = total - kept;
  const int removed = static_cast<int>(std::clamp<int64_t>(first_kept - first_shown, 0, rows_));
  if (removed > 0) {
    beginRemoveRows(QModelIndex(), 0, removed - 1);
    rows_ -= removed;
    endRemoveRows();
  }
  if (kept > rows_) {
    beginInsertRows(QModelIndex(), rows_, static_cast<int>(kept) - 1);
    rows_ = static_cast<int>(kept);
    endInsertRows();
  } else if (kept < rows_) {
    // Fewer rounds than shown although none were dropped: the ledger started afresh.
    beginResetModel();
    rows_ = static_cast<int>(kept);
    endResetModel();
  }
  rounds_seen_ = total;
}

void RoundTableModel::Reset() {
  beginResetModel();
  rows_ = static_cast<int>(std::min<size_t>(ledger_.Rounds().size(), std::numeric_limits<int>::max()));
  rounds_seen_ = ledger_.TotalRounds();
  endResetModel();
}

std::optional<size_t> RoundTableModel::Kept(int row) const {
  const size_t kept = ledger_.Rounds().size();
  if (row < 0 || row >= rows_ || static_cast<size_t>(rows_) > kept) return std::nullopt;
  // The rows are the newest rounds the ledger keeps.
  return kept - static_cast<size_t>(rows_) + static_cast<size_t>(row);
}

const game::RoundRecord* RoundTableModel::Round(int row) const {
  const std::optional<size_t> kept = Kept(row);
  return kept ? &ledger_.Rounds()[*kept] : nullptr;
}

int RoundTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int RoundTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant RoundTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.column() < 0 || index.column() >= columnCount()) return {};
  const game::RoundRecord* round = Round(index.row());
  if (!round) return {};
  const RoundColumn column = Column(index.column());
  switch (role) {
    case Qt::DisplayRole:
      return ToQ(view::CellText(*round, column, ledger_.IsEarlier(*Kept(index.row()))));
    case Qt::TextAlignmentRole:
      return view::IsNumeric(column) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                                     : QVariant();
    case Qt::ForegroundRole:
      return view::PaidShort(*round) ? QVariant(QBrush(QColor(Qt::red))) : QVariant();
    default:
      return {};
  }
}

QVariant RoundTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // Rows are numbered by round, so a number stays with its round when older ones are dropped.
  if (orientation == Qt::Vertical) {
    return QString::number(static_cast<qlonglong>(rounds_seen_ - rows_ + section + 1));
  }
  if (section < 0 || section >= columnCount()) return {};
  return ToQ(view::ColumnTitle(Column(section)));
}

}  // namespace zarvik::gui
