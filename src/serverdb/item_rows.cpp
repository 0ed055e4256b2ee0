#include "serverdb/item_rows.h"

#include "sim/items.h"

namespace zarvik::serverdb {
namespace {

bool IsRoot(int64_t pid, Store store) {
  if (store == Store::kInventory) return pid >= 1 && pid <= 10;
  return pid >= 0 && pid < 100;
}

}  // namespace

Coins CountCoins(const std::vector<ItemRow>& rows, Store store, const ClientIdOf& client_id) {
  // As the server keys its rows by sid, a later row of the same sid replaces the earlier.
  std::map<int64_t, const ItemRow*> by_sid;
  for (const ItemRow& row : rows) by_sid[row.sid] = &row;
  const auto loaded = [&](const ItemRow& row) {
    const ItemRow* at = &row;
    // A chain longer than the rows is a loop, which hangs from no root.
    for (size_t steps = 0; steps <= rows.size(); ++steps) {
      if (IsRoot(at->pid, store)) return true;
      auto parent = by_sid.find(at->pid);
      if (parent == by_sid.end()) return false;
      at = parent->second;
    }
    return false;
  };
  Coins coins;
  for (const auto& [sid, row] : by_sid) {
    if (!loaded(*row)) continue;
    switch (client_id(row->server_id)) {
      case sim::item::kCrystalCoin: coins.crystal += row->count; break;
      case sim::item::kPlatinumCoin: coins.platinum += row->count; break;
      case sim::item::kGoldCoin: coins.gold += row->count; break;
      default: break;
    }
  }
  return coins;
}

CharacterCoins CountCharacterCoins(const CharacterRows& rows, const ClientIdOf& client_id) {
  CharacterCoins coins;
  coins.inventory = CountCoins(rows.inventory, Store::kInventory, client_id);
  const Coins chest = CountCoins(rows.depot, Store::kDepot, client_id);
  const Coins inbox = CountCoins(rows.inbox, Store::kInbox, client_id);
  coins.depot = {chest.crystal + inbox.crystal, chest.platinum + inbox.platinum,
                 chest.gold + inbox.gold};
  return coins;
}

}  // namespace zarvik::serverdb
