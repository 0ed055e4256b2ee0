#pragma once
// A round of the ledger as a journal record and back, every field the History page shows and
// the CSV writes.
#include <optional>

#include "game/round_record.h"
#include "journal/line_format.h"

namespace zarvik::app {

inline constexpr std::string_view kRoundKind = "round";

journal::Record RoundJournalRecord(const game::RoundRecord& round);
// nullopt for a record that is not a whole round.
std::optional<game::RoundRecord> RoundFromJournal(const journal::Record& record);

}  // namespace zarvik::app
