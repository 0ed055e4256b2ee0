#pragma once
// The settings a round, the keeping of unclaimed coins and every hand-back work with, converted
// together before any coin moves: a bad value stops the procedure there, with the conversion
// message and the stake still lying on the counter.
#include <cstdint>
#include <string>

#include "game/stand.h"

namespace zarvik::game {

struct RoundSettings {
  int32_t first_wait_ms = 0;       // before the loot, and after it
  int32_t second_wait_ms = 0;      // after the roll, and after the result
  int32_t loot_delay_ms = 0;       // after each stack looted
  int32_t loot_slot = 0;           // the main container's slot the loot aims at
  int32_t drop_delay_ms = 0;       // after each drop
  int32_t switch_backpack_ms = 0;  // after opening or leaving the platinum backpack
  int32_t win_item = 0;            // used after a win, when the main container holds one
  int32_t lost_item = 0;           // used after a loss, likewise
  bool payout_row_south = true;    // the payout square lies a row south of the stand
  bool platinum_to_backpack = false;
  int32_t platinum_to_backpack_delay_ms = 0;
  bool restack_after_payout = false;
  int32_t restack_delay_ms = 0;
};

RoundSettings ReadRoundSettings(Stand& stand);

}  // namespace zarvik::game
