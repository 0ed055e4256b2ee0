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

// Drops `amount` onto the square from whatever coins the stand holds: crystal coins from the
// main container, platinum coins from the platinum backpack and then loose ones, 100 platinum
// coins for each crystal coin it lacks (the other way round never fits: platinum coins are owed
// by the hundred only once the crystal coins have run out). The
// money that left the main container and the backpack, read back after the drops: a drop the
// server refused is not in it.
int64_t DropAmount(Stand& stand, int64_t amount, const Square& to);

}  // namespace zarvik::game
