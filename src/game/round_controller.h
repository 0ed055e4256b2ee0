#pragma once
// The game tick: status, exit time, adverts, arrivals and at most one round.
#include <string>

#include "game/round_record.h"
#include "game/stand.h"

namespace zarvik::game {

// Timer1's handler.
void Timer1Timer(Stand& stand);

// The round of one game for one command; false when it was refused at the limits (the tick
// goes on), true when it ended the tick.
bool PlayRound(Stand& stand, Game game, const std::string& player, const std::string& command,
               int32_t min_bid, int32_t max_bid);

// The end of the tick: reads the current player's command and plays at most one round.
void PlayCommand(Stand& stand, int32_t min_bid, int32_t max_bid);

// Whether the roll wins the game ("3" for Numbers names the face bet on).
bool Wins(Game game, const std::string& command, int32_t roll);

}  // namespace zarvik::game
