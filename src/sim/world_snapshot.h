#pragma once
// A read-only picture of the simulated world around the stand, for onlookers: the World
// window of practice mode and the headless runner's frames, with where the client's view
// still lags behind it. Taking one reads the world and the client as far as they have been
// applied and changes nothing (no catch-up, no memory image, no random draw); the stand never
// sees it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/world.h"

namespace zarvik::sim {

class SimClient;

struct SquareSnapshot {
  Position pos;
  std::vector<Item> items;  // the fixed items (the locker), then the movable ones bottom first
  bool blocked = false;
  // The client shows it otherwise (other items, or another creature on it): the server's news
  // of it is still on its way.
  bool client_differs = false;
};

struct CreatureSnapshot {
  uint32_t id = 0;
  std::string name;
  int32_t level = 0;
  Position pos;
  Direction facing = Direction::kSouth;
  bool self = false;
};

// What a player in view carries in coins.
struct WalletSnapshot {
  std::string name;
  int64_t crystal = 0, platinum = 0, gold = 0;
};

struct SnapshotOptions {
  // Squares around the own character: the depots' side gets one row beyond them, the other side
  // room for the squares in the character's column that the cleaner may throw onto.
  int32_t west = 4, east = 1, depot_side = 2, far_side = 3;
  int64_t moves_ms = 1500;  // how old a move may be to be shown
  size_t chat_lines = 6;
};

struct WorldSnapshot {
  int64_t time_ms = 0;     // on the client's clock
  int64_t session_ms = 0;  // since the client was made
  bool logged_in = false;
  bool exited = false;
  StandSite site;
  Position origin;  // the north-west square of the area
  int32_t columns = 0, rows = 0;
  std::vector<SquareSnapshot> squares;      // row by row from `origin`
  std::vector<CreatureSnapshot> creatures;  // in view and in the area; the own character first
  std::vector<WalletSnapshot> wallets;      // the players in view, in the order they came
  std::vector<std::string> chat;            // the last lines, oldest first
  std::vector<ItemMove> moves;              // the recent moves, oldest first
  int64_t stand_money = 0;  // platinum coins of the stand: neither on the map nor carried
  // How long the oldest of the server's news still on its way to the client has been on its
  // way; nothing when the client has everything the server sent (or another server is behind
  // it, whose world this is not).
  std::optional<int64_t> client_behind_ms;

  // The square at the position, or nullptr outside the area.
  const SquareSnapshot* Square(Position pos) const;
  const CreatureSnapshot* CreatureAt(Position pos) const;
  // The coins of a square by type: crystal, platinum, gold.
  int64_t CoinsOn(Position pos, int32_t item_id) const;
};

WorldSnapshot TakeSnapshot(const SimClient& client, const SnapshotOptions& options = {});

}  // namespace zarvik::sim
