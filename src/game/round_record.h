#pragma once
// One record per round the stand plays, refused rounds included, and one per theft off the
// counter, for whoever keeps the books (the round ledger, the headless report). The stand works
// the same with no listener.
#include <cstdint>
#include <string>

#include "platform/types.h"

namespace zarvik::game {

enum class Game { High, Low, Odd, Even, Numbers };

enum class RoundResult {
  Win,
  Loss,
  RefusedAtLimits,  // the stake lay outside the bid limits; nothing was taken
  NothingTaken,     // the stake was within the limits but no money arrived in the main container
  NoDie,            // no face of 1 to 6 to play on; a stake taken went back onto the counter
  LateStake,        // a stake that arrived after its round, handed back (shortfall: kept)
  Unclaimed,        // coins a player left on the counter, taken into keeping for them
  Missed,           // a bet the stand's own line hid, whose player had left before it was played
  ForeignRoll,      // someone else rolled the die before the stand read it; the stake went back
  OffSquare,        // the character stood off its square; nothing was taken
};

struct RoundRecord {
  int64_t virtual_ms = 0;     // the clock's monotonic time when the round began
  platform::LocalTime local;  // local time when the round began
  std::string player;         // who gave the command
  Game game = Game::High;
  std::string command;  // the command as read ("h", "odd", "3", ...)
  int64_t counter = 0;  // the money lying on the counter when the round began (the stake)
  int64_t taken = 0;    // the money that actually arrived in the main container
  int32_t face = -1;    // the face read after the roll; -1 when no roll took place
  RoundResult result = RoundResult::Loss;
  int64_t paid = 0;             // stake plus winnings actually dropped to the player
  int64_t shortfall = 0;        // what the stand owed but could not drop
  bool stake_mismatch = false;  // what arrived in the main container is not what left the counter
  int64_t main_before = 0;      // money in the main container before the stake was taken
  int64_t main_after = 0;       // money in the main container when the round ended
};

// Coins someone took off the counter that were another's, as the stand booked them: the owner's
// loss and the taker's gain, never a round.
struct CoinsTaken {
  int64_t virtual_ms = 0;  // when the stand saw them gone
  std::string owner;       // whose they were ("" the stand)
  std::string by;          // who took them
  int64_t worth = 0;
};

struct RoundObserver {
  virtual ~RoundObserver() = default;
  virtual void OnRound(const RoundRecord& record) = 0;
  virtual void OnCoinsTaken(const CoinsTaken&) {}
};

const char* GameName(Game game);
const char* RoundResultName(RoundResult result);

}  // namespace zarvik::game
