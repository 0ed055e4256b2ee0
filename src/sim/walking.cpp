#include "sim/walking.h"

#include "sim/server_rules.h"

namespace zarvik::sim {

Outcome ApplyStep(InterpreterContext& ctx, Direction direction) {
  static constexpr int kDx[] = {0, 1, 0, -1};
  static constexpr int kDy[] = {-1, 0, 1, 0};
  World& world = ctx.world;
  Creature& me = world.self();
  me.facing = direction;
  const Position to{me.pos.x + kDx[static_cast<int>(direction)],
                    me.pos.y + kDy[static_cast<int>(direction)], me.pos.z};
  const Tile* tile = world.FindTile(to);
  if ((tile != nullptr && tile->blocked) || world.CreatureAt(to, world.SelfId()) != nullptr) {
    return {Outcome::Kind::kRefused, "Sorry, not possible."};
  }
  me.pos = to;
  ++ctx.record.steps;
  CloseWindowsOutOfReach(world);
  return {Outcome::Kind::kApplied, "walks to " + PositionText(to)};
}

Outcome ApplyTurn(InterpreterContext& ctx, Direction direction) {
  ctx.world.self().facing = direction;
  ctx.record.turns.push_back(direction);
  return {Outcome::Kind::kApplied, "turned"};
}

}  // namespace zarvik::sim
