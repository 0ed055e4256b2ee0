#pragma once
// Stakes that arrive after their round: the loot was sent, the round could not wait for it (a
// lag longer than its waits) and ended without it. When the coins turn up in the main container
// they are handed back onto the counter, with a debug-log line and a ledger row; what cannot be
// handed back sounds the alarm and is booked as kept. A player who has left the spot by then
// finds them kept for them, as coins left on the counter are.
#include <cstdint>
#include <string>

#include "game/stand.h"

namespace zarvik::game {

// The round of `player` sent `missing` more than arrived; `main_money` is what the main
// container holds at the round's end.
void WatchLateStake(Stand& stand, const std::string& player, int64_t missing, int64_t main_money);
// After a loot that sent `sent` and saw `arrived` come into the main container: what is still
// missing is watched for, what came beyond it is an earlier late stake, settled at once.
void SettleLootArrival(Stand& stand, const std::string& player, int64_t sent, int64_t arrived);
// Brings the watch up to date with the main container's money: money beyond it, up to what is
// outstanding, is the late stake, handed back at once.
void CheckLateStake(Stand& stand, int64_t main_money);

}  // namespace zarvik::game
