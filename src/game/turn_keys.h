#pragma once
// Turning the character: Control + an arrow key sent to the client's window, 50 ms apart.
#include <cstdint>

#include "game/stand.h"

namespace zarvik::game {

void SendTurnKeys(Stand& stand, uint32_t virtual_key);

}  // namespace zarvik::game
