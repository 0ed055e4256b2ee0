#include "sim/move_squares.h"

namespace zarvik::sim {

Position SquareOf(const World& world, const WirePosition& position) {
  if (position.x != 0xFFFF) return {position.x, position.y, position.z};
  for (const Window& window : world.windows()) {
    if (window.number == position.ContainerNumber() && window.field) return *window.field;
  }
  return world.self().pos;
}

}  // namespace zarvik::sim
