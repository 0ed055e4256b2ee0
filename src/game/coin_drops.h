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

}  // namespace zarvik::game
