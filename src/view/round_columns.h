#pragma once
// The columns in which the History page shows a round, and each cell's text. Money is shown in
// platinum coins, the unit the ledger and the "Money as PC last state:" box count in.
#include <string>
#include <vector>

#include "game/round_record.h"

namespace zarvik::view {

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

std::string ColumnTitle(RoundColumn column);
// A sample of the column's widest usual text, to size the column without measuring every row.
std::string ColumnSample(RoundColumn column);
bool IsNumeric(RoundColumn column);
std::string CellText(const game::RoundRecord& round, RoundColumn column);
// A round the stand could not pay in full is marked wherever it is shown.
inline bool PaidShort(const game::RoundRecord& round) { return round.shortfall > 0; }

}  // namespace zarvik::view
