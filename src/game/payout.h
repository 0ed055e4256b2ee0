#pragma once
// Paying a win: winnings from the stake and the payout settings, the win item and text, the
// coins dropped onto the payout square, and the tidying afterwards.
#include <cstdint>
#include <optional>
#include <string>

#include "game/coin_drops.h"
#include "game/stand.h"

namespace zarvik::game {

struct PayoutResult {
  int64_t total = 0;      // stake plus winnings, what the player is owed
  int64_t paid = 0;       // what was seen to arrive on the counter
  int64_t shortfall = 0;  // total - paid: still the player's, in the bag or on its way
};

// Winnings of High, Low, Odd and Even by the selected "Payout:" entry (100, 90, 80, 70 % with
// halves to the even neighbour). A typed text selects no entry: "N%" (N from 0 to 1000) pays
// that rate the same way; any other text pays no winnings, the stake alone comes back.
int64_t PayOutWinnings(int64_t stake, int item_index, const std::string& text);
// The rate a typed "Payout:" text stands for, in percent; nullopt when it is not "N%".
std::optional<int32_t> TypedPayoutPercent(const std::string& text);
// Winnings of Numbers: the rate its box shows, slider position x 50 %, the remainder dropped.
int64_t NumbersWinnings(int64_t stake, int slider_position);

// Pays the winner of a stake that is their share of the bag: the winnings become theirs too,
// and the whole is dropped onto the payout square.
PayoutResult PayOut(Stand& stand, const RoundSettings& settings, const std::string& winner,
                    int64_t stake);
PayoutResult PayOutNumbers(Stand& stand, const RoundSettings& settings, const std::string& winner,
                           int64_t stake);
// Drops `amount` of the owner's share back onto the payout square.
Dropped HandBack(Stand& stand, const RoundSettings& settings, const std::string& owner,
                 int64_t amount);

}  // namespace zarvik::game
