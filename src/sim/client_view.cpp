#include "sim/client_view.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <set>

#include "sim/server_rules.h"

namespace zarvik::sim {
namespace {

using event::ItemView;

constexpr int32_t kViewColumns = 8;
constexpr int32_t kViewRows = 6;

std::vector<ItemView> Views(const std::vector<Item>& items) {
  std::vector<ItemView> out;
  out.reserve(items.size());
  for (const Item& it : items) out.push_back({it.id, it.count});
  return out;
}

// The edits that turn `told` into `now`, as slot messages: the items both keep at the start
// and at the end stay, the ones between are updated in place, and what is left over is
// removed or added.
template <typename Add, typename Update, typename Remove>
void Difference(const std::vector<ItemView>& told, const std::vector<ItemView>& now, Add add,
                Update update, Remove remove) {
  size_t head = 0;
  while (head < told.size() && head < now.size() && told[head] == now[head]) ++head;
  size_t tail = 0;
  while (tail < told.size() - head && tail < now.size() - head &&
         told[told.size() - 1 - tail] == now[now.size() - 1 - tail]) {
    ++tail;
  }
  const size_t old_middle = told.size() - head - tail;
  const size_t new_middle = now.size() - head - tail;
  const size_t both = std::min(old_middle, new_middle);
  for (size_t i = 0; i < both; ++i) {
    if (!(told[head + i] == now[head + i])) update(head + i, now[head + i]);
  }
  for (size_t i = both; i < old_middle; ++i) remove(head + both);
  for (size_t i = both; i < new_middle; ++i) add(head + i, now[head + i]);
}

event::OpenContainer Opening(const World& world, const Window& w) {
  event::OpenContainer e;
  e.cid = static_cast<uint8_t>(w.number);
  e.name = world.WindowTitle(w);
  e.items = Views(world.WindowItems(w));
  e.browse_field = w.field.has_value();
  if (w.field) {
    e.capacity = rules::kBrowseFieldPage;
  } else if (world.HasContainer(w.container)) {
    const Container& c = world.container(w.container);
    e.container_item = {c.item_id, 1};
    e.capacity = c.capacity;
    e.has_parent = true;
  }
  return e;
}

}  // namespace

bool InView(Position self, Position pos) {
  return pos.z == self.z && std::abs(pos.x - self.x) <= kViewColumns &&
         std::abs(pos.y - self.y) <= kViewRows;
}

void ClientView::Forget() {
  in_game_ = false;
  windows_.clear();
  creatures_.clear();
  tiles_.clear();
}

void ClientView::Sync(World& world, std::vector<ServerEvent>& out) {
  const World& seen = world;
  const bool changed = seen.Instance() != instance_ || seen.Revision() != revision_;
  if (!changed && world.outbox.empty()) return;
  bool left = false;
  if (changed) {
    const bool new_world = seen.Instance() != instance_;
    instance_ = seen.Instance();
    revision_ = seen.Revision();
    const Creature& me = seen.self();
    if (!seen.logged_in) {
      left = in_game_;
      Forget();
    } else {
      if (!in_game_ || new_world || me.id != self_id_ || me.name != self_name_) {
        Forget();
        in_game_ = true;
        self_id_ = me.id;
        self_name_ = me.name;
        out.push_back(event::LoginSuccess{me.id, me.name});
      }
      SyncWindows(seen, out);
      SyncCreatures(seen, out);
      SyncTiles(seen, out);
    }
  }
  bool told_why = false;
  for (ServerEvent& e : world.outbox) {
    told_why = told_why || std::holds_alternative<event::Disconnect>(e);
    out.push_back(std::move(e));
  }
  world.outbox.clear();
  if (left && !told_why) out.push_back(event::Disconnect{});
}

void ClientView::SyncWindows(const World& world, std::vector<ServerEvent>& out) {
  const std::vector<Window>& open = world.windows();
  // Windows the server no longer has open close first.
  std::erase_if(windows_, [&](const ToldWindow& told) {
    const bool gone = std::none_of(open.begin(), open.end(),
                                   [&](const Window& w) { return w.number == told.number; });
    if (gone) out.push_back(event::CloseContainer{static_cast<uint8_t>(told.number)});
    return gone;
  });
  // The client keeps its windows in opening order, as the server does: from the first window
  // out of order on, close and open again.
  size_t same = 0;
  while (same < windows_.size() && same < open.size() && windows_[same].number == open[same].number) {
    ++same;
  }
  for (size_t i = same; i < windows_.size(); ++i) {
    out.push_back(event::CloseContainer{static_cast<uint8_t>(windows_[i].number)});
  }
  windows_.resize(same);
  for (size_t i = 0; i < open.size(); ++i) {
    const Window& w = open[i];
    const uint8_t cid = static_cast<uint8_t>(w.number);
    if (i >= windows_.size() || windows_[i].serial != w.serial) {
      event::OpenContainer opening = Opening(world, w);
      ToldWindow told{w.number, w.serial, opening.items};
      if (i >= windows_.size()) {
        windows_.push_back(std::move(told));
      } else {
        windows_[i] = std::move(told);
      }
      out.push_back(std::move(opening));
      continue;
    }
    const std::vector<ItemView> now = Views(world.WindowItems(w));
    Difference(
        windows_[i].items, now,
        [&](size_t slot, const ItemView& item) {
          out.push_back(event::AddContainerItem{cid, static_cast<uint16_t>(slot), item});
        },
        [&](size_t slot, const ItemView& item) {
          out.push_back(event::UpdateContainerItem{cid, static_cast<uint16_t>(slot), item});
        },
        [&](size_t slot) {
          out.push_back(event::RemoveContainerItem{cid, static_cast<uint16_t>(slot), std::nullopt});
        });
    windows_[i].items = now;
  }
}

void ClientView::SyncCreatures(const World& world, std::vector<ServerEvent>& out) {
  const auto& all = world.creatures();
  for (auto it = creatures_.begin(); it != creatures_.end();) {
    auto found = all.find(it->first);
    if (found == all.end() || !found->second.visible) {
      out.push_back(event::RemoveCreature{it->first, it->second.pos});
      it = creatures_.erase(it);
    } else {
      ++it;
    }
  }
  const auto tell = [&](const Creature& c) {
    auto told = creatures_.find(c.id);
    if (told == creatures_.end()) {
      out.push_back(event::AddCreature{c.id, c.name, c.pos, c.outfit, c.facing});
      creatures_[c.id] = {c.pos, c.facing, c.outfit};
      return;
    }
    ToldCreature& t = told->second;
    if (t.pos != c.pos) out.push_back(event::MoveCreature{c.id, t.pos, c.pos});
    if (t.facing != c.facing) out.push_back(event::CreatureTurn{c.id, c.facing});
    if (!(t.outfit == c.outfit)) out.push_back(event::CreatureOutfit{c.id, c.outfit});
    t = {c.pos, c.facing, c.outfit};
  };
  // The own character comes after the others, as the client lists it after logging in.
  for (uint32_t id : world.InView()) {
    const Creature& c = all.at(id);
    if (c.visible && id != world.SelfId()) tell(c);
  }
  tell(world.self());
}

void ClientView::SyncTiles(const World& world, std::vector<ServerEvent>& out) {
  const Position self = world.self().pos;
  std::map<Position, std::vector<ItemView>> now;
  const auto& tiles = world.tiles();
  for (int32_t x = self.x - kViewColumns; x <= self.x + kViewColumns; ++x) {
    const Position first{x, self.y - kViewRows, std::numeric_limits<int32_t>::min()};
    for (auto it = tiles.lower_bound(first); it != tiles.end() && it->first.x == x; ++it) {
      if (it->first.y > self.y + kViewRows) break;
      if (it->first.z != self.z) continue;
      std::vector<ItemView> stack = TileStack(it->second);
      if (!stack.empty()) now.emplace(it->first, std::move(stack));
    }
  }
  static const std::vector<ItemView> kNothing;
  std::set<Position> squares;
  for (const auto& [pos, items] : tiles_) squares.insert(pos);
  for (const auto& [pos, items] : now) squares.insert(pos);
  for (const Position& pos : squares) {
    auto told = tiles_.find(pos);
    auto shown = now.find(pos);
    Difference(
        told == tiles_.end() ? kNothing : told->second, shown == now.end() ? kNothing : shown->second,
        [&](size_t at, const ItemView& item) {
          out.push_back(event::AddTileItem{pos, static_cast<uint8_t>(std::min<size_t>(at, 255)), item});
        },
        [&](size_t at, const ItemView& item) {
          out.push_back(event::UpdateTileItem{pos, static_cast<uint8_t>(std::min<size_t>(at, 255)), item});
        },
        [&](size_t at) {
          out.push_back(event::RemoveTileItem{pos, static_cast<uint8_t>(std::min<size_t>(at, 255))});
        });
  }
  tiles_ = std::move(now);
}

std::vector<ItemView> TileStack(const Tile& tile) {
  std::vector<ItemView> out;
  out.reserve(tile.items.size() + tile.fixed.size());
  for (auto it = tile.items.rbegin(); it != tile.items.rend(); ++it) out.push_back({it->id, it->count});
  for (auto it = tile.fixed.rbegin(); it != tile.fixed.rend(); ++it) out.push_back({it->id, it->count});
  return out;
}

}  // namespace zarvik::sim
