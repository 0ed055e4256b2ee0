#include "headless/server_books.h"

namespace zarvik::headless {

ServerBooks ReconcileDatabase(const std::map<std::string, serverdb::CharacterCoins>& before,
                              const std::map<std::string, serverdb::CharacterCoins>& after,
                              const std::string& stand, const Books& books) {
  std::map<std::string, int64_t> expected;
  int64_t stand_expected = 0;
  for (const PlayerBook& b : books.players) {
    expected[b.name] = b.paid - b.taken - b.on_counter;
    stand_expected += b.taken - b.paid;
  }
  expected[stand] = stand_expected;

  ServerBooks result;
  result.reconciled = true;
  const auto check = [&](const std::string& name) {
    CharacterCheck c;
    c.name = name;
    c.stand = name == stand;
    if (auto it = before.find(name); it != before.end()) c.before = it->second;
    if (auto it = after.find(name); it != after.end()) c.after = it->second;
    c.change = c.after.Worth() - c.before.Worth();
    auto want = expected.find(name);
    c.expected = want == expected.end() ? 0 : want->second;
    c.exact = c.change == c.expected;
    if (!c.exact) result.reconciled = false;
    result.characters.push_back(c);
  };
  check(stand);
  for (const auto& [name, coins] : after) {
    if (name != stand) check(name);
  }
  for (const auto& [name, want] : expected) {
    if (after.count(name) == 0) {
      result.missing.push_back(name);
      result.reconciled = false;
    }
  }
  return result;
}

}  // namespace zarvik::headless
