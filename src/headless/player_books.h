#pragma once
// Every player's books: what their wallet did beside what the rounds booked for them. A player's
// coins must go out and come back exactly as the ledger's rows for that name say (taken, paid);
// coins they left lying on the counter when they walked off count as come back to them.
#include <cstdint>
#include <string>
#include <vector>

#include "app/ledger.h"
#include "sim/player_script.h"

namespace zarvik::headless {

struct PlayerBook {
  std::string name;
  int64_t wallet_change = 0;  // worth in platinum coins, picked up minus laid
  int64_t left_behind = 0;    // on the counter when they left (or at the end, still there)
  int64_t taken = 0;          // the ledger's rows for the name
  int64_t paid = 0;
  bool reconciled = true;     // wallet_change + left_behind == paid - taken
  int64_t at_ms = 0;          // when the books were closed: the last departure, or the end
};

struct Books {
  std::vector<PlayerBook> players;  // by name, in the order the names first came by
  bool reconciled = true;
  // The first book that does not balance (earliest `at_ms`); empty when all do.
  std::string first_unreconciled;
  int64_t first_unreconciled_ms = -1;
};

// Players of the same name share one book, as the ledger knows them by name. `counter_worth` is
// what lies on the counter at `end_ms`: it is the share of the player still there who laid last
// and has not picked up since.
Books KeepBooks(const std::vector<sim::PlayerRecord>& players, const app::Ledger& ledger,
                int64_t counter_worth, int64_t end_ms);

}  // namespace zarvik::headless
