#include "serverdb/scenario_sql.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "common/errors.h"
#include "serverdb/accounts.h"
#include "sim/items.h"

namespace zarvik::serverdb {
namespace {

std::string Text(const std::string& value) {
  std::string out = "'";
  for (char c : value) {
    if (c == '\'' || c == '\\') out += c;
    out += c;
  }
  return out + "'";
}

// The rows of one character's store, numbered as the server numbers them (sid from 101).
class Rows {
 public:
  Rows(int64_t player, const ServerIdOf& server_id) : player_(player), server_id_(server_id) {}
  // An item under `pid`; returns its sid.
  int64_t Add(int64_t pid, int32_t client_id, int32_t count) {
    const int32_t id = server_id_(client_id);
    if (id == 0) throw Error("The server knows no item of client id " + std::to_string(client_id));
    rows_.push_back({pid, ++sid_, id, count});
    return sid_;
  }
  void AddStacks(int64_t pid, int32_t client_id, int32_t amount) {
    for (; amount > 0; amount -= sim::kMaxStack) Add(pid, client_id, std::min(amount, sim::kMaxStack));
  }
  bool empty() const { return rows_.empty(); }
  void Write(std::ostream& out, const char* table) const {
    if (rows_.empty()) return;
    out << "INSERT INTO `" << table << "` (`player_id`, `pid`, `sid`, `itemtype`, `count`, "
        << "`attributes`) VALUES\n";
    for (size_t i = 0; i < rows_.size(); ++i) {
      const Row& r = rows_[i];
      out << "  (" << player_ << ", " << r.pid << ", " << r.sid << ", " << r.id << ", " << r.count
          << ", '')" << (i + 1 < rows_.size() ? ",\n" : ";\n");
    }
  }

