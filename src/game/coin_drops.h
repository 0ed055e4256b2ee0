#pragma once
// Dropping an amount of one coin onto a square, from one stack when one holds it all and from
// several stacks of container 0 otherwise.
#include <cstdint>

#include "game/stand.h"

namespace zarvik::game {

struct Square {
  int32_t x = 0, y = 0, z = 0;
};

// Drops `count` coins of `item_id`; what was actually dropped (less when the stand has less).
int32_t DropCoins(Stand& stand, int32_t item_id, int32_t count, const Square& to);

// What a payout's drops took from the stand.
struct Dropped {
  int64_t left = 0;       // the money known to have left the main container and the backpack
  int64_t unsettled = 0;  // sent, not seen to leave, and its fate unknown: it may land later
};

// Drops `amount` onto the square from whatever coins the stand holds: crystal coins from the
// main container, platinum coins from the platinum backpack and then loose ones, 100 platinum
// coins for each crystal coin it lacks (the other way round never fits: platinum coins are owed
// by the hundred only once the crystal coins have run out). The money that left is read back
// after the drops. When less left than was sent, the stand waits until the server has dealt
// with the drops (drop_fate.h): what left meanwhile landed late; what the server did not carry
// out (refused, dropped as stale) or could not send (the backpack opening held too) is dropped
// again, twice at most.
Dropped DropAmount(Stand& stand, int64_t amount, const Square& to);

}  // namespace zarvik::game
