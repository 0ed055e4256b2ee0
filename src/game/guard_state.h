#pragma once
// What the stand keeps of its own arrangement while the game runs, beside its square (the main
// window's state holds that): whether the operator was told it is off it, and whether the tool
// was seen on the depot. Players next to it may push it or take the tool.
#include <cstdint>

namespace zarvik::game {

struct GuardState {
  bool moved_reported = false;  // the operator has been told the stand is off its square
  bool tool_seen = false;       // the tool lay in the depot field since the game was switched on
};

}  // namespace zarvik::game
