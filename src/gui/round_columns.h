#pragma once
// The columns in which the History page shows a round, and each cell's text. Money is shown in
// platinum coins, the unit the ledger and the "Money as PC last state:" box count in.
#include <QString>
#include <vector>

#include "game/round_record.h"

namespace zarvik::gui {

enum class RoundColumn {
  Date,
  Time,
  Player,
  Game,
  Command,
  Stake,
  Taken,
  Face,
  Result,
  Paid,
  Short
};

// The whole session's table, and the short one of the last rounds at a glance.
const std::vector<RoundColumn>& SessionColumns();
const std::vector<RoundColumn>& RecentColumns();

QString ColumnTitle(RoundColumn column);
// A sample of the column's widest usual text, to size the column without measuring every row.
QString ColumnSample(RoundColumn column);
bool IsNumeric(RoundColumn column);
QString CellText(const game::RoundRecord& round, RoundColumn column);
// A round the stand could not pay in full is marked wherever it is shown.
inline bool PaidShort(const game::RoundRecord& round) { return round.shortfall > 0; }

}  // namespace zarvik::gui
