#pragma once
// Every player's books: what their wallet did beside what the rounds booked for them. A player's
// coins must go out and come back exactly as the ledger's rows for that name say (taken, paid);
// coins they left lying on the counter when they walked off count as come back to them.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/ledger.h"
#include "game/round_record.h"
#include "sim/player_script.h"

namespace zarvik::headless {

// What the rounds booked for each name, in time order, so that the books can be closed at each
// departure and not only at the end. It listens beside the ledger and passes every round on.
class RoundsByName : public game::RoundObserver {
 public:
  struct Booked {
    int64_t at_ms = 0;
    int64_t taken = 0;
    int64_t paid = 0;
  };
  explicit RoundsByName(game::RoundObserver* next) : next_(next) {}
  void OnRound(const game::RoundRecord& record) override;
  const std::map<std::string, std::vector<Booked>>& rounds() const { return rounds_; }

 private:
  game::RoundObserver* next_;
  std::map<std::string, std::vector<Booked>> rounds_;
};

struct PlayerBook {
  std::string name;
  int64_t wallet_change = 0;  // worth in platinum coins, picked up minus laid
  int64_t left_behind = 0;    // on the counter when they left (or at the end, still there)
  int64_t taken = 0;          // the ledger's rows for the name
  int64_t paid = 0;
  bool reconciled = true;     // wallet_change + left_behind == paid - taken
  int64_t at_ms = 0;          // the first departure (or the end) at which they did not balance;
                              // when they do, the last departure or the end
};

struct Books {
  std::vector<PlayerBook> players;  // by name, in the order the names first came by
  bool reconciled = true;
  // The first book that does not balance (earliest `at_ms`); empty when all do.
  std::string first_unreconciled;
  int64_t first_unreconciled_ms = -1;
};

// Players of the same name share one book, as the ledger knows them by name; it is closed at each
// of their departures against the rounds booked until then, and at the end. `counter_worth` is
// what lies on the counter at `end_ms`: it is the share of the player still there who laid last
// and has not picked up since.
Books KeepBooks(const std::vector<sim::PlayerRecord>& players, const RoundsByName& booked,
                int64_t counter_worth, int64_t end_ms);

}  // namespace zarvik::headless
