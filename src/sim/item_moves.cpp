// The server's handling of an item move (0x78): out of a container window's slot, onto a map
// square or into a container window's slot.
#include "sim/item_moves.h"

#include <algorithm>

#include "common/convert.h"
#include "sim/items.h"
#include "sim/move_squares.h"
#include "sim/server_rules.h"

namespace zarvik::sim {
namespace {

struct Destination {
  std::vector<Item>* list = nullptr;  // where a new stack goes
  bool on_top = false;                // a tile: new stacks go at the end, not to slot 0
  ContainerId container = 0;          // 0 for a tile: no room limit
  Tile* tile = nullptr;               // set when the items go onto a square
  std::optional<size_t> merge;        // the stack in `list` the items merge into
  std::string where;
};

Outcome Refuse(std::string why) { return {Outcome::Kind::kRefused, std::move(why)}; }

// A move into a carried container from outside the character's belongings must fit its
// capacity, whole.
bool TooHeavy(const World& world, const ItemPlace& from, const Destination& to, int32_t amount) {
  if (to.container == 0 || !IsCarried(world, to.container)) return false;
  if (from.container != 0 && IsCarried(world, from.container)) return false;
  Item moving = from.item();
  if (IsStackable(moving.id)) moving.count = amount;
  return !CanCarry(world, ItemWeight(world, moving));
}

std::optional<Destination> OntoTile(World& world, Position pos, int32_t item_id, std::string& why) {
  if (!InThrowRange(world, pos)) {
    why = "cannot throw there " + PositionText(pos);
    return std::nullopt;
  }
  if (const Tile* t = world.FindTile(pos); t != nullptr && t->blocked) {
    why = "square blocked " + PositionText(pos);
    return std::nullopt;
  }
  Destination d;
  d.tile = &world.TileAt(pos);
  d.list = &d.tile->items;
  d.on_top = true;
  d.where = "onto " + PositionText(pos);
  // A stack thrown onto the same kind of stack lying on top joins it.
  if (IsStackable(item_id) && !d.list->empty() && d.list->back().id == item_id) {
    d.merge = d.list->size() - 1;
  }
  return d;
}

// Where a move into a container window's slot lands, as the server's container works it out: a
// browse field takes nothing; a stackable item from outside the container joins the first stack
// of it that is not full, whatever slot is named; else a container item in the named slot takes
// it (and stacks it the same way inside); else the named slot's stack of the same item inside
// the same container, else a new stack at slot 0.
std::optional<Destination> IntoSlot(World& world, const WirePosition& to, const ItemPlace& from,
                                    std::string& why) {
  const int32_t item_id = from.item().id;
  Window* window = world.FindWindow(to.ContainerNumber());
  if (window == nullptr) {
    why = "no container " + IntToStr(to.ContainerNumber()) + " open";
    return std::nullopt;
  }
  if (window->field) {
    why = "Sorry, not possible.";
    return std::nullopt;
  }
  Destination d;
  d.container = window->container;
  d.list = &world.container(window->container).items;
  d.where = "into container " + IntToStr(window->number);
  std::optional<size_t> slot = to.z;
  // A slot past the container's size means anywhere in it, as the server reads it.
  if (static_cast<int32_t>(*slot) >= world.container(d.container).capacity) slot.reset();
  const bool stackable = IsStackable(item_id);
  const auto from_outside = [&] { return from.list != d.list; };
  if (stackable && from_outside()) {
    d.merge = AutoStackSlot(world, d.container, item_id);
    if (d.merge) return d;
  }
  if (slot && *slot < d.list->size() && (*d.list)[*slot].contents != 0) {
    const ContainerId inner = (*d.list)[*slot].contents;
    d.container = inner;
    d.list = &world.container(inner).items;
    d.where = "into " + world.container(inner).title;
    if (stackable && from_outside()) d.merge = AutoStackSlot(world, inner, item_id);
    return d;
  }
  if (stackable && !from_outside() && slot && *slot < d.list->size() &&
      (*d.list)[*slot].id == item_id) {
    d.merge = slot;
  }
  return d;
}

// Moves `amount` items of the source stack to the destination; returns how many moved.
int32_t Transfer(World& world, ItemPlace& from, Destination& to, int32_t amount) {
  Item moving = from.item();
  int32_t placed = 0;
  if (to.merge) {
    Item& stack = (*to.list)[*to.merge];
    placed = std::min(kMaxStack - stack.count, amount);
    stack.count += placed;
  }
  const int32_t rest = amount - placed;
  const bool room = to.container == 0 || HasRoom(world, to.container);
  if (rest > 0 && room) {
    moving.count = rest;
    placed = amount;
  }
  if (placed == 0) return 0;
  const int64_t worth = CoinWorth(moving.id) * placed;
  if (from.tile) world.TileAt(*from.tile).coins_out += worth;
  if (to.tile != nullptr) to.tile->coins_in += worth;
  // Take from the source first: the new stack may go into the same list.
  if (from.item().count > placed && IsStackable(moving.id)) {
    from.item().count -= placed;
  } else {
    from.list->erase(from.list->begin() + static_cast<std::ptrdiff_t>(from.index));
  }
  if (rest > 0 && room) {
    if (moving.contents != 0) world.container(moving.contents).parent = to.container;
    to.list->insert(to.on_top ? to.list->end() : to.list->begin(), moving);
  }
  return placed;
}

}  // namespace

Outcome ApplyMove(InterpreterContext& ctx, ByteReader& r) {
  const WirePosition from = ReadPosition(r);
  const uint16_t item_id = r.U16();
  r.U8();  // stack position: the slot names the item already
  const WirePosition to = ReadPosition(r);
  const uint8_t count = r.U8();
  if (!r.ok()) return {Outcome::Kind::kMalformed, "move message too short"};
  if (!from.InContainer()) return Refuse("moves only from a container slot are handled");
  World& world = ctx.world;
  std::string why;
  auto source = SlotItem(world, from, item_id, why);
  if (!source) return Refuse(why);
  if (ctx.now_ms < ctx.pace.next_action_ms) {
    return {Outcome::Kind::kPostponed, "held back by the action delay"};
  }
  if (source->fixed) return Refuse("the locker cannot be moved");
  const bool stackable = IsStackable(item_id);
  if (stackable && (count == 0 || count > source->item().count)) {
    return Refuse("count " + IntToStr(count) + " but the stack holds " +
                  IntToStr(source->item().count));
  }
  if (ctx.refuse_move && ctx.refuse_move()) return Refuse("the server refused the move");
  std::optional<Destination> dest;
  if (to.x != 0xFFFF) {
    dest = OntoTile(world, Position{to.x, to.y, to.z}, item_id, why);
  } else if (to.InContainer()) {
    dest = IntoSlot(world, to, *source, why);
  } else {
    why = "moves into equipment are not handled";
  }
  if (!dest) return Refuse(why);
  if (dest->merge && dest->list == source->list && *dest->merge == source->index) {
    return {Outcome::Kind::kApplied, "moved onto itself"};
  }
  const ContainerId inner = source->item().contents;
  if (inner != 0 && dest->container != 0 && world.IsWithin(dest->container, inner)) {
    return Refuse("cannot put a container into itself");
  }
  const Item before = source->item();
  const Position from_square = SquareOf(world, from), to_square = SquareOf(world, to);
  const int32_t amount = stackable ? count : 1;
  if (TooHeavy(world, *source, *dest, amount)) {
    return Refuse("This object is too heavy for you to carry.");
  }
  const int32_t moved = Transfer(world, *source, *dest, amount);
  if (moved == 0) return Refuse("no room " + dest->where);
  Item shown = before;
  shown.count = moved;
  world.journal.Note({from_square, to_square, shown, ctx.now_ms});
  return {Outcome::Kind::kApplied, "moved " + Describe(shown) + " " + dest->where};
}

}  // namespace zarvik::sim
