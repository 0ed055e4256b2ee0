#pragma once
// The stake of a round: the coin stacks counted in the counter's first two slots, and the loot
// that moves exactly those coins into the main container. Coins laid after the count, or lying
// below the first two slots, are not the stake and stay on the counter.
#include <cstdint>
#include <string>
#include <vector>

#include "game/round_settings.h"
#include "game/stand.h"

namespace zarvik::game {

struct CountedStack {
  int32_t container = 0;  // index in the open-container list (1 or 2)
  int32_t item_id = 0;
  int32_t count = 0;  // as counted, at least 1
};

struct CountedStake {
  std::vector<CountedStack> stacks;  // crystal and platinum in the loot's order
  int64_t Worth() const;
};

// What a coin is worth in platinum coins (a crystal coin 100); whether an item is one of the two.
int64_t CoinWorth(int32_t item_id);
bool IsCoin(int32_t item_id);

// Moves `count` coins of the owner's from the stack at `slot` of open container `container`
// into container 0 at the loot slot, entered in the books first; logs the loot and waits the
// loot delay. The move's seq.
int64_t LootStack(Stand& stand, const RoundSettings& settings, const std::string& owner,
                  int32_t container, int32_t item_id, int32_t slot, int32_t count);

// The coins of slots 0 and 1 of the two browse fields, as the loot can reach them (never a
// field named like container 0).
CountedStake CountStake(Stand& stand);
// Moves each counted stack's coins, no more, from the first stack of its kind in its field that
// still holds them, into container 0 as the player's stake; waits the loot delay after each
// move. The seqs of the moves sent.
std::vector<int64_t> LootCounted(Stand& stand, const RoundSettings& settings,
                                 const std::string& player, const CountedStake& stake);

}  // namespace zarvik::game