 private:
  struct Row {
    int64_t pid, sid;
    int32_t id, count;
  };
  int64_t player_;
  const ServerIdOf& server_id_;
  int64_t sid_ = 100;
  std::vector<Row> rows_;
};

// Crystal stacks, the brown backpack of platinum at its slot, loose platinum: the order of the
// simulated stand's container 0, slot 0 first (the lower sid lies in the lower slot).
void FillMain(Rows& rows, int64_t main, const sim::StandOptions& o) {
  const int32_t crystal_stacks = (o.crystal + sim::kMaxStack - 1) / sim::kMaxStack;
  const int32_t backpack_at = std::min(std::max(o.backpack_slot, 1), crystal_stacks);
  int32_t crystal = o.crystal;
  const auto crystal_stack = [&] {
    const int32_t n = std::min(crystal, sim::kMaxStack);
    rows.Add(main, sim::item::kCrystalCoin, n);
    crystal -= n;
  };
  for (int32_t slot = 0; slot < backpack_at; ++slot) crystal_stack();
  const int64_t backpack = rows.Add(main, sim::item::kBrownBackpack, 1);
  while (crystal > 0) crystal_stack();
  rows.AddStacks(main, sim::item::kPlatinumCoin, o.loose_platinum);
  rows.AddStacks(backpack, sim::item::kPlatinumCoin, o.platinum);
}

struct Character {
  std::string name;
  int64_t account = 0;
  int32_t level = 1;
  int32_t look_type = 128;
  sim::Position pos;
  int32_t capacity_oz = 400;
};

void WriteCharacter(std::ostream& out, int64_t id, const Character& c) {
  // Health as a character without vocation has it at the level; the server puts the
  // experience right for the level itself.
  const int32_t health = 145 + 5 * c.level;
  const int sex = c.look_type == 136 || c.look_type == 137 || c.look_type == 138 ? 0 : 1;
  out << "INSERT INTO `players` (`id`, `name`, `account_id`, `level`, `health`, `healthmax`, "
      << "`looktype`, `town_id`, `posx`, `posy`, `posz`, `conditions`, `cap`, `sex`, `lastlogin`) "
      << "VALUES (" << id << ", " << Text(c.name) << ", " << c.account << ", " << c.level << ", "
      << health << ", " << health << ", " << c.look_type << ", " << kTown << ", " << c.pos.x << ", "
      << c.pos.y << ", " << c.pos.z << ", '', " << c.capacity_oz << ", " << sex << ", 1);\n";
}

void WriteAccount(std::ostream& out, int64_t id, const std::string& name, const std::string& password) {
  out << "INSERT INTO `accounts` (`id`, `name`, `password`, `type`, `creation`) VALUES (" << id
      << ", " << Text(name) << ", SHA1(" << Text(password) << "), 1, UNIX_TIMESTAMP());\n";
}

// The hall north of the booth, where the players come in: rows y - 4 and y - 3, x - 2 to x + 5.
sim::Position HallSquare(const sim::Position& stand, size_t i) {
  const int32_t n = static_cast<int32_t>(i % 16);
  return {stand.x - 2 + n % 8, stand.y - 4 + n / 8, stand.z};
}

}  // namespace

std::string ScenarioSql(const sim::Scenario& scenario, const ServerIdOf& server_id) {
  std::ostringstream out;
  const sim::StandOptions& o = scenario.stand;
  const sim::LoginConfig& login = scenario.client.login;
  WriteAccount(out, 1, login.account, login.password);
  int64_t id = 1;
  WriteCharacter(out, id, {o.name, 1, o.level, o.look_type, o.self, o.capacity_oz});
  Rows inventory(id, server_id), depot(id, server_id);
  if (o.main == sim::MainContainer::kBag) {
    const int64_t bag = inventory.Add(sim::kSlotBackpack, sim::item::kBag, 1);
    FillMain(inventory, bag, o);
    depot.AddStacks(kStandDepot, sim::item::kCrystalCoin, o.depot_crystal);
  } else {
    FillMain(depot, kStandDepot, o);
  }
  if (o.wear_party_hat) inventory.Add(sim::kSlotHead, sim::item::kPartyHat, 1);
  inventory.Write(out, "player_items");
  depot.Write(out, "player_depotitems");
  // The account's other characters, as the character list shows them.
  for (const sim::CharacterEntry& other : login.characters) {
    if (other.name == o.name) continue;
    WriteCharacter(out, ++id, {other.name, 1, other.level, 128, other.login_position, 400});
  }

  std::vector<std::string> names;
  for (const sim::PlayerScript& p : scenario.players) names.push_back(p.name);
  const std::vector<Account> accounts = PlayerAccounts(names, {login.account});
  for (size_t a = 0; a < accounts.size(); ++a) {
    const auto script = std::find_if(scenario.players.begin(), scenario.players.end(),
                                     [&](const sim::PlayerScript& p) { return p.name == accounts[a].character; });
    const int64_t account = static_cast<int64_t>(a) + 2;
    WriteAccount(out, account, accounts[a].name, accounts[a].name);
    WriteCharacter(out, ++id, {script->name, account, script->level, script->look_type,
                               HallSquare(o.self, a), 400});
    // Players of the same name are one character, who comes by again: it carries the wallets
    // of all its visits.
    Rows wallet(id, server_id);
    const int64_t backpack = wallet.Add(sim::kSlotBackpack, sim::item::kBrownBackpack, 1);
    int32_t crystal = 0, platinum = 0;
    std::vector<sim::Item> carried;
    for (const sim::PlayerScript& p : scenario.players) {
      if (p.name != script->name) continue;
      crystal += p.wallet_crystal;
      platinum += p.wallet_platinum;
      carried.insert(carried.end(), p.carried.begin(), p.carried.end());
    }
    wallet.AddStacks(backpack, sim::item::kCrystalCoin, crystal);
    wallet.AddStacks(backpack, sim::item::kPlatinumCoin, platinum);
    for (const sim::Item& item : carried) wallet.Add(backpack, item.id, item.count);
    wallet.Write(out, "player_items");
  }
  return out.str();
}

}  // namespace zarvik::serverdb
