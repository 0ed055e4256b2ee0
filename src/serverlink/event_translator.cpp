#include "serverlink/event_translator.h"

#include <algorithm>
#include <type_traits>

namespace zarvik::serverlink {
namespace {

namespace ev = sim::event;
using protocol::Position;

// The server's class of a refusal ("Sorry, not possible."): the small status message.
constexpr uint8_t kStatusSmall = 21;
// A browse field is sent as a bag of this title.
constexpr const char* kBrowseFieldTitle = "Browse Field";

sim::Position Pos(const Position& p) { return {p.x, p.y, p.z}; }

sim::Outfit OutfitOf(const protocol::Outfit& o) {
  return {o.look_type, o.head, o.body, o.legs, o.feet, o.addons, o.mount};
}

sim::Direction Facing(uint8_t direction) {
  switch (direction) {
    case 0: return sim::Direction::kNorth;
    case 1: return sim::Direction::kEast;
    case 3: return sim::Direction::kWest;
    default: return sim::Direction::kSouth;
  }
}

}  // namespace

void EventTranslator::Reset(std::string character) {
  character_ = std::move(character);
  squares_.clear();
  creatures_.clear();
}

bool EventTranslator::IsGround(const protocol::WireItem& item) const {
  const protocol::ItemType* type = items_.ByClientId(item.client_id);
  return type != nullptr && type->ground;
}

ev::ItemView EventTranslator::View(const protocol::WireItem& item) const {
  const protocol::ItemType* type = items_.ByClientId(item.client_id);
  const bool counted = type != nullptr && type->stackable;
  return {item.client_id, counted ? std::max<int32_t>(item.count, 1) : 1};
}

int32_t EventTranslator::ItemIndex(const Stack& stack, size_t stack_position) const {
  int32_t index = 0;
  for (size_t i = 0; i < stack_position && i < stack.size(); ++i) {
    if (!stack[i].creature && !IsGround(stack[i].item)) ++index;
  }
  return index;
}

void EventTranslator::ClearSquare(const Position& pos, std::vector<sim::ServerEvent>& out) {
  auto it = squares_.find(pos);
  if (it == squares_.end()) return;
  for (const Entry& e : it->second) {
    if (!e.creature && !IsGround(e.item)) out.push_back(ev::RemoveTileItem{Pos(pos), 0});
  }
  squares_.erase(it);
}

void EventTranslator::TellCreature(const protocol::WireCreature& c, const Position& pos,
                                   std::vector<sim::ServerEvent>& out) {
  Known& known = creatures_[c.id];
  if (!c.known) known.name = c.name;
  known.outfit = OutfitOf(c.outfit);
  out.push_back(ev::AddCreature{c.id, known.name, Pos(pos), known.outfit, Facing(c.direction)});
}

void EventTranslator::AddThing(const Position& pos, size_t stack_position,
                               const protocol::Thing& thing, std::vector<sim::ServerEvent>& out) {
  Stack& stack = squares_[pos];
  const size_t at = std::min(stack_position, stack.size());
  if (thing.is_creature) {
    stack.insert(stack.begin() + static_cast<std::ptrdiff_t>(at), Entry{true, thing.creature.id, {}});
    TellCreature(thing.creature, pos, out);
    return;
  }
  const int32_t index = ItemIndex(stack, at);
  stack.insert(stack.begin() + static_cast<std::ptrdiff_t>(at), Entry{false, 0, thing.item});
  if (!IsGround(thing.item)) {
    out.push_back(ev::AddTileItem{Pos(pos), static_cast<uint8_t>(index), View(thing.item)});
  }
}

void EventTranslator::On(const protocol::SelfAppearMsg& m, std::vector<sim::ServerEvent>& out) {
  squares_.clear();
  out.push_back(ev::LoginSuccess{m.player_id, character_});
}

void EventTranslator::On(const protocol::MapMsg& m, std::vector<sim::ServerEvent>& out) {
  // Every square of the window is told afresh: one left out is empty.
  for (const auto& [z, offset] : m.window.floors) {
    for (int32_t dx = 0; dx < m.window.width; ++dx) {
      for (int32_t dy = 0; dy < m.window.height; ++dy) {
        ClearSquare({static_cast<uint16_t>(m.window.x + offset + dx),
                     static_cast<uint16_t>(m.window.y + offset + dy), z},
                    out);
      }
    }
  }
  for (const protocol::TileDescription& tile : m.tiles) {
    for (size_t i = 0; i < tile.things.size(); ++i) AddThing(tile.position, i, tile.things[i], out);
  }
}

void EventTranslator::On(const protocol::UpdateTileMsg& m, std::vector<sim::ServerEvent>& out) {
  ClearSquare(m.position, out);
  if (m.cleared) return;
  for (size_t i = 0; i < m.tile.things.size(); ++i) AddThing(m.position, i, m.tile.things[i], out);
}

void EventTranslator::On(const protocol::AddThingMsg& m, std::vector<sim::ServerEvent>& out) {
  AddThing(m.position, m.stackpos, m.thing, out);
}

void EventTranslator::On(const protocol::UpdateItemMsg& m, std::vector<sim::ServerEvent>& out) {
  auto it = squares_.find(m.position);
  if (it == squares_.end() || m.stackpos >= it->second.size()) return;
  Entry& e = it->second[m.stackpos];
  if (e.creature) return;
  e.item = m.item;
  if (IsGround(m.item)) return;
  out.push_back(ev::UpdateTileItem{Pos(m.position),
                                   static_cast<uint8_t>(ItemIndex(it->second, m.stackpos)),
                                   View(m.item)});
}

void EventTranslator::On(const protocol::CreatureTurnMsg& m, std::vector<sim::ServerEvent>& out) {
  out.push_back(ev::CreatureTurn{m.creature_id, Facing(m.direction)});
}

void EventTranslator::On(const protocol::RemoveThingMsg& m, std::vector<sim::ServerEvent>& out) {
  auto it = squares_.find(m.position);
  if (it == squares_.end() || m.stackpos >= it->second.size()) return;
  Stack& stack = it->second;
  const Entry gone = stack[m.stackpos];
  const int32_t index = ItemIndex(stack, m.stackpos);
  stack.erase(stack.begin() + m.stackpos);
  if (gone.creature) {
    out.push_back(ev::RemoveCreature{gone.creature_id, Pos(m.position)});
  } else if (!IsGround(gone.item)) {
    out.push_back(ev::RemoveTileItem{Pos(m.position), static_cast<uint8_t>(index)});
  }
}

void EventTranslator::On(const protocol::MoveCreatureMsg& m, std::vector<sim::ServerEvent>& out) {
  auto from = squares_.find(m.from);
  if (from == squares_.end() || m.stackpos >= from->second.size() ||
      !from->second[m.stackpos].creature) {
    return;
  }
  const uint32_t id = from->second[m.stackpos].creature_id;
  from->second.erase(from->second.begin() + m.stackpos);
  // A creature steps on top of the other creatures: after the ground and the items on top.
  Stack& to = squares_[m.to];
  size_t at = 0;
  while (at < to.size() && !to[at].creature) {
    const protocol::ItemType* type = items_.ByClientId(to[at].item.client_id);
    if (type == nullptr || !(type->ground || type->on_top)) break;
    ++at;
  }
  to.insert(to.begin() + static_cast<std::ptrdiff_t>(at), Entry{true, id, {}});
  out.push_back(ev::MoveCreature{id, Pos(m.from), Pos(m.to)});
}

std::vector<sim::ServerEvent> EventTranslator::Translate(const protocol::ServerMessage& message) {
  std::vector<sim::ServerEvent> out;
  std::visit(
      [&](const auto& m) {
        using M = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<M, protocol::SelfAppearMsg> || std::is_same_v<M, protocol::MapMsg> ||
                      std::is_same_v<M, protocol::UpdateTileMsg> || std::is_same_v<M, protocol::AddThingMsg> ||
                      std::is_same_v<M, protocol::UpdateItemMsg> ||
                      std::is_same_v<M, protocol::CreatureTurnMsg> ||
                      std::is_same_v<M, protocol::RemoveThingMsg> ||
                      std::is_same_v<M, protocol::MoveCreatureMsg>) {
          On(m, out);
        } else if constexpr (std::is_same_v<M, protocol::DisconnectMsg>) {
          out.push_back(ev::Disconnect{m.text});
        } else if constexpr (std::is_same_v<M, protocol::PingMsg>) {
          out.push_back(ev::Ping{});
        } else if constexpr (std::is_same_v<M, protocol::OpenContainerMsg>) {
          const bool field = m.name == kBrowseFieldTitle;
          std::vector<ev::ItemView> items;
          for (const protocol::WireItem& item : m.items) items.push_back(View(item));
          out.push_back(ev::OpenContainer{m.container, field ? ev::ItemView{0, 1} : View(m.item), m.name,
                                          m.capacity, m.has_parent, field, std::move(items)});
        } else if constexpr (std::is_same_v<M, protocol::CloseContainerMsg>) {
          out.push_back(ev::CloseContainer{m.container});
        } else if constexpr (std::is_same_v<M, protocol::AddContainerItemMsg>) {
          out.push_back(ev::AddContainerItem{m.container, m.slot, View(m.item)});
        } else if constexpr (std::is_same_v<M, protocol::UpdateContainerItemMsg>) {
          out.push_back(ev::UpdateContainerItem{m.container, m.slot, View(m.item)});
        } else if constexpr (std::is_same_v<M, protocol::RemoveContainerItemMsg>) {
          ev::RemoveContainerItem e{m.container, m.slot, std::nullopt};
          if (m.has_last_item) e.last_item = View(m.last_item);
          out.push_back(e);
        } else if constexpr (std::is_same_v<M, protocol::CreatureOutfitMsg>) {
          out.push_back(ev::CreatureOutfit{m.creature_id, OutfitOf(m.outfit)});
        } else if constexpr (std::is_same_v<M, protocol::MagicEffectMsg>) {
          out.push_back(ev::MagicEffect{Pos(m.position), m.effect});
        } else if constexpr (std::is_same_v<M, protocol::CreatureSayMsg>) {
          if (m.where == protocol::SpeakWhere::kPosition) {
            out.push_back(ev::CreatureSay{m.name, m.level, m.type, Pos(m.position), m.text});
          }
        } else if constexpr (std::is_same_v<M, protocol::TextMessageMsg>) {
          if (m.type == kStatusSmall) {
            out.push_back(ev::CancelMessage{m.text});
          } else {
            out.push_back(ev::TextMessage{m.type, m.text});
          }
        } else if constexpr (std::is_same_v<M, protocol::StatsMsg>) {
          out.push_back(ev::Stats{m.health, m.max_health, m.free_capacity, m.level});
        }
      },
      message);
  return out;
}

}  // namespace zarvik::serverlink
