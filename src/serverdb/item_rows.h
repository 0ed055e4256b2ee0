#pragma once
// A character's items as The Forgotten Server 1.2 stores them: one row per item in
// `player_items` (what it carries), `player_depotitems` (its depot chests) and
// `player_inboxitems`. A row's `pid` is where the item lies: an inventory slot (1 to 10) or a
// depot number (0 to 99) for the outermost items, else the `sid` of the container row it lies
// in. The server loads only what hangs from such a root; a row whose parent is missing is
// never loaded, and so is no coin of the character's.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zarvik::serverdb {

struct ItemRow {
  int64_t pid = 0;
  int64_t sid = 0;
  int32_t server_id = 0;  // `itemtype`: the server's item id
  int32_t count = 0;      // the stack's count (1 for other items)
};

enum class Store { kInventory, kDepot, kInbox };

struct Coins {
  int64_t crystal = 0;
  int64_t platinum = 0;
  int64_t gold = 0;
  // In platinum coins, as the stand counts its money (gold is none of it).
  int64_t Worth() const { return crystal * 100 + platinum; }
  bool operator==(const Coins&) const = default;
};

// The client's id of a server id (0 when unknown).
using ClientIdOf = std::function<int32_t(int32_t server_id)>;

// The coins among the rows of one store that the server would load.
Coins CountCoins(const std::vector<ItemRow>& rows, Store store, const ClientIdOf& client_id);

struct CharacterCoins {
  Coins inventory;
  Coins depot;  // the depot chests and the inbox
  int64_t Worth() const { return inventory.Worth() + depot.Worth(); }
  bool operator==(const CharacterCoins&) const = default;
};

// A character's rows of each store, as read from the database.
struct CharacterRows {
  std::vector<ItemRow> inventory, depot, inbox;
};
CharacterCoins CountCharacterCoins(const CharacterRows& rows, const ClientIdOf& client_id);

}  // namespace zarvik::serverdb
