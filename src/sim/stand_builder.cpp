#include "sim/stand_builder.h"

#include <algorithm>

#include "sim/items.h"

namespace zarvik::sim {
namespace {

void AddStacks(std::vector<Item>& items, int32_t item_id, int32_t amount) {
  while (amount > 0) {
    const int32_t n = std::min(amount, kMaxStack);
    items.push_back(Item{item_id, n, 0});
    amount -= n;
  }
}

// Fills the main container: crystal stacks, the brown backpack at its slot, loose platinum.
void FillMain(World& world, ContainerId main, const StandOptions& o) {
  std::vector<Item> items;
  AddStacks(items, item::kCrystalCoin, o.crystal);
  Item backpack = world.NewContainerItem(item::kBrownBackpack);
  world.container(backpack.contents).parent = main;
  AddStacks(world.container(backpack.contents).items, item::kPlatinumCoin, o.platinum);
  const size_t at =
      std::min<size_t>(static_cast<size_t>(std::max(o.backpack_slot, 1)), items.size());
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), backpack);
  AddStacks(items, item::kPlatinumCoin, o.loose_platinum);
  Container& c = world.container(main);
  c.items = std::move(items);
  c.capacity = std::max<int32_t>(o.main_capacity, static_cast<int32_t>(c.items.size()));
}

void PlaceDepotTiles(World& world, const StandOptions& o) {
  const int32_t locker = world.site.LockerId();
  world.TileAt(world.site.Depot()).fixed = {Item{locker, 1, 0}};
  world.TileAt(world.site.NextDepot()).fixed = {Item{locker, 1, 0}};
  std::vector<Item>& laid = world.TileAt(world.site.Depot()).items;
  if (o.die_face >= 1 && o.die_face <= 6) laid.push_back(Item{5791 + o.die_face, 1, 0});
  if (o.tool_id > 0) {
    if (o.die_before_tool) {
      laid.push_back(Item{o.tool_id, 1, 0});
    } else {
      laid.insert(laid.begin(), Item{o.tool_id, 1, 0});
    }
  }
  world.TileAt(world.site.Counter());
}

}  // namespace

int32_t FieldNumber(Position pos) {
  const int32_t mx = ((pos.x % 3) + 3) % 3;
  const int32_t my = ((pos.y % 3) + 3) % 3;
  return 0xF - (mx * 3 + my);
}

void BuildStand(World& world, const StandOptions& o) {
  world = World();
  world.site.self = o.self;
  world.site.north = o.north;
  world.login_position = o.self;
  Creature& me = world.self();
  me.name = o.name;
  me.level = o.level;
  me.pos = o.self;
  me.outfit.look_type = o.look_type;
  world.outfits = {{o.look_type, 0}};
  world.capacity = static_cast<int64_t>(o.capacity_oz) * 100;

  // The depot: a depot chest and an inbox in the locker, as the server hands it out.
  Item chest = world.NewContainerItem(item::kDepotChest);
  world.container(chest.contents).parent = world.depot_locker();
  Item inbox = world.NewContainerItem(item::kInbox);
  world.container(inbox.contents).parent = world.depot_locker();
  world.container(world.depot_locker()).items = {chest, inbox};

  ContainerId main = chest.contents;
  // A depot chest in window 0 was opened from the depot's locker.
  if (o.main == MainContainer::kDepotChest) world.locker_square = world.site.Depot();
  if (o.main == MainContainer::kBag) {
    Item bag = world.NewContainerItem(item::kBag, o.main_capacity);
    world.equipment()[kSlotBackpack] = bag;
    main = bag.contents;
    AddStacks(world.container(chest.contents).items, item::kCrystalCoin, o.depot_crystal);
  }
  FillMain(world, main, o);
  if (o.wear_party_hat) world.equipment()[kSlotHead] = Item{item::kPartyHat, 1, 0};
  PlaceDepotTiles(world, o);

  if (!o.open_windows) return;
  world.OpenWindow(0, main);
  const Position depot = world.site.Depot();
  const Position counter = world.site.Counter();
  const Position first = o.depot_field_first ? depot : counter;
  const Position second = o.depot_field_first ? counter : depot;
  world.OpenField(FieldNumber(first), first);
  world.OpenField(FieldNumber(second), second);
}

}  // namespace zarvik::sim
