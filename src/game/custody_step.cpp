#include "game/custody_step.h"

#include <algorithm>

#include "client/address_math.h"
#include "client/battle_list.h"
#include "client/containers.h"
#include "common/convert.h"
#include "game/chat_reader.h"
#include "game/custody_journal.h"
#include "game/item_operations.h"
#include "game/money.h"
#include "game/round_record.h"
#include "game/slot_scan.h"
#include "game/stake.h"
#include "game/stand_guard.h"

namespace zarvik::game {
namespace {

constexpr const char* kBrowseField = "Browse Field";
constexpr int kFenceTries = 4;
constexpr int64_t kPollMs = 100;
// A use is carried out within the server's 2 s task expiry of its arrival; a little more covers
// the latency.
constexpr int64_t kOpenWaitMs = 2500;
// The server holds an action back until the one before is this long past, and a newer action
// replaces the one held: the opening waits so long that a move held so goes ahead.
constexpr int64_t kTimeBetweenActionsMs = 250;
// A container up never expires: it is carried out once the lag is over.
constexpr int64_t kUpWaitMs = 10000;

int64_t OrZero(int32_t count) { return count < 0 ? 0 : count; }

bool WaitUntil(Stand& stand, const std::function<bool()>& done, int64_t max_ms) {
  for (int64_t waited = 0; !done(); waited += kPollMs) {
    if (waited >= max_ms) return false;
    stand.Sleep(kPollMs);
  }
  return true;
}

RoundRecord Row(Stand& stand, const std::string& player, const char* command) {
  RoundRecord record;
  record.virtual_ms = stand.clock.MonotonicMs();
  record.local = stand.clock.Now();
  record.player = player;
  record.command = command;
  return record;
}

// A lot that settled with no procedure waiting for it.
void BookLate(Stand& stand, const Flight& f) {
  if (f.from == Place::kCounter) {
    RoundRecord record = Row(stand, f.owner, "late");
    record.result = RoundResult::LateStake;
    record.counter = f.worth;
    record.taken = f.worth;
    stand.mem.todbg("LATE STAKE: " + IntToStr(f.worth) + " of " + f.owner +
                    " arrived after its round, owed to them");
    BookRow(stand, record);
  } else if (f.to == Place::kCounter) {
    RoundRecord record = Row(stand, f.owner, "late");
    record.result = RoundResult::Unclaimed;
    record.paid = f.worth;
    stand.mem.todbg("LATE PAYOUT: " + IntToStr(f.worth) + " to " + f.owner +
                    " landed after the read-back");
    BookRow(stand, record);
  }
}

// A player within reach of the counter who is neither on the spot nor the stand; "" for none.
std::string BystanderAtCounter(Stand& stand, const std::string& on_spot) {
  client::TMemory& mem = stand.mem;
  const model::MapSquare at = SelfSquare(stand);
  const int32_t counter_x = client::AddressSum(at.x, -1);
  const int32_t row = client::AddressSum(at.y, stand.main.Checked("CheckBox2") ? 1 : -1);
  for (int32_t index : client::CreaturesNextTo(mem, counter_x, row, at.z)) {
    if (index == stand.state.SelfIndex) continue;
    const std::string name = client::CreatureName(mem, index);
    if (!name.empty() && name != on_spot) return name;
  }
  return "";
}

// The bystander seen now, or at a look a moment ago: a hand that takes and walks off between
// two looks of the stand was seen standing there before.
std::string Bystander(Stand& stand, const std::string& on_spot) {
  constexpr int64_t kRememberedMs = 2500;
  StandCustody& c = stand.custody;
  const int64_t now = stand.clock.MonotonicMs();
  const std::string seen = BystanderAtCounter(stand, on_spot);
  if (!seen.empty()) {
    c.bystander = seen;
    c.bystander_ms = now;
    return seen;
  }
  if (c.bystander != on_spot && now - c.bystander_ms <= kRememberedMs) return c.bystander;
  return "";
}

std::string Whose(const std::string& owner) { return owner.empty() ? "the stand" : owner; }

void LogClaims(Stand& stand, const std::vector<CounterChange>& claimed) {
  for (const CounterChange& c : claimed) {
    stand.mem.todbg("CLAIMED: " + IntToStr(c.worth) + " on the counter, " + c.owner +
                    "'s before the stand lost sight of it, booked as picked up by " + c.owner +
                    " and laid by " + c.by);
  }
}

}  // namespace

std::optional<std::vector<CounterStack>> ReadCounter(Stand& stand) {
  std::optional<std::vector<CounterStack>> found;
  for (int32_t index : {1, 2}) {
    if (client::ContainerName(stand.mem, index) != kBrowseField) continue;
    const client::ContainerView view = client::ReadContainer(stand.mem, index);
    if (client::IsDepotField(stand.mem, view)) continue;
    std::vector<CounterStack>& coins = found ? *found : found.emplace();
    for (int32_t slot = 0; slot < LiveSlots(view); ++slot) {
      const int32_t item = client::SlotItemId(stand.mem, view, slot);
      if (!IsCoin(item)) continue;
      const int32_t count = client::SlotCount(stand.mem, view, slot);
      coins.push_back({index, slot, item, count <= 0 ? 1 : count});
    }
  }
  return found;
}

Sight ReadSight(Stand& stand) {
  StandCustody& c = stand.custody;
  Sight sight;
  sight.on_spot = CurrentPlayer(stand);
  if (const auto counter = ReadCounter(stand)) {
    int64_t& worth = sight.counter.emplace(0);
    for (const CounterStack& s : *counter) worth += CoinWorth(s.item_id) * s.count;
    const std::string bystander = Bystander(stand, sight.on_spot);
    const auto expected = c.books.Expected(Place::kCounter);
    if (expected && worth < *expected) sight.bystander = bystander;
  }
  const std::string name = client::ContainerName(stand.mem, 0);
  if (name.empty()) {
    c.backpack_open = false;  // the containers closed (a kick, a logout): nothing open stays so
    return sight;
  }
  if (ShowsMainContainer(stand)) {
    c.backpack_open = false;
    c.up_on_its_way = false;
    c.main_name = name;
  } else if (c.backpack_open && name == c.backpack_name) {
    sight.backpack = OrZero(client::CountInMainBp(stand.mem, client::kPlatinumCoin));
    return sight;
  } else if (name != c.main_name) {
    return sight;  // the backpack, opened when the stand no longer waited for it
  }
  sight.main = MainBpMoney(stand);
  return sight;
}

namespace {

// Notes spans in which the stand saw neither the counter nor the bag.
void NoteLook(StandCustody& c, const Sight& sight, int64_t now) {
  constexpr int64_t kMoment = 1500;
  constexpr size_t kSpansKept = 16;
  if (c.first_try_ms < 0) c.first_try_ms = now;
  if (!sight.counter && !sight.main && !sight.backpack) return;
  const int64_t since = c.last_look_ms >= 0 ? c.last_look_ms : c.first_try_ms;
  if (now - since > kMoment) {
    c.unseen.emplace_back(since, now);
    if (c.unseen.size() > kSpansKept) c.unseen.erase(c.unseen.begin());
  }
  c.last_look_ms = now;
}

}  // namespace

void ReconcileNow(Stand& stand) {
  // What one reading settled, and the rows it books, go to the disk as one line.
  const journal::JournalBatch batch(stand.journal);
  StandCustody& c = stand.custody;
  const Sight sight = ReadSight(stand);
  NoteLook(c, sight, stand.clock.MonotonicMs());
  const Reconciled r = c.books.Reconcile(sight);
  for (const Flight& f : r.arrived) {
    if (c.collected.erase(f.seq) == 0) BookLate(stand, f);
  }
  for (const Flight& f : r.returned) c.collected.erase(f.seq);
  for (const CounterChange& p : r.picked_up) {
    if (p.by == p.owner) continue;
    stand.mem.todbg("COINS TAKEN: " + IntToStr(p.worth) + " of " + Whose(p.owner) +
                    " taken off the counter by " + Whose(p.by) + ", booked as " + Whose(p.owner) +
                    "'s loss");
    if (stand.rounds) {
      stand.rounds->OnCoinsTaken({stand.clock.MonotonicMs(), p.owner, p.by, p.worth});
    }
  }
  for (const CounterChange& d : r.in_doubt) {
    stand.mem.todbg("COUNTER UNSEEN: " + d.by + " stands on the spot beside " +
                    IntToStr(d.worth) + " of " + d.owner +
                    "'s, laid before the stand lost sight of the counter: " + d.by + "'s if " +
                    d.by + " bets with them");
  }
  for (const Unmatched& u : r.unmatched) {
    ++c.unmatched;
    stand.mem.todbg("MONEY UNMATCHED: " + IntToStr(u.worth) + " in the " + PlaceName(u.place) +
                    " that no move explains, booked as the stand's");
    PlayAlarm(stand);
  }
  RecordBooks(stand);
}

int64_t SendCoinMove(Stand& stand, const std::string& owner, Place from, Place to, int64_t worth,
                     const std::string& message, const std::function<void()>& send) {
  // A reading first: the books know the places as they are before the move.
  ReconcileNow(stand);
  const int64_t seq =
      stand.custody.books.Enter(owner, from, to, worth, message, stand.clock.MonotonicMs());
  stand.custody.collected.insert(seq);
  RecordBooks(stand);  // on the disk before the move is sent
  send();
  return seq;
}

Collected Collect(Stand& stand, const std::vector<int64_t>& seqs) {
  ReconcileNow(stand);  // what the client shows now, however the wait before ended
  Collected out;
  for (int64_t seq : seqs) {
    const Flight* flight = nullptr;
    for (const Flight& f : stand.custody.books.InFlight()) {
      if (f.seq == seq) flight = &f;
    }
    const auto outcome = stand.custody.books.Outcome(seq);
    if (outcome) {
      out.sent += outcome->arrived + outcome->returned;
      out.arrived += outcome->arrived;
    }
    if (flight) {
      out.sent += flight->worth;
      out.pending += flight->worth;
    }
    stand.custody.collected.erase(seq);
  }
  return out;
}

bool AnyPending(const Stand& stand, const std::vector<int64_t>& seqs) {
  return std::any_of(seqs.begin(), seqs.end(),
                     [&](int64_t seq) { return stand.custody.books.Pending(seq); });
}

bool CounterLotsInFlight(const Stand& stand) {
  const std::vector<Flight>& flights = stand.custody.books.InFlight();
  return std::any_of(flights.begin(), flights.end(), [](const Flight& f) {
    return f.from == Place::kCounter || f.to == Place::kCounter;
  });
}

namespace {

// The opening `seq` showed the backpack in place of the main container: every lot sent before it
// has been dealt with. The books read the backpack, and the stand goes back up.
bool SeenOpen(Stand& stand, int64_t seq) {
  stand.custody.books.Fence(seq);
  stand.custody.opening_unsettled = false;
  stand.custody.backpack_open = true;
  stand.custody.backpack_name = client::ContainerName(stand.mem, 0);
  ReconcileNow(stand);
  LeaveBackpack(stand);
  return AwaitMainContainerShown(stand);
}

}  // namespace

bool OpeningSettled(Stand& stand) {
  if (!stand.custody.opening_unsettled) return true;
  if (AwaitFence(stand)) return true;
  stand.mem.todbg("PC BACKPACK OPENING UNSETTLED: no coin is moved until it is");
  return false;
}

bool AwaitMainContainerShown(Stand& stand) {
  return WaitUntil(stand, [&] { return ShowsMainContainer(stand); }, kUpWaitMs);
}

bool AwaitFence(Stand& stand) {
  StandCustody& c = stand.custody;
  int64_t opening = 0;  // the last opening sent and not seen within its wait
  for (int attempt = 0; attempt < kFenceTries; ++attempt) {
    stand.Sleep(kTimeBetweenActionsMs);
    if (!ShowsMainContainer(stand)) {
      // The opening sent before showed just after its wait ran out: it is the fence all the
      // same. So is one left unsettled earlier: no coin was moved since it was sent.
      if (opening != 0) return SeenOpen(stand, opening);
      const bool late_opening = c.opening_unsettled && !c.up_on_its_way &&
                                !client::ContainerName(stand.mem, 0).empty();
      return late_opening && SeenOpen(stand, c.books.EnterAction());
    }
    opening = stand.custody.books.EnterAction();
    if (!OpenPcBackpack(stand)) return false;
    if (WaitUntil(stand, [&] { return !ShowsMainContainer(stand); }, kOpenWaitMs)) {
      return SeenOpen(stand, opening);
    }
  }
  // The last opening may still be carried out: nothing may go into container 0 until it settles.
  if (opening != 0) c.opening_unsettled = true;
  return false;
}

void TransferShare(Stand& stand, const std::string& from, const std::string& to, int64_t worth) {
  stand.custody.books.Transfer(from, to, worth);
  RecordBooks(stand);
}

void BookRow(Stand& stand, RoundRecord record) {
  record.main_after = stand.custody.books.Expected(Place::kMain).value_or(0);
  BookFinishedRow(stand, record);
}

void BookFinishedRow(Stand& stand, const RoundRecord& record) {
  RowsBooked& booked = stand.custody.rows_booked[record.player];
  booked.taken += record.taken;
  booked.paid += record.paid;
  // The row and the owed amounts that no longer count what it books: one line on the disk, so
  // that a crash can neither book the round twice nor forget what is owed.
  const journal::JournalBatch batch(stand.journal);
  if (stand.rounds) stand.rounds->OnRound(record);
  RecordBooks(stand);
}

void ClaimUnseenLay(Stand& stand, const std::string& player, int32_t min_bid, int32_t max_bid) {
  Custody& books = stand.custody.books;
  const int64_t claim = books.InDoubtFor(player);
  const int64_t stake = books.OnCounter(player) + claim;
  if (claim == 0 || stake < min_bid || stake > max_bid) return;
  LogClaims(stand, books.Claim(player));
  RecordBooks(stand);
}

}  // namespace zarvik::game
