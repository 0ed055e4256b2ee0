#pragma once
// The small values the world, the server's messages and the client state share.
#include <compare>
#include <cstdint>

namespace zarvik::sim {

struct Position {
  int32_t x = 0, y = 0, z = 0;
  auto operator<=>(const Position&) const = default;
};

enum class Direction { kNorth, kEast, kSouth, kWest };

struct Outfit {
  int32_t look_type = 128;
  int32_t head = 0, body = 0, legs = 0, feet = 0, addons = 0;
  int32_t mount = 0;  // the mount ridden, 0 for none
  bool operator==(const Outfit&) const = default;
};

}  // namespace zarvik::sim
