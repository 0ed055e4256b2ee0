#pragma once
// The one reader of the counter, the main container and the platinum backpack, the reconcile
// step that hands what they show to the custody books after every wait, and the means by which
// the stand's procedures enter a move before they send it and collect its outcome.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/custody.h"
#include "game/round_record.h"
#include "game/round_settings.h"
#include "game/stand.h"

namespace zarvik::game {

struct CounterStack {
  int32_t container = 0;  // index in the open-container list
  int32_t slot = 0;
  int32_t item_id = 0;
  int32_t count = 0;
};
// The coin stacks of the counter's field: the browse field that is not the depot's. Nothing
// when no such field is open (a container of another name in its place, as while the client
// logs in, is no counter).
std::optional<std::vector<CounterStack>> ReadCounter(Stand& stand);

// What the client shows now.
Sight ReadSight(Stand& stand);

// Reconciles the books with what the client shows. Lots nobody collects are booked here: a
// stake that arrived after its round, a payout drop that landed after it; money no lot explains
// is the stand's, with a debug-log line and the alarm.
void ReconcileNow(Stand& stand);

// Enters a move of `worth` of the owner's coins from one place to another, then sends it; its
// seq, collected by the caller.
int64_t SendCoinMove(Stand& stand, const std::string& owner, Place from, Place to, int64_t worth,
                     const std::string& message, const std::function<void()>& send);

struct Collected {
  int64_t sent = 0;
  int64_t arrived = 0;
  int64_t pending = 0;  // still in flight: booked by the reconcile step when it settles
};
// What became of the lots; they are no longer the caller's to collect.
Collected Collect(Stand& stand, const std::vector<int64_t>& seqs);
// Whether any of the lots is still in flight.
bool AnyPending(const Stand& stand, const std::vector<int64_t>& seqs);
// Whether a lot on its way off the counter or onto it is still in flight.
bool CounterLotsInFlight(const Stand& stand);

// Opens the platinum backpack, an action sent after every move before it (a few tries while lag
// holds the use back), waits until it shows, goes back up and waits for the main container:
// every lot sent before the opening has then arrived or never will, and the books say which.
// False when no opening was seen (no brown backpack, a lag longer than the tries) or the main
// container did not show again.
bool AwaitFence(Stand& stand);

// Whether the stand may send coin moves into or out of container 0: no opening of the backpack
// it sent is still unsettled, or a fence now settles it (while none does, nothing is moved).
bool OpeningSettled(Stand& stand);

// Waits until container 0 shows the main container, as long as a container up held by lag may
// take; whether it does.
bool AwaitMainContainerShown(Stand& stand);

// The player bets beside coins in doubt that they may have laid while the stand could not see
// the counter: with them the stake is within the limits, so they are the player's now (a
// debug-log line for each). A bet those coins would take beyond the limits claims nothing.
void ClaimUnseenLay(Stand& stand, const std::string& player, int32_t min_bid, int32_t max_bid);

// Moves a share of the bag from one owner to another (a loss, a win's winnings).
void TransferShare(Stand& stand, const std::string& from, const std::string& to, int64_t worth);

// Books a row for the ledger, when one listens.
void BookRow(Stand& stand, RoundRecord record);
// Books a row the caller has finished (main_after included).
void BookFinishedRow(Stand& stand, const RoundRecord& record);

}  // namespace zarvik::game
