#include "sim/world.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "sim/items.h"
#include "sim/server_rules.h"

namespace zarvik::sim {
namespace {
std::atomic<uint64_t> worlds_made{0};
}  // namespace

World::World() : instance_(++worlds_made) {
  Creature me;
  me.id = self_id_;
  me.name = "Stand Keeper";
  me.level = 100;
  me.pos = site.self;
  me.visible = true;
  creatures_[self_id_] = me;
  in_view_.insert(self_id_);
  login_position = site.self;
  depot_locker_ = NewContainer(item::kLockerFirst, "Locker", 4);
}

Creature& World::self() {
  Touch();
  return creatures_.at(self_id_);
}
const Creature& World::self() const { return creatures_.at(self_id_); }

std::array<std::optional<Item>, kEquipmentSlots>& World::equipment() {
  Touch();
  return equipment_;
}

uint32_t World::AddCreature(Creature creature) {
  const uint32_t id = AddCreatureOutOfView(std::move(creature));
  ShowCreature(id);
  return id;
}

uint32_t World::AddCreatureOutOfView(Creature creature) {
  Touch();
  if (creature.id == 0) creature.id = next_creature_id_++;
  creature.visible = false;
  const uint32_t id = creature.id;
  in_view_.erase(id);
  creatures_[id] = std::move(creature);
  return id;
}

void World::ShowCreature(uint32_t id) {
  Creature* shown = FindCreature(id);
  if (shown == nullptr) return;
  shown->visible = true;
  in_view_.insert(id);
}

Creature* World::FindCreature(uint32_t id) {
  auto it = creatures_.find(id);
  if (it == creatures_.end()) return nullptr;
  Touch();
  return &it->second;
}

const Creature* World::FindCreature(uint32_t id) const {
  auto it = creatures_.find(id);
  return it == creatures_.end() ? nullptr : &it->second;
}

Creature* World::FindCreatureByName(const std::string& name) {
  for (auto& [id, creature] : creatures_) {
    if (creature.name == name) {
      Touch();
      return &creature;
    }
  }
  return nullptr;
}

void World::HideCreature(uint32_t id) {
  if (Creature* c = FindCreature(id)) c->visible = false;
  in_view_.erase(id);
}

void World::MoveCreature(uint32_t id, Position to) {
  if (Creature* c = FindCreature(id)) c->pos = to;
}

const Creature* World::CreatureAt(Position pos, uint32_t except) const {
  for (uint32_t id : in_view_) {
    const Creature& creature = creatures_.at(id);
    if (id != except && creature.visible && creature.pos == pos) return &creature;
  }
  return nullptr;
}

std::map<uint32_t, Creature>& World::creatures() {
  Touch();
  return creatures_;
}

Tile& World::TileAt(Position pos) {
  Touch();
  return tiles_[pos];
}

const Tile* World::FindTile(Position pos) const {
  auto it = tiles_.find(pos);
  return it == tiles_.end() ? nullptr : &it->second;
}

std::vector<Item> World::FieldItems(Position pos) const {
  std::vector<Item> items;
  if (const Tile* tile = FindTile(pos)) {
    items = tile->fixed;
    items.insert(items.end(), tile->items.begin(), tile->items.end());
  }
  return items;
}

ContainerId World::NewContainer(int32_t item_id, std::string title, int32_t capacity) {
  Touch();
  const ContainerId id = next_container_++;
  Container& c = containers_[id];
  c.item_id = item_id;
  c.title = title.empty() ? ContainerTitle(item_id) : std::move(title);
  c.capacity = capacity > 0 ? capacity : std::max(1, DefaultCapacity(item_id));
  return id;
}

Item World::NewContainerItem(int32_t item_id, int32_t capacity) {
  Item it;
  it.id = item_id;
  it.count = 1;
  it.contents = NewContainer(item_id, "", capacity);
  return it;
}

Container& World::container(ContainerId id) {
  Touch();
  auto it = containers_.find(id);
  if (it == containers_.end()) throw std::out_of_range("no such container");
  return it->second;
}

const Container& World::container(ContainerId id) const {
  auto it = containers_.find(id);
  if (it == containers_.end()) throw std::out_of_range("no such container");
  return it->second;
}

bool World::IsWithin(ContainerId inner, ContainerId outer) const {
  // The parent chain is short and acyclic by construction; the bound guards against a cycle
  // that a bug could make.
  for (int depth = 0; inner != 0 && depth < 1000; ++depth) {
    if (inner == outer) return true;
    auto it = containers_.find(inner);
    if (it == containers_.end()) return false;
    inner = it->second.parent;
  }
  return false;
}

std::vector<Window>& World::windows() {
  Touch();
  return windows_;
}

void World::OpenWindow(int32_t number, ContainerId id) {
  Window w;
  w.container = id;
  PlaceWindow(number, w);
}

void World::OpenField(int32_t number, Position field) {
  Window w;
  w.field = field;
  PlaceWindow(number, w);
}

// A window opened under a number that is already open replaces it, as the client does.
void World::PlaceWindow(int32_t number, Window w) {
  Touch();
  w.number = number;
  w.serial = next_window_serial_++;
  if (Window* old = FindWindow(number)) {
    *old = w;
  } else {
    windows_.push_back(w);
  }
}

void World::CloseWindow(int32_t number) {
  Touch();
  std::erase_if(windows_, [number](const Window& w) { return w.number == number; });
}

void World::CloseAllWindows() {
  Touch();
  windows_.clear();
}

Window* World::FindWindow(int32_t number) {
  for (Window& w : windows_) {
    if (w.number == number) {
      Touch();
      return &w;
    }
  }
  return nullptr;
}

int World::WindowShowing(ContainerId id) const {
  for (size_t i = 0; i < windows_.size(); ++i) {
    if (!windows_[i].field && windows_[i].container == id) return static_cast<int>(i);
  }
  return -1;
}

std::vector<Item> World::WindowItems(const Window& window) const {
  if (window.field) {
    // The client shows the first page of a browse field only.
    std::vector<Item> items = FieldItems(*window.field);
    if (items.size() > static_cast<size_t>(rules::kBrowseFieldPage)) {
      items.resize(static_cast<size_t>(rules::kBrowseFieldPage));
    }
    return items;
  }
  auto it = containers_.find(window.container);
  return it == containers_.end() ? std::vector<Item>{} : it->second.items;
}

std::string World::WindowTitle(const Window& window) const {
  if (window.field) return "Browse Field";
  auto it = containers_.find(window.container);
  return it == containers_.end() ? std::string() : it->second.title;
}

template <typename F>
void World::ForEachItem(F&& visit) const {
  std::vector<ContainerId> pending;
  auto take = [&](const std::vector<Item>& items) {
    for (const Item& it : items) {
      visit(it);
      if (it.contents != 0) pending.push_back(it.contents);
    }
  };
  for (const auto& [pos, tile] : tiles_) {
    take(tile.fixed);
    take(tile.items);
  }
  for (const auto& slot : equipment_) {
    if (slot) take({*slot});
  }
  for (const auto& [id, creature] : creatures_) take(creature.carried);
  pending.push_back(depot_locker_);
  // Each container is visited once even if something (wrongly) referred to it twice, so a
  // duplicate shows up as a wrong total rather than a hang.
  std::map<ContainerId, bool> visited;
  while (!pending.empty()) {
    const ContainerId id = pending.back();
    pending.pop_back();
    if (visited[id]) continue;
    visited[id] = true;
    auto it = containers_.find(id);
    if (it != containers_.end()) take(it->second.items);
  }
}

int64_t World::CoinTotal() const {
  int64_t total = 0;
  ForEachItem([&total](const Item& it) { total += CoinWorth(it.id) * it.count; });
  return total;
}

int64_t World::StandMoney() const {
  int64_t outside = 0;
  const auto add = [&outside](const std::vector<Item>& items) {
    for (const Item& item : items) outside += CoinWorth(item.id) * item.count;
  };
  for (const auto& [pos, tile] : tiles()) add(tile.items);
  for (const auto& [id, creature] : creatures()) {
    if (id != SelfId()) add(creature.carried);
  }
  return CoinTotal() - outside;
}

int64_t World::ItemTotal(int32_t item_id) const {
  int64_t total = 0;
  ForEachItem([&](const Item& it) {
    if (it.id == item_id) total += it.count;
  });
  return total;
}

}  // namespace zarvik::sim
