#pragma once
// Whether the server has dealt with every drop sent so far. A drop held by lag lands late or is
// dropped as stale, and a drop the stand cannot see leave may be either: paying it again before
// its fate is known could pay twice, since a second drop sent while the first is held lands
// after it. The server deals with messages in the order they were sent, and an action it
// carries out cancels one it still holds back; so once an action sent after the drops is seen
// to take effect, every drop before it has landed or never will. That action is the opening of
// the platinum backpack: it moves no coin and container 0 shows whether it took place.
#include <cstdint>
#include <optional>

#include "game/stand.h"

namespace zarvik::game {

struct SettledReading {
  int64_t main_money = 0;         // container 0's coins, the main container shown again
  int64_t backpack_platinum = 0;  // the platinum coins inside the backpack
};

// Waits until container 0 shows the main container, as long as a container up held by lag may
// take; whether it does.
bool AwaitMainContainerShown(Stand& stand);

// Opens the backpack (a few tries while lag keeps the use from taking effect), reads its
// platinum coins, goes back up and reads the main container. nullopt when no opening was seen
// (no brown backpack, a lag longer than the tries) or the main container did not show again:
// the drops' fate is then unknown.
std::optional<SettledReading> AwaitDropsDealtWith(Stand& stand);

}  // namespace zarvik::game
