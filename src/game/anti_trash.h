#pragma once
// Throwing foreign items off the counter and the depot tile, one stack per field and tick.
#include <cstdint>

#include "game/stand.h"

namespace zarvik::game {

void Timer5Timer(Stand& stand);
// One pass over the browse fields, dropping onto (x, y, z).
void DropTrashFromFields(Stand& stand, int32_t x, int32_t y, int32_t z);

}  // namespace zarvik::game
