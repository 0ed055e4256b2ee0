#pragma once
// The columns in which the History page shows a round, and each cell's text. Money is shown in
// platinum coins, the unit the ledger and the "Money as PC last state:" box count in.
#include <string>
#include <string_view>
#include <vector>

#include "game/round_record.h"

namespace zarvik::view {

// The Session column's mark of a round from an earlier session.
inline constexpr std::string_view kEarlierSession = "earlier";

enum class RoundColumn {
  Session,  // "earlier" for a round of an earlier session, read back from the journal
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

// The whole session's table, and the short one of the last rounds at a glance; both mark the
// rounds of earlier sessions.
const std::vector<RoundColumn>& SessionColumns();
const std::vector<RoundColumn>& RecentColumns();

std::string ColumnTitle(RoundColumn column);
// A sample of the column's widest usual text, to size the column without measuring every row.
std::string ColumnSample(RoundColumn column);
bool IsNumeric(RoundColumn column);
// `earlier`: the round is one of an earlier session's (Ledger::IsEarlier).
std::string CellText(const game::RoundRecord& round, RoundColumn column, bool earlier);
// A round the stand could not pay in full is marked wherever it is shown.
inline bool PaidShort(const game::RoundRecord& round) { return round.shortfall > 0; }

}  // namespace zarvik::view
