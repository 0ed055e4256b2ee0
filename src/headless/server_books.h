#pragma once
// The second reconciliation of a run on a real server: every character's coins as the server's
// database holds them before the run and after everyone has logged out (so the server has
// saved them), against the books. The database knows nothing of the stand: it is the referee.
//
// A player's coins must have changed by what the rounds paid them minus what they took, less
// their coins still lying on the counter at the end (the map is not saved); the stand's by
// what all rounds took minus what they paid; any other character's not at all. Gold coins are
// shown but not checked: they are none of the stand's money, and thrown off they lie on the map.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "headless/player_books.h"
#include "serverdb/item_rows.h"

namespace zarvik::headless {

struct CharacterCheck {
  std::string name;
  bool stand = false;
  serverdb::CharacterCoins before, after;
  int64_t change = 0;    // after minus before, worth in platinum coins
  int64_t expected = 0;  // what the books say it must be
  bool exact = false;
};

struct ServerBooks {
  std::vector<CharacterCheck> characters;  // the stand first, then by name
  bool reconciled = false;                 // every character exact, and none missing
  std::vector<std::string> missing;        // a name of the books with no character after the run
};

ServerBooks ReconcileDatabase(const std::map<std::string, serverdb::CharacterCoins>& before,
                              const std::map<std::string, serverdb::CharacterCoins>& after,
                              const std::string& stand, const Books& books);

}  // namespace zarvik::headless
