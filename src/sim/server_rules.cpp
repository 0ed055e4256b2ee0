#include "sim/server_rules.h"

#include <algorithm>
#include <cstdlib>

#include "common/convert.h"
#include "sim/items.h"

namespace zarvik::sim {

std::optional<ItemPlace> SlotItem(World& world, const WirePosition& pos, uint16_t item_id,
                                  std::string& why) {
  const int32_t number = pos.ContainerNumber();
  const Window* window = world.FindWindow(number);
  if (window == nullptr) {
    why = "no container " + IntToStr(number) + " open";
    return std::nullopt;
  }
  ItemPlace place;
  size_t slot = pos.z;
  if (window->field) {
    if (!InReach(world, *window->field)) {
      why = "browse field out of reach";
      return std::nullopt;
    }
    Tile& tile = world.TileAt(*window->field);
    place.tile = *window->field;
    if (slot < tile.fixed.size()) {
      place.list = &tile.fixed;
      place.fixed = true;
    } else {
      place.list = &tile.items;
      slot -= tile.fixed.size();
    }
  } else {
    place.list = &world.container(window->container).items;
    place.container = window->container;
  }
  if (slot >= place.list->size()) {
    why = "slot " + IntToStr(pos.z) + " of container " + IntToStr(number) + " is empty";
    return std::nullopt;
  }
  place.index = slot;
  if (place.item().id != item_id) {
    why = "slot " + IntToStr(pos.z) + " holds " + IntToStr(place.item().id) + ", not " +
          IntToStr(item_id);
    return std::nullopt;
  }
  return place;
}

bool InReach(const World& world, Position pos) {
  const Position me = world.self().pos;
  return pos.z == me.z && std::abs(pos.x - me.x) <= 1 && std::abs(pos.y - me.y) <= 1;
}

bool InThrowRange(const World& world, Position pos) {
  const Position me = world.self().pos;
  return pos.z == me.z && std::abs(pos.x - me.x) <= 7 && std::abs(pos.y - me.y) <= 5;
}

bool HasRoom(const World& world, ContainerId id) {
  const Container& c = world.container(id);
  return static_cast<int32_t>(c.items.size()) < c.capacity;
}

std::optional<size_t> AutoStackSlot(const World& world, ContainerId container, int32_t item_id) {
  if (!IsStackable(item_id)) return std::nullopt;
  const std::vector<Item>& items = world.container(container).items;
  const auto joins = [&](size_t i) {
    return i < items.size() && items[i].id == item_id && items[i].count < kMaxStack;
  };
  for (size_t i = 0; i < items.size(); ++i) {
    if (joins(i)) return i;
  }
  return std::nullopt;
}

int64_t ItemWeight(const World& world, const Item& item) {
  int64_t weight = UnitWeight(item.id) * (IsStackable(item.id) ? item.count : 1);
  if (item.contents != 0 && world.HasContainer(item.contents)) {
    for (const Item& inner : world.container(item.contents).items) weight += ItemWeight(world, inner);
  }
  return weight;
}

bool IsCarried(const World& world, ContainerId container) {
  for (const auto& slot : world.equipment()) {
    if (slot && slot->contents != 0 && world.IsWithin(container, slot->contents)) return true;
  }
  return false;
}

bool CanCarry(const World& world, int64_t weight) {
  int64_t carried = 0;
  for (const auto& slot : world.equipment()) {
    if (slot) carried += ItemWeight(world, *slot);
  }
  return carried + weight <= world.capacity;
}

std::optional<Position> ContainerSquare(const World& world, ContainerId container) {
  for (const auto& slot : world.equipment()) {
    if (slot && slot->contents == container) return world.self().pos;
  }
  if (container == world.depot_locker()) return world.locker_square;
  for (const auto& [pos, tile] : world.tiles()) {
    for (const Item& it : tile.items) {
      if (it.contents == container) return pos;
    }
  }
  return std::nullopt;
}

void CloseWindowsOutOfReach(World& world) {
  std::erase_if(world.windows(), [&world](const Window& w) {
    if (w.field) return !InReach(world, *w.field);
    ContainerId top = w.container;
    while (world.HasContainer(top) && world.container(top).parent != 0) {
      top = world.container(top).parent;
    }
    const std::optional<Position> square = ContainerSquare(world, top);
    return square && !InReach(world, *square);
  });
}

std::optional<ItemPlace> UseItemAt(World& world, Position pos, uint16_t item_id, std::string& why) {
  const Tile* found = world.FindTile(pos);
  if (found == nullptr || (found->items.empty() && found->fixed.empty())) {
    why = "You cannot use this object.";  // the ground, which has nothing to use here
    return std::nullopt;
  }
  Tile& tile = world.TileAt(pos);
  ItemPlace place = !tile.items.empty()
                        ? ItemPlace{&tile.items, tile.items.size() - 1, 0, pos, false}
                        : ItemPlace{&tile.fixed, tile.fixed.size() - 1, 0, pos, true};
  if (place.item().id != item_id) {
    why = "You cannot use this object.";
    return std::nullopt;
  }
  return place;
}

std::string RollLine(const std::string& user, int32_t face) {
  return user + " rolled a " + IntToStr(face) + ".";
}

bool HearsRollLine(Position listener, Position die) {
  return listener.z == die.z && std::abs(listener.x - die.x) <= kRollLineRange &&
         std::abs(listener.y - die.y) <= kRollLineRange;
}

int32_t RollDie(Item& die, Rng& rng, std::deque<int32_t>* rigged) {
  int32_t face = 0;
  if (rigged != nullptr && !rigged->empty()) {
    face = std::clamp(rigged->front(), 1, 6);
    rigged->pop_front();
  } else {
    face = rng.Next(6) + 1;
  }
  die.id = item::kDieFirst - 1 + face;
  return face;
}

bool CanWear(const World& world, int32_t look_type, int32_t addons) {
  auto it = world.outfits.find(look_type);
  if (it == world.outfits.end()) return false;
  return addons == 0 || (it->second & addons) == addons;
}

bool SpeechAllowed(Pace& pace, int64_t now_ms, bool yell, int32_t level, std::string& why) {
  if (now_ms < pace.muted_until_ms) {
    why = "You are still muted for " + IntToStr((pace.muted_until_ms - now_ms) / 1000) +
          " seconds.";
    return false;
  }
  const int64_t forgiven = now_ms / rules::kMessageBufferDecayMs -
                           pace.buffer_checked_ms / rules::kMessageBufferDecayMs;
  pace.message_buffer =
      static_cast<int32_t>(std::max<int64_t>(0, pace.message_buffer - std::max<int64_t>(0, forgiven)));
  pace.buffer_checked_ms = now_ms;
  if (pace.message_buffer <= rules::kMaxMessageBuffer + 1 &&
      ++pace.message_buffer > rules::kMaxMessageBuffer) {
    pace.muted_until_ms = now_ms + rules::MuteMs(++pace.mutes);
  }
  if (!yell) return true;
  if (level <= 1) {
    why = "You may not yell as long as you are on level 1.";
    return false;
  }
  if (now_ms < pace.yell_exhausted_until_ms) {
    why = "You are exhausted.";
    return false;
  }
  pace.yell_exhausted_until_ms = now_ms + rules::kYellExhaustMs;
  return true;
}

std::string Describe(const Item& item) {
  return IsStackable(item.id) ? IntToStr(item.count) + "x" + IntToStr(item.id) : IntToStr(item.id);
}

std::string PositionText(Position pos) {
  return "(" + IntToStr(pos.x) + "," + IntToStr(pos.y) + "," + IntToStr(pos.z) + ")";
}

}  // namespace zarvik::sim
