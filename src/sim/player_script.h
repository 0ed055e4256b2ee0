#pragma once
// Scripted players: they arrive, step onto the betting spot, lay coins on the counter, say their
// command, wait for the result, pick up what lies on the counter and leave. Junk throwers lay
// foreign items on the counter or the depot square. Everything they do is timed on the
// simulated client's clock and drawn from its seed, so a run repeats exactly.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/world.h"

namespace zarvik::sim {

struct PlayerStep {
  enum class Kind {
    kWait,         // just the delay
    kWalkToSpot,   // step onto the betting spot (waits while someone else stands there)
    kWalkTo,       // walk to `where`
    kLayStake,     // lay `crystal` and `platinum` coins from the wallet on the counter
    kSay,          // say `text` (the chat line carries "[level]")
    kAwaitResult,  // wait until the stake was taken and the result is in, or `timeout_ms`
    kPickUp,       // pick up every coin lying on the counter
    kThrow,        // lay `count` of `item_id` (taken from what it carries) on `where`
    kLeave,        // walk off and go out of view
    // Players in a hurry: each waits for a moment of the round (or `timeout_ms`), so that the
    // next step falls into it.
    kAwaitTake,    // until coins leave the counter after the player's last lay (the loot)
    kAwaitRoll,    // until the die is used after this step starts (the roll)
    kAwaitLogout,  // until the stand's character is out of the game
    kAwaitLay,     // until someone lays coins on the counter after this step starts
    // What real players do to a stand's things; each needs the player within one square of
    // the thing (of the stand's character for a push), as the server does.
    kUseDie,       // uses the die on the depot square (a roll of its own)
    kTakeItem,     // moves `item_id` (the die: any face) from the depot square into its own
                   // belongings, or onto `where`
    kTakeCoins,    // takes `crystal` and `platinum` coins (none named: all) from the counter
    kPushStand,    // pushes the stand's character onto `where` (default: the free square
                   // beside it away from the depot)
  };
  Kind kind = Kind::kWait;
  int64_t delay_ms = 0;  // pause before the step
  std::string text;
  int32_t crystal = 0;
  int32_t platinum = 0;
  int32_t gold = 0;    // kLayStake: gold coins too (they are no money of the stand's)
  int32_t stacks = 1;  // kLayStake: the coins split into this many stacks, kinds alternating
  int32_t item_id = 0;
  int32_t count = 1;
  std::optional<Position> where;  // kWalkTo; kThrow (default: the counter)
  int64_t timeout_ms = 20000;     // kAwaitResult
};

struct PlayerScript {
  std::string name;
  int32_t level = 50;
  int64_t arrive_ms = 0;
  int32_t look_type = 128;
  int32_t wallet_crystal = 0;  // in stacks of up to 100
  int32_t wallet_platinum = 0;
  std::vector<Item> carried;  // anything else, such as junk to throw
  std::vector<PlayerStep> steps;
};

// How a scripted player's bet went, as the player saw it.
enum class BetOutcome {
  kNone,     // no bet, or the player is still busy
  kWon,      // coins came back onto the counter after the stake was taken
  kLost,     // the stake was taken and nothing came back before the timeout
  kRefused,  // the stake was never taken
};

struct PlayerRecord {
  std::string name;
  uint32_t creature_id = 0;
  int64_t arrived_ms = -1;
  int64_t left_ms = -1;
  int64_t laid = 0;       // worth laid on the counter, in platinum coins
  int64_t picked_up = 0;  // worth picked up from the counter
  // Worth left lying on the counter when the player walked off without picking it up (their
  // stake, or a payout they did not wait for).
  int64_t left_behind = 0;
  // Worth of the stand's money the player carries, at the start and now.
  int64_t wallet_start = 0;
  int64_t wallet_now = 0;
  int64_t last_lay_ms = -1;     // when it last laid coins on the counter
  int64_t last_pickup_ms = -1;  // when it last picked coins up
  // Worth it took from the counter with a take_coins step (coins that were not its own).
  int64_t taken = 0;
  BetOutcome outcome = BetOutcome::kNone;
};

// A step of the kind after the delay, every other field at its default.
PlayerStep MakeStep(PlayerStep::Kind kind, int64_t delay_ms = 0);

// A player who walks onto the spot, lays the stake, says the command, waits for the result,
// picks up the counter (when `pick_up`) and leaves. The wallet holds exactly the stake plus
// `spare_platinum`.
PlayerScript Bettor(const std::string& name, int32_t level, int64_t arrive_ms, int32_t crystal,
                    int32_t platinum, const std::string& command, bool pick_up = true,
                    int32_t spare_platinum = 0);

// A passer-by who throws `count` of `item_id` onto the square and walks on.
PlayerScript JunkThrower(const std::string& name, int64_t arrive_ms, int32_t item_id, int32_t count,
                         Position where);

// A line said by a creature that is not a player: "HH:MM Name: text", no level.
struct NpcLine {
  int64_t at_ms = 0;
  std::string name;
  std::string text;
};

}  // namespace zarvik::sim
