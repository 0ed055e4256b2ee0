#pragma once
// What the stand keeps of its own arrangement while the game runs: the square it stands on and
// whether the tool was seen on the depot. Players next to it may push it or take the tool.
#include <cstdint>
#include <optional>

namespace zarvik::game {

struct SquareAt {
  int32_t x = 0, y = 0, z = 0;
  bool operator==(const SquareAt&) const = default;
};

struct GuardState {
  // Where the character stood when the game first looked after "Enabled" was ticked, for the
  // client window it looked at; every square the stand works out comes from there.
  std::optional<SquareAt> home;
  uint32_t home_window = 0;
  bool moved_reported = false;  // the operator has been told the stand is off its square
  bool tool_seen = false;       // the tool lay in the depot field since the game was switched on
};

}  // namespace zarvik::game
