#include "serverdb/accounts.h"

#include <algorithm>
#include <set>

namespace zarvik::serverdb {

std::string AccountName(const std::string& character) {
  std::string name;
  for (char c : character) {
    if (c >= 'A' && c <= 'Z') name += static_cast<char>(c - 'A' + 'a');
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) name += c;
  }
  return name.empty() ? "player" : name;
}

std::vector<Account> PlayerAccounts(const std::vector<std::string>& characters,
                                    const std::vector<std::string>& reserved) {
  std::vector<Account> accounts;
  std::set<std::string> taken(reserved.begin(), reserved.end());
  for (const std::string& character : characters) {
    const bool known = std::any_of(accounts.begin(), accounts.end(),
                                   [&](const Account& a) { return a.character == character; });
    if (known) continue;
    std::string name = AccountName(character);
    for (int n = 2; taken.count(name) != 0; ++n) name = AccountName(character) + std::to_string(n);
    taken.insert(name);
    accounts.push_back({character, name});
  }
  return accounts;
}

}  // namespace zarvik::serverdb
