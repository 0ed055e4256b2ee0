#pragma once
// Coins a player leaves lying on the counter: their stake, coins laid during a round, a payout or
// a stake handed back. They stay the player's for as long as no one else stands on the betting
// spot; the next player to step on finds them gone into the stand's keeping, booked for whoever
// left them (a ledger row and a debug-log line), never staked or picked up as theirs. When the
// owner steps onto the spot again, the stand drops what it kept for them back onto the counter.
#include <cstdint>
#include <string>

#include "game/stand.h"

namespace zarvik::game {

// The worth of every crystal and platinum coin lying in the counter's browse field.
int64_t CounterWorth(Stand& stand);

// Once a tick, before anything is said or used: with another player on the spot than the one
// whose coins lie on the counter, what is left of those coins is taken into keeping for their
// owner, and what the stand keeps for the newcomer goes back onto the counter; then everything
// on the counter is the current player's.
void KeepUnclaimedCoins(Stand& stand);

// At every wait, between the ticks' looks: while the owner stands on the spot everything on the
// counter is theirs; otherwise their share can only have shrunk (picked up, or taken by a round).
// Nothing changes while the counter's field is not open.
void WatchCounter(Stand& stand);

// After a round of `player`: what of the counter is theirs, from what lay there when the round
// began (`before`), what the round took and what it dropped back.
void ClaimAfterRound(Stand& stand, const std::string& player, int64_t before, int64_t taken,
                     int64_t paid);

}  // namespace zarvik::game
