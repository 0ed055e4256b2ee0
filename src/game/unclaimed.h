#pragma once
// What the stand holds for players, as policies over the custody books. Coins a player leaves on
// the counter (their stake, coins laid during a round, a payout or a hand-back) stay theirs while
// no one else stands on the betting spot; once another player does, the stand takes them into
// the bag before anything else, booked for their owner (a ledger row and a debug-log line), never
// staked or picked up as the newcomer's. Whatever share of the bag is a player's (coins kept for
// them, a stake that arrived after its round, a payout the server did not carry out) goes back
// onto the counter when they step onto the spot, or when it grew while they stood there.
#include <string>

#include "game/stand.h"

namespace zarvik::game {

// Once a tick, before anything is said or used.
void KeepAndHandBack(Stand& stand);
// Takes the coins on the counter that are not `player`'s into keeping for their owners, as the
// tick does; a round calls it again when some came back onto the counter since.
void KeepOthersCoins(Stand& stand, const std::string& player);

}  // namespace zarvik::game
