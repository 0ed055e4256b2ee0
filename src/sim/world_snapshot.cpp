#include "sim/world_snapshot.h"

#include <algorithm>

#include "sim/client_view.h"
#include "sim/items.h"
#include "sim/sim_client.h"

namespace zarvik::sim {
namespace {

WalletSnapshot WalletOf(const Creature& creature) {
  WalletSnapshot wallet{creature.name};
  for (const Item& item : creature.carried) {
    if (item.id == item::kCrystalCoin) wallet.crystal += item.count;
    if (item.id == item::kPlatinumCoin) wallet.platinum += item.count;
    if (item.id == item::kGoldCoin) wallet.gold += item.count;
  }
  return wallet;
}

void TakeSquares(const World& world, WorldSnapshot& shot) {
  for (int32_t row = 0; row < shot.rows; ++row) {
    for (int32_t column = 0; column < shot.columns; ++column) {
      SquareSnapshot square;
      square.pos = {shot.origin.x + column, shot.origin.y + row, shot.origin.z};
      square.items = world.FieldItems(square.pos);
      if (const Tile* tile = world.FindTile(square.pos)) square.blocked = tile->blocked;
      shot.squares.push_back(std::move(square));
    }
  }
}

void TakeCreatures(const World& world, WorldSnapshot& shot) {
  // Players in the order they came, which is the order of their ids.
  for (const auto& [id, creature] : world.creatures()) {
    if (!creature.visible || (id == world.SelfId() && !world.logged_in)) continue;
    const bool self = id == world.SelfId();
    if (!self) shot.wallets.push_back(WalletOf(creature));
    if (shot.Square(creature.pos) == nullptr) continue;
    shot.creatures.push_back(
        {id, creature.name, creature.level, creature.pos, creature.facing, self});
  }
  std::stable_partition(shot.creatures.begin(), shot.creatures.end(),
                        [](const CreatureSnapshot& c) { return c.self; });
}

// The creatures on the square, by id: the server's as the snapshot has them, the client's as its
// battle list shows them.
std::vector<uint32_t> ServerCreaturesOn(const WorldSnapshot& shot, Position pos) {
  std::vector<uint32_t> ids;
  for (const CreatureSnapshot& c : shot.creatures) {
    if (c.pos == pos) ids.push_back(c.id);
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::vector<uint32_t> ClientCreaturesOn(const ClientState& client, Position pos) {
  std::vector<uint32_t> ids;
  for (const ClientCreature& c : client.battle_list()) {
    if (c.visible && c.pos == pos) ids.push_back(c.id);
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Marks the squares the client shows otherwise than the server has them, and how far behind
// its news are; only for the in-process server, whose world this is, and while both have the
// character in the game.
void CompareWithClient(const SimClient& sim, WorldSnapshot& shot) {
  if (!sim.OnInProcessServer()) return;
  const ClientState& client = sim.client_state();
  if (const std::optional<int64_t> sent = sim.server().OldestNewsSentMs()) {
    shot.client_behind_ms = shot.time_ms - *sent;
  }
  if (!shot.logged_in || !client.logged_in()) return;
  static const std::vector<event::ItemView> kNothing;
  const World& world = sim.world();
  for (SquareSnapshot& square : shot.squares) {
    const Tile* tile = world.FindTile(square.pos);
    const std::vector<event::ItemView> server = tile ? TileStack(*tile) : kNothing;
    const auto told = client.tiles().find(square.pos);
    const std::vector<event::ItemView>& shown = told == client.tiles().end() ? kNothing : told->second;
    square.client_differs = server != shown || ServerCreaturesOn(shot, square.pos) !=
                                                   ClientCreaturesOn(client, square.pos);
  }
}

}  // namespace

const SquareSnapshot* WorldSnapshot::Square(Position pos) const {
  const int32_t column = pos.x - origin.x, row = pos.y - origin.y;
  if (pos.z != origin.z || column < 0 || row < 0 || column >= columns || row >= rows) {
    return nullptr;
  }
  return &squares[static_cast<size_t>(row * columns + column)];
}

const CreatureSnapshot* WorldSnapshot::CreatureAt(Position pos) const {
  for (const CreatureSnapshot& creature : creatures) {
    if (creature.pos == pos) return &creature;
  }
  return nullptr;
}

int64_t WorldSnapshot::CoinsOn(Position pos, int32_t item_id) const {
  const SquareSnapshot* square = Square(pos);
  int64_t count = 0;
  if (square == nullptr) return count;
  for (const Item& item : square->items) {
    if (item.id == item_id) count += item.count;
  }
  return count;
}

WorldSnapshot TakeSnapshot(const SimClient& client, const SnapshotOptions& options) {
  const World& world = client.world();
  WorldSnapshot shot;
  shot.time_ms = client.Now();
  shot.session_ms = client.SessionMs();
  shot.logged_in = world.logged_in;
  shot.exited = client.exited();
  shot.site = world.site;
  const Position self = world.site.self;
  const int32_t north = world.site.north ? options.depot_side : options.far_side;
  const int32_t south = world.site.north ? options.far_side : options.depot_side;
  shot.origin = {self.x - options.west, self.y - north, self.z};
  shot.columns = options.west + 1 + options.east;
  shot.rows = north + 1 + south;
  TakeSquares(world, shot);
  TakeCreatures(world, shot);
  const auto& chat = client.chat_log();
  const size_t first = chat.size() > options.chat_lines ? chat.size() - options.chat_lines : 0;
  for (size_t i = first; i < chat.size(); ++i) shot.chat.push_back(chat[i].line);
  for (const ItemMove& move : world.journal.moves()) {
    if (shot.time_ms - move.at_ms <= options.moves_ms) shot.moves.push_back(move);
  }
  shot.stand_money = world.StandMoney();
  CompareWithClient(client, shot);
  return shot;
}

}  // namespace zarvik::sim
