#include "serverlink/event_adapter.h"

#include <algorithm>
#include <set>

namespace zarvik::serverlink {
namespace {

namespace ev = sim::event;
using protocol::Position;

sim::Position ToSim(const Position& p) { return {p.x, p.y, p.z}; }

sim::Direction Facing(uint8_t direction) {
  switch (direction & 3) {
    case 0: return sim::Direction::kNorth;
    case 1: return sim::Direction::kEast;
    case 2: return sim::Direction::kSouth;
    default: return sim::Direction::kWest;
  }
}

sim::Outfit ToSim(const protocol::Outfit& o) {
  return {o.look_type, o.head, o.body, o.legs, o.feet, o.addons, o.mount};
}

template <class... F>
struct Visitor : F... {
  using F::operator()...;
};
template <class... F>
Visitor(F...) -> Visitor<F...>;

}  // namespace

ev::ItemView EventAdapter::View(const protocol::WireItem& item) const {
  const protocol::ItemType* type = items_.ByClientId(item.client_id);
  return {item.client_id, type && type->stackable ? item.count : 1};
}

template <class Entry>
std::vector<ev::ItemView> EventAdapter::ItemsOf(const std::vector<Entry>& stack) const {
  std::vector<ev::ItemView> items;
  for (const Entry& e : stack) {
    if (e.is_creature) continue;
    const protocol::ItemType* type = items_.ByClientId(e.item.client_id);
    if (type && type->ground) continue;
    items.push_back(View(e.item));
  }
  return items;
}

// The item events that turn a square's items from `was` into `now`: what both share at the top
// and at the bottom stays, the rest goes and comes.
void EventAdapter::TellSquare(const Position& p, const std::vector<ev::ItemView>& was,
                              const std::vector<ev::ItemView>& now, std::vector<sim::ServerEvent>& out) const {
  size_t top = 0;
  while (top < was.size() && top < now.size() && was[top] == now[top]) ++top;
  size_t bottom = 0;
  while (bottom < was.size() - top && bottom < now.size() - top &&
         was[was.size() - 1 - bottom] == now[now.size() - 1 - bottom]) {
    ++bottom;
  }
  const auto index = [](size_t i) { return static_cast<uint8_t>(std::min<size_t>(i, 255)); };
  for (size_t i = top; i < was.size() - bottom; ++i) out.push_back(ev::RemoveTileItem{ToSim(p), index(top)});
  for (size_t i = top; i < now.size() - bottom; ++i) out.push_back(ev::AddTileItem{ToSim(p), index(i), now[i]});
}

void EventAdapter::TellSquares(const protocol::ClientState& before, const protocol::ClientState& after,
                               std::vector<sim::ServerEvent>& out) const {
  std::set<Position> squares;
  for (const auto& [p, stack] : before.tiles()) squares.insert(p);
  for (const auto& [p, stack] : after.tiles()) squares.insert(p);
  for (const Position& p : squares) TellSquare(p, ItemsOf(before.Stack(p)), ItemsOf(after.Stack(p)), out);
}

uint8_t EventAdapter::ItemIndex(const Position& p, size_t stackpos) const {
  const auto& stack = state_.Stack(p);
  int index = 0;
  for (size_t i = 0; i < stackpos && i < stack.size(); ++i) {
    if (stack[i].is_creature) continue;
    const protocol::ItemType* type = items_.ByClientId(stack[i].item.client_id);
    if (type && type->ground) continue;
    ++index;
  }
  return static_cast<uint8_t>(index);
}

ev::AddCreature EventAdapter::Added(const protocol::WireCreature& c, const Position& p) const {
  const protocol::KnownCreature* known = state_.Creature(c.id);
  return {c.id, c.known && known ? known->name : c.name, ToSim(p), ToSim(c.outfit), Facing(c.direction)};
}

void EventAdapter::CreaturesOf(const protocol::TileDescription& tile,
                               std::vector<sim::ServerEvent>& out) const {
  for (const protocol::Thing& t : tile.things) {
    if (t.is_creature) out.push_back(Added(t.creature, tile.position));
  }
}

std::vector<sim::ServerEvent> EventAdapter::Adapt(const protocol::ServerMessage& message) {
  std::vector<sim::ServerEvent> out;
  std::visit(
      Visitor{
          [&](const protocol::SelfAppearMsg& m) { out.push_back(ev::LoginSuccess{m.player_id, character_}); },
          [&](const protocol::DisconnectMsg& m) { out.push_back(ev::Disconnect{m.text}); },
          [&](const protocol::PingMsg&) { out.push_back(ev::Ping{}); },
          [&](const protocol::MapMsg& m) {
            // Creatures that were in view and are not any more leave it; those shown come.
            std::set<uint32_t> before;
            for (const auto& [id, c] : state_.creatures()) {
              if (c.in_view) before.insert(id);
            }
            protocol::ClientState after = state_;
            after.Apply(message);
            for (uint32_t id : before) {
              const protocol::KnownCreature* c = after.Creature(id);
              if (!c || !c->in_view) out.push_back(ev::RemoveCreature{id, ToSim(state_.Creature(id)->position)});
            }
            for (const protocol::TileDescription& tile : m.tiles) CreaturesOf(tile, out);
            TellSquares(state_, after, out);
          },
          [&](const protocol::UpdateTileMsg& m) {
            CreaturesOf(m.tile, out);
            const std::vector<protocol::Thing> nothing;
            TellSquare(m.position, ItemsOf(state_.Stack(m.position)), ItemsOf(m.cleared ? nothing : m.tile.things), out);
          },
          [&](const protocol::AddThingMsg& m) {
            if (m.thing.is_creature) {
              out.push_back(Added(m.thing.creature, m.position));
            } else {
              out.push_back(ev::AddTileItem{ToSim(m.position), ItemIndex(m.position, m.stackpos), View(m.thing.item)});
            }
          },
          [&](const protocol::UpdateItemMsg& m) {
            out.push_back(ev::UpdateTileItem{ToSim(m.position), ItemIndex(m.position, m.stackpos), View(m.item)});
          },
          [&](const protocol::CreatureTurnMsg& m) { out.push_back(ev::CreatureTurn{m.creature_id, Facing(m.direction)}); },
          [&](const protocol::RemoveThingMsg& m) {
            const auto& stack = state_.Stack(m.position);
            if (m.stackpos < stack.size() && stack[m.stackpos].is_creature) {
              out.push_back(ev::RemoveCreature{stack[m.stackpos].creature_id, ToSim(m.position)});
            } else {
              out.push_back(ev::RemoveTileItem{ToSim(m.position), ItemIndex(m.position, m.stackpos)});
            }
          },
          [&](const protocol::MoveCreatureMsg& m) {
            const auto& stack = state_.Stack(m.from);
            if (m.stackpos < stack.size() && stack[m.stackpos].is_creature) {
              out.push_back(ev::MoveCreature{stack[m.stackpos].creature_id, ToSim(m.from), ToSim(m.to)});
            }
          },
          [&](const protocol::OpenContainerMsg& m) {
            ev::OpenContainer e;
            e.cid = m.container;
            e.browse_field = m.name == "Browse Field";
            e.container_item = e.browse_field ? ev::ItemView{0, 1} : View(m.item);
            e.name = m.name;
            e.capacity = m.capacity;
            e.has_parent = m.has_parent;
            for (const auto& item : m.items) e.items.push_back(View(item));
            out.push_back(std::move(e));
          },
          [&](const protocol::CloseContainerMsg& m) { out.push_back(ev::CloseContainer{m.container}); },
          [&](const protocol::AddContainerItemMsg& m) {
            out.push_back(ev::AddContainerItem{m.container, m.slot, View(m.item)});
          },
          [&](const protocol::UpdateContainerItemMsg& m) {
            out.push_back(ev::UpdateContainerItem{m.container, m.slot, View(m.item)});
          },
          [&](const protocol::RemoveContainerItemMsg& m) {
            ev::RemoveContainerItem e{m.container, m.slot, std::nullopt};
            if (m.has_last_item) e.last_item = View(m.last_item);
            out.push_back(e);
          },
          [&](const protocol::CreatureOutfitMsg& m) { out.push_back(ev::CreatureOutfit{m.creature_id, ToSim(m.outfit)}); },
          [&](const protocol::MagicEffectMsg& m) { out.push_back(ev::MagicEffect{ToSim(m.position), m.effect}); },
          [&](const protocol::CreatureSayMsg& m) {
            // Private and channel lines never reach the client's last chat line in view.
            if (m.where == protocol::SpeakWhere::kPosition) {
              out.push_back(ev::CreatureSay{m.name, m.level, m.type, ToSim(m.position), m.text});
            }
          },
          [&](const protocol::TextMessageMsg& m) {
            constexpr uint8_t kStatusSmall = 21;  // the class of a refusal ("Sorry, not possible.")
            if (m.type == kStatusSmall) {
              out.push_back(ev::CancelMessage{m.text});
            } else {
              out.push_back(ev::TextMessage{m.type, m.text});
            }
          },
          [&](const protocol::StatsMsg& m) {
            out.push_back(ev::Stats{m.health, m.max_health, m.free_capacity, m.level});
          },
          [](const auto&) {},
      },
      message);
  state_.Apply(message);
  return out;
}

}  // namespace zarvik::serverlink
