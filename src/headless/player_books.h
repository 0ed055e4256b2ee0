#pragma once
// Every player's books: what their wallet did beside what the stand booked for them. A player's
// coins must go out and come back exactly as the ledger's rows for that name say (taken, paid),
// and as the stand booked coins taken off the counter by someone other than their owner (the
// owner's loss, the taker's gain); coins they left lying on the counter must have gone into the
// stand's keeping, booked for them, before the next player's round, and only what still lies
// there at the end counts as theirs.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/ledger.h"
#include "game/round_record.h"
#include "sim/player_script.h"

namespace zarvik::headless {

// What the stand booked for each name, in time order, so that the books can be closed at each
// departure and not only at the end: the rounds, and the coins taken off the counter that were
// another's. It listens beside the ledger and passes everything on.
class RoundsByName : public game::RoundObserver {
 public:
  struct Booked {
    int64_t at_ms = 0;
    int64_t taken = 0;
    int64_t paid = 0;
    int64_t lost = 0;    // of their coins, taken off the counter by someone else
    int64_t gained = 0;  // of another's coins, taken off the counter by them
  };
  explicit RoundsByName(game::RoundObserver* next) : next_(next) {}
  void OnRound(const game::RoundRecord& record) override;
  void OnCoinsTaken(const game::CoinsTaken& taken) override;
  const std::map<std::string, std::vector<Booked>>& rounds() const { return rounds_; }
  // The losses and gains, by name; the stand's own coins ("") have no book here.
  const std::map<std::string, std::vector<Booked>>& thefts() const { return thefts_; }

 private:
  game::RoundObserver* next_;
  std::map<std::string, std::vector<Booked>> rounds_;
  std::map<std::string, std::vector<Booked>> thefts_;
};

struct PlayerBook {
  std::string name;
  int64_t wallet_change = 0;  // worth in platinum coins, picked up minus laid
  int64_t left_behind = 0;    // on the counter when they walked off without picking up
  int64_t on_counter = 0;     // theirs on the counter at the end (the one who laid last)
  int64_t taken = 0;          // the ledger's rows for the name, coins kept for them included
  int64_t paid = 0;
  int64_t lost = 0;           // booked as taken from them off the counter by someone else
  int64_t gained = 0;         // booked as taken by them off the counter, another's
  bool reconciled = true;     // wallet_change + on_counter == paid - taken - lost + gained
  int64_t at_ms = 0;          // the first closing at which they did not balance; when they do,
                              // the last closing
};

struct Books {
  std::vector<PlayerBook> players;  // by name, in the order the names first came by
  bool reconciled = true;
  // The first book that does not balance (earliest `at_ms`); empty when all do.
  std::string first_unreconciled;
  int64_t first_unreconciled_ms = -1;
};

// Players of the same name share one book, as the ledger knows them by name; it is closed for
// each of them against what was booked until then: at the departure, or, when their coins were
// still lying on the counter, just before another name's next round (or at the end).
// `counter_worth` is what lies on the counter at `end_ms`: it is the share of the player closed
// at the end who laid last and has not picked up since.
Books KeepBooks(const std::vector<sim::PlayerRecord>& players, const RoundsByName& booked,
                int64_t counter_worth, int64_t end_ms);

}  // namespace zarvik::headless
