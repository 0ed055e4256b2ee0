#include "sim/server_rules.h"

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

std::optional<ItemPlace> TileItem(World& world, Position pos, uint16_t item_id, std::string& why) {
  const Tile* found = world.FindTile(pos);
  if (found == nullptr) {
    why = "nothing at " + PositionText(pos);
    return std::nullopt;
  }
  Tile& tile = world.TileAt(pos);
  for (auto* list : {&tile.fixed, &tile.items}) {
    for (size_t i = 0; i < list->size(); ++i) {
      if ((*list)[i].id == item_id) {
        return ItemPlace{list, i, 0, pos, list == &tile.fixed};
      }
    }
  }
  why = "no " + IntToStr(item_id) + " at " + PositionText(pos);
  return std::nullopt;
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

std::string Describe(const Item& item) {
  return IsStackable(item.id) ? IntToStr(item.count) + "x" + IntToStr(item.id) : IntToStr(item.id);
}

std::string PositionText(Position pos) {
  return "(" + IntToStr(pos.x) + "," + IntToStr(pos.y) + "," + IntToStr(pos.z) + ")";
}

}  // namespace zarvik::sim
