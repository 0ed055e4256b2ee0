#pragma once
// A scenario's characters for a real server: the SQL that puts the stand's account, character
// and money, and every scripted player with its account and wallet, into a fresh database of
// The Forgotten Server 1.2 (after its schema.sql).
#include <cstdint>
#include <functional>
#include <string>

#include "sim/scenario.h"

namespace zarvik::serverdb {

// The server's id of a client id (0 when unknown).
using ServerIdOf = std::function<int32_t(int32_t client_id)>;

// The depot number of the stand's locker on the stock map: depot chest rows hang from it.
inline constexpr int32_t kStandDepot = 1;
// The town the characters belong to (its temple is where the server sends a lost character).
inline constexpr int32_t kTown = 1;

// The stand's items as the simulated client builds them (a bag in the backpack slot with the
// crystal stacks, the brown backpack of platinum at its slot and the loose platinum; or all of
// it in the depot chest; the depot crystal; the party hat), each player's wallet and carried
// items in a backpack, and every character with `lastlogin` 1 (0 would make the server run its
// first-login script, which fills the bag and opens the outfit window). Accounts: the stand's
// is the scenario's login, each player's is `PlayerAccounts` of the names (password = name).
// Players log in on the booth hall north of the stand, two rows of eight squares.
// Throws Error naming an item the server does not know.
std::string ScenarioSql(const sim::Scenario& scenario, const ServerIdOf& server_id);

}  // namespace zarvik::serverdb
