#include "protocol/client_state.h"

#include <algorithm>

namespace zarvik::protocol {
namespace {

const std::vector<StackEntry> kNothing;

template <class... F>
struct Visitor : F... {
  using F::operator()...;
};
template <class... F>
Visitor(F...) -> Visitor<F...>;

StackEntry EntryOf(const Thing& t) {
  return t.is_creature ? StackEntry{true, t.creature.id, {}} : StackEntry{false, 0, t.item};
}

}  // namespace

const KnownCreature* ClientState::Creature(uint32_t id) const {
  const auto it = creatures_.find(id);
  return it == creatures_.end() ? nullptr : &it->second;
}

const KnownCreature* ClientState::CreatureNamed(const std::string& name) const {
  for (const auto& [id, c] : creatures_) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

const std::vector<StackEntry>& ClientState::Stack(const Position& p) const {
  const auto it = tiles_.find(p);
  return it == tiles_.end() ? kNothing : it->second;
}

std::optional<WireItem> ClientState::Equipment(uint8_t slot) const {
  const auto it = equipment_.find(slot);
  if (it == equipment_.end()) return std::nullopt;
  return it->second;
}

// Ground and the always-on-top items lie below the creatures; everything else above them.
bool ClientState::BelowCreatures(const StackEntry& e) const {
  if (e.is_creature) return false;
  const ItemType* type = items_.ByClientId(e.item.client_id);
  return type && (type->ground || type->on_top);
}

void ClientState::Remember(const WireCreature& w, const Position& p) {
  if (!w.known && w.remove_id != 0) creatures_.erase(w.remove_id);
  KnownCreature& c = creatures_[w.id];
  c.id = w.id;
  if (!w.known) {
    c.name = w.name;
    c.type = w.type;
  }
  c.position = p;
  c.in_view = true;
  c.health_percent = w.health_percent;
  c.direction = w.direction;
  c.outfit = w.outfit;
}

void ClientState::ClearWindow(const MapWindow& window) {
  for (const auto& [z, offset] : window.floors) {
    for (int nx = 0; nx < window.width; ++nx) {
      for (int ny = 0; ny < window.height; ++ny) {
        const Position p{static_cast<uint16_t>(window.x + nx + offset),
                         static_cast<uint16_t>(window.y + ny + offset), z};
        const auto it = tiles_.find(p);
        if (it == tiles_.end()) continue;
        for (const StackEntry& e : it->second) {
          if (e.is_creature && creatures_.count(e.creature_id)) creatures_[e.creature_id].in_view = false;
        }
        tiles_.erase(it);
      }
    }
  }
}

void ClientState::SetTile(const TileDescription& tile) {
  std::vector<StackEntry>& stack = tiles_[tile.position];
  stack.clear();
  for (const Thing& t : tile.things) {
    if (t.is_creature) Remember(t.creature, tile.position);
    stack.push_back(EntryOf(t));
  }
}

void ClientState::Insert(const Position& p, size_t stackpos, const StackEntry& entry) {
  std::vector<StackEntry>& stack = tiles_[p];
  stack.insert(stack.begin() + std::min(stackpos, stack.size()), entry);
}

void ClientState::RemoveAt(const Position& p, size_t stackpos) {
  const auto it = tiles_.find(p);
  if (it == tiles_.end() || stackpos >= it->second.size()) return;
  const StackEntry gone = it->second[stackpos];
  it->second.erase(it->second.begin() + stackpos);
  if (gone.is_creature && creatures_.count(gone.creature_id)) creatures_[gone.creature_id].in_view = false;
}

// A creature that steps onto a square goes above the ground and the on-top items and below
// the other creatures there.
void ClientState::PlaceCreature(const Position& p, uint32_t id) {
  std::vector<StackEntry>& stack = tiles_[p];
  size_t at = 0;
  while (at < stack.size() && BelowCreatures(stack[at])) ++at;
  while (at < stack.size() && stack[at].is_creature) ++at;
  stack.insert(stack.begin() + at, StackEntry{true, id, {}});
  KnownCreature& c = creatures_[id];
  c.id = id;
  c.position = p;
  c.in_view = true;
}

void ClientState::Visit(const MapMsg& m) {
  if (m.area == MapArea::kFull) {
    tiles_.clear();
    for (auto& [id, c] : creatures_) c.in_view = false;
  } else {
    ClearWindow(m.window);
  }
  for (const TileDescription& t : m.tiles) SetTile(t);
}

void ClientState::Apply(const ServerMessage& message) {
  std::visit(
      Visitor{
          [&](const SelfAppearMsg& m) { own_id_ = m.player_id; },
          [&](const MapMsg& m) { Visit(m); },
          [&](const UpdateTileMsg& m) {
            tiles_.erase(m.position);
            if (!m.cleared) SetTile(m.tile);
          },
          [&](const AddThingMsg& m) {
            if (m.thing.is_creature) Remember(m.thing.creature, m.position);
            Insert(m.position, m.stackpos, EntryOf(m.thing));
          },
          [&](const UpdateItemMsg& m) {
            auto it = tiles_.find(m.position);
            if (it != tiles_.end() && m.stackpos < it->second.size()) {
              it->second[m.stackpos] = StackEntry{false, 0, m.item};
            }
          },
          [&](const CreatureTurnMsg& m) {
            if (creatures_.count(m.creature_id)) creatures_[m.creature_id].direction = m.direction;
          },
          [&](const RemoveThingMsg& m) { RemoveAt(m.position, m.stackpos); },
          [&](const MoveCreatureMsg& m) {
            const std::vector<StackEntry>& from = Stack(m.from);
            if (m.stackpos >= from.size() || !from[m.stackpos].is_creature) return;
            const uint32_t id = from[m.stackpos].creature_id;
            RemoveAt(m.from, m.stackpos);
            PlaceCreature(m.to, id);
          },
          [&](const OpenContainerMsg& m) {
            containers_[m.container] = {m.item, m.name, m.capacity, m.has_parent, m.items};
          },
          [&](const CloseContainerMsg& m) { containers_.erase(m.container); },
          [&](const AddContainerItemMsg& m) {
            auto it = containers_.find(m.container);
            if (it == containers_.end()) return;
            auto& items = it->second.items;
            items.insert(items.begin() + std::min<size_t>(m.slot, items.size()), m.item);
          },
          [&](const UpdateContainerItemMsg& m) {
            auto it = containers_.find(m.container);
            if (it != containers_.end() && m.slot < it->second.items.size()) {
              it->second.items[m.slot] = m.item;
            }
          },
          [&](const RemoveContainerItemMsg& m) {
            auto it = containers_.find(m.container);
            if (it == containers_.end() || m.slot >= it->second.items.size()) return;
            auto& items = it->second.items;
            items.erase(items.begin() + m.slot);
            if (m.has_last_item) items.push_back(m.last_item);
          },
          [&](const InventoryItemMsg& m) { equipment_[m.slot] = m.item; },
          [&](const InventoryEmptyMsg& m) { equipment_.erase(m.slot); },
          [&](const CreatureHealthMsg& m) {
            if (creatures_.count(m.creature_id)) creatures_[m.creature_id].health_percent = m.percent;
          },
          [&](const CreatureOutfitMsg& m) {
            if (creatures_.count(m.creature_id)) creatures_[m.creature_id].outfit = m.outfit;
          },
          [](const auto&) {},
      },
      message);
}

}  // namespace zarvik::protocol
