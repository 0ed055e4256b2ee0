#pragma once
// Dropping an owner's share of the bag onto a square: crystal coins from the main container,
// platinum coins from the platinum backpack and then loose ones, each drop entered in the books
// before it is sent.
#include <cstdint>
#include <string>

#include "game/custody.h"
#include "game/round_settings.h"
#include "game/stand.h"

namespace zarvik::game {

struct Square {
  int32_t x = 0, y = 0, z = 0;
};

// Drops `count` coins of `item_id` from container 0 (which shows `from`), from one stack when
// one holds them all and from several otherwise; the coins sent (less when the stand has less).
int32_t DropCoins(Stand& stand, const RoundSettings& settings, const std::string& owner,
                  Place from, int32_t item_id, int32_t count, const Square& to);

// What a payout's drops took from the stand.
struct Dropped {
  int64_t paid = 0;       // seen to arrive on the counter
  int64_t unsettled = 0;  // still in flight when the stand stopped waiting: booked as it settles
};

// Drops `amount` of the owner's onto the square: crystal coins from the main container, platinum
// coins from the platinum backpack and then loose ones, 100 platinum coins for each crystal coin
// it lacks (the other way round never fits: platinum coins are owed by the hundred only once
// the crystal coins have run out). When a drop has not shown by the end of the drops, the stand
// waits for a fence (custody_step.h): then every drop has arrived or never will, and what never
// will is dropped again, twice at most. What the stand could not drop stays the owner's share.
Dropped DropAmount(Stand& stand, const RoundSettings& settings, const std::string& owner,
                   int64_t amount, const Square& to);

}  // namespace zarvik::game
