// The server's handling of a use (0x82): an item in a container slot, in an equipment slot or on
// the map. Dice roll (their user announcing the roll), the lyre sounds, containers open in the window the message names (or close when open
// already), lockers open the depot, the party hat is recorded.
#include <algorithm>
#include <optional>

#include "common/convert.h"
#include "sim/item_moves.h"
#include "sim/items.h"
#include "sim/server_rules.h"

namespace zarvik::sim {
namespace {

constexpr int32_t kMaxWindow = 15;

Outcome Refuse(std::string why) { return {Outcome::Kind::kRefused, std::move(why)}; }

Outcome OpenOrClose(World& world, ContainerId contents, int32_t window) {
  const int shown = world.WindowShowing(contents);
  if (shown >= 0) {
    const int32_t number = world.windows()[static_cast<size_t>(shown)].number;
    world.CloseWindow(number);
    return {Outcome::Kind::kApplied, "closed container " + IntToStr(number)};
  }
  world.OpenWindow(window, contents);
  return {Outcome::Kind::kApplied,
          "opened " + world.container(contents).title + " as container " + IntToStr(window)};
}

// The server's action delay: a use or move sooner than it is held back; a use that goes ahead
// holds the next one back.
bool HeldBack(const InterpreterContext& ctx) { return ctx.now_ms < ctx.pace.next_action_ms; }
Outcome Postponed() { return {Outcome::Kind::kPostponed, "held back by the action delay"}; }

Outcome UseItem(InterpreterContext& ctx, ItemPlace place, int32_t window) {
  World& world = ctx.world;
  if (HeldBack(ctx)) return Postponed();
  ctx.pace.next_action_ms = ctx.now_ms + rules::kActionDelayMs;
  if (ctx.refuse_use && ctx.refuse_use()) return Refuse("the server refused the use");
  Item& item = place.item();
  if (IsDie(item.id)) {
    const int32_t face = RollDie(item, ctx.die, ctx.rigged_faces);
    ++world.die_rolls;
    ctx.record.die_faces.push_back(face);
    const Position die_square = place.tile ? *place.tile : world.self().pos;
    if (ctx.hear && HearsRollLine(world.self().pos, die_square)) {
      ctx.hear(world.self(), RollLine(world.self().name, face));
    }
    return {Outcome::Kind::kApplied, "rolled " + IntToStr(face)};
  }
  if (item.id == item::kTool) {
    // A lyre: the server's music script plays a sound effect on its square and nothing changes.
    ++ctx.record.tool_uses;
    return {Outcome::Kind::kApplied, "the lyre sounds"};
  }
  if (IsLocker(item.id)) {
    world.locker_square = place.tile;
    return OpenOrClose(world, world.depot_locker(), window);
  }
  if (item.contents != 0) return OpenOrClose(world, item.contents, window);
  // An item without a use of its own: the server answers so and nothing changes.
  ctx.record.used_items.push_back(item.id);
  return Refuse("You cannot use this object.");
}

Outcome UseEquipment(InterpreterContext& ctx, const WirePosition& from, uint16_t item_id) {
  World& world = ctx.world;
  const int slot = from.y;
  if (slot <= 0 || slot >= kEquipmentSlots || !world.equipment()[static_cast<size_t>(slot)] ||
      world.equipment()[static_cast<size_t>(slot)]->id != item_id) {
    return Refuse("no " + IntToStr(item_id) + " in equipment slot " + IntToStr(slot));
  }
  if (HeldBack(ctx)) return Postponed();
  ctx.pace.next_action_ms = ctx.now_ms + rules::kActionDelayMs;
  if (ctx.refuse_use && ctx.refuse_use()) return Refuse("the server refused the use");
  if (item_id == item::kPartyHat) {
    ++ctx.record.party_hat_uses;
    return {Outcome::Kind::kApplied, "party hat used"};
  }
  ctx.record.used_items.push_back(item_id);
  return Refuse("You cannot use this object.");
}

}  // namespace

Outcome ApplyUse(InterpreterContext& ctx, ByteReader& r) {
  const WirePosition from = ReadPosition(r);
  const uint16_t item_id = r.U16();
  r.U8();  // stack position: the server uses the square's top item whatever it says
  const uint8_t window = r.U8();
  if (!r.ok()) return {Outcome::Kind::kMalformed, "use message too short"};
  if (window > kMaxWindow) return Refuse("no container window " + IntToStr(window));
  std::string why;
  if (from.InEquipment()) return UseEquipment(ctx, from, item_id);
  std::optional<ItemPlace> place;
  if (from.InContainer()) {
    place = SlotItem(ctx.world, from, item_id, why);
  } else {
    const Position pos{from.x, from.y, from.z};
    place = UseItemAt(ctx.world, pos, item_id, why);
    if (place && !InReach(ctx.world, pos)) return Refuse("out of reach " + PositionText(pos));
  }
  if (!place) return Refuse(why);
  return UseItem(ctx, *place, window);
}

}  // namespace zarvik::sim
