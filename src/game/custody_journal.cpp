#include "game/custody_journal.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "client/containers.h"
#include "common/convert.h"
#include "game/custody_step.h"
#include "game/item_operations.h"
#include "game/stand.h"

namespace zarvik::game {
namespace {

// The message of a counter lot the stand dropped there (a payout, a hand-back): the cleaner
// leaves such coins to their owner.
constexpr const char* kDropped = "dropped by the stand";
constexpr const char* kStandMain = "stand main";
constexpr const char* kStandBackpack = "stand backpack";

journal::Place OnDisk(Place place) {
  switch (place) {
    case Place::kCounter:
      return journal::Place::Counter;
    case Place::kMain:
      return journal::Place::MainContainer;
    case Place::kBackpack:
      return journal::Place::PlatinumBackpack;
  }
  return journal::Place::Counter;
}

Place InBooks(journal::Place place) {
  switch (place) {
    case journal::Place::Counter:
      return Place::kCounter;
    case journal::Place::MainContainer:
      return Place::kMain;
    case journal::Place::PlatinumBackpack:
      return Place::kBackpack;
  }
  return Place::kCounter;
}

std::string CounterKey(size_t index) { return "counter " + std::to_string(index); }
std::string FlightKey(int64_t seq) { return "flight " + std::to_string(seq); }

// Worth leaving a place while in flight.
int64_t Leaving(const std::vector<Flight>& flights, Place place) {
  int64_t worth = 0;
  for (const Flight& f : flights) {
    if (f.from == place) worth += f.worth;
  }
  return worth;
}

int64_t PlayersShares(const std::map<std::string, int64_t>& shares) {
  int64_t worth = 0;
  for (const auto& [owner, share] : shares) {
    if (!owner.empty()) worth += share;
  }
  return worth;
}

// The lots of the books, in the order the journal numbers them. In the bag coins are
// interchangeable: the players' shares are owed amounts, and the stand's own coins in a place
// are what the books expect there less what is on its way out and (in the main container) the
// players' shares.
std::vector<std::pair<std::string, journal::LotChange>> Lots(const Holdings& held) {
  std::vector<std::pair<std::string, journal::LotChange>> lots;
  for (size_t i = 0; i < held.counter.size(); ++i) {
    const CounterLot& lot = held.counter[i];
    lots.push_back({CounterKey(i), {0, lot.owner, journal::Place::Counter, std::nullopt, lot.worth,
                                    lot.paid_out ? kDropped : "", 0}});
  }
  for (const Flight& f : held.flights) {
    lots.push_back({FlightKey(f.seq),
                    {0, f.owner, OnDisk(f.to), OnDisk(f.from), f.worth, f.message, f.sent_ms}});
  }
  auto stand_lot = [&](const char* key, Place place, int64_t worth) {
    if (worth != 0) lots.push_back({key, {0, "", OnDisk(place), std::nullopt, worth, "", 0}});
  };
  if (const auto it = held.expected.find(Place::kMain); it != held.expected.end()) {
    stand_lot(kStandMain, Place::kMain,
              it->second - Leaving(held.flights, Place::kMain) - PlayersShares(held.shares));
  }
  if (const auto it = held.expected.find(Place::kBackpack); it != held.expected.end()) {
    stand_lot(kStandBackpack, Place::kBackpack,
              it->second - Leaving(held.flights, Place::kBackpack));
  }
  return lots;
}

std::map<std::string, journal::OwedAmount> Owed(const Custody& books,
                                                const std::map<std::string, RowsBooked>& rows) {
  std::map<std::string, journal::OwedAmount> owed;
  for (const auto& [owner, share] : books.Held().shares) {
    if (!owner.empty()) owed[owner] = {owner, share, 0, 0};
  }
  for (const auto& [owner, book] : books.Books()) {
    if (owner.empty()) continue;
    const auto it = rows.find(owner);
    const RowsBooked booked = it == rows.end() ? RowsBooked{} : it->second;
    const int64_t taken = book.taken - booked.taken;
    const int64_t paid = book.paid - booked.paid;
    if (taken == 0 && paid == 0) continue;
    journal::OwedAmount& amount = owed[owner];
    amount.player = owner;
    amount.unbooked_taken = taken;
    amount.unbooked_paid = paid;
  }
  return owed;
}

}  // namespace

void CustodyRecorder::Record(const Custody& books, const std::map<std::string, RowsBooked>& rows,
                             const journal::BagTitles& bag, journal::Journal& journal) {
  if (!journal.IsOpen()) return;
  const journal::BagTitles titles{bag.main.empty() ? bag_.main : bag.main,
                                  bag.backpack.empty() ? bag_.backpack : bag.backpack};
  if (titles != bag_) {
    journal.AppendBag(titles);
    bag_ = titles;
  }
  std::set<int64_t> live;
  for (auto& [key, change] : Lots(books.Held())) {
    const auto known = numbers_.find(key);
    change.lot = known != numbers_.end() ? known->second : (numbers_[key] = next_lot_++);
    live.insert(change.lot);
    const auto written = written_.find(change.lot);
    if (written != written_.end() && written->second == change) continue;
    journal.AppendLot(change);  // a failure is noted once by the journal
    written_[change.lot] = change;
  }
  for (auto it = written_.begin(); it != written_.end();) {
    if (live.count(it->first) != 0) {
      ++it;
      continue;
    }
    journal::LotChange gone = it->second;
    gone.worth = 0;
    journal.AppendLot(gone);
    it = written_.erase(it);
  }
  std::erase_if(numbers_, [&](const auto& entry) { return live.count(entry.second) == 0; });

  const std::map<std::string, journal::OwedAmount> owed = Owed(books, rows);
  for (const auto& [player, amount] : owed) {
    const auto it = owed_.find(player);
    if (it != owed_.end() && it->second == amount) continue;
    journal.AppendOwed(amount);
    owed_[player] = amount;
  }
  for (auto it = owed_.begin(); it != owed_.end();) {
    if (owed.count(it->first) != 0) {
      ++it;
      continue;
    }
    journal.AppendOwed({it->first, 0, 0, 0});
    it = owed_.erase(it);
  }
}

void CustodyRecorder::Adopt(const journal::RestoredBooks& restored,
                            std::map<std::string, int64_t> numbers) {
  numbers_ = std::move(numbers);
  written_.clear();
  owed_.clear();
  for (const auto& [owner, books] : restored.owners) {
    for (const journal::LotChange& lot : books.lots) written_[lot.lot] = lot;
    if (books.owed != 0 || books.unbooked_taken != 0 || books.unbooked_paid != 0) {
      owed_[owner] = {owner, books.owed, books.unbooked_taken, books.unbooked_paid};
    }
  }
  next_lot_ = restored.next_lot;
  bag_ = restored.bag;
}

void RecordBooks(Stand& stand) {
  if (stand.journal == nullptr) return;
  // A move's lot and the counter lot it leaves, a settled lot and the owed amount it makes:
  // on the disk together.
  const journal::JournalBatch batch(stand.journal);
  StandCustody& c = stand.custody;
  c.recorder.Record(c.books, c.rows_booked, {c.main_name, c.backpack_name}, *stand.journal);
}

namespace {

// What a round cut short by the stop had moved: a row of its own, so that the ledger books
// every coin that went into the bag or out of it.
void BookCutShort(Stand& stand, const std::string& player, const journal::OwnerBooks& books) {
  if (books.unbooked_taken == 0 && books.unbooked_paid == 0) return;
  stand.mem.todbg("RESTORED: a round of " + player + " cut short by the stop had taken " +
                  IntToStr(books.unbooked_taken) + " and paid " + IntToStr(books.unbooked_paid) +
                  ", owed to them " + IntToStr(books.owed));
  if (!stand.rounds) return;
  RoundRecord record;
  record.virtual_ms = stand.clock.MonotonicMs();
  record.local = stand.clock.Now();
  record.player = player;
  record.command = "restored";
  record.result = RoundResult::Unclaimed;
  record.taken = books.unbooked_taken;
  record.paid = books.unbooked_paid;
  record.main_after = stand.custody.books.Expected(Place::kMain).value_or(0);
  // A row of the earlier session's: this session's rows booked leave it out.
  stand.rounds->OnRound(record);
}

// Container 0 shows the platinum backpack, by the title the earlier stand saw it open with and
// with no brown backpack in it: that stand stopped between the opening and the container up.
// With both titles the same the backpack cannot be told from a bag without its brown backpack,
// and going up from the bag itself would open the floor beneath the stand in its place: the
// operator goes up then.
void LeaveBackpackLeftOpen(Stand& stand, const journal::BagTitles& titles) {
  if (titles.backpack.empty() || titles.backpack == titles.main) return;
  if (client::ContainerName(stand.mem, 0) != titles.backpack || ShowsMainContainer(stand)) return;
  stand.mem.todbg("PC BACKPACK LEFT OPEN: going back up to the main container");
  stand.custody.opening_unsettled = false;
  LeaveBackpack(stand);
  AwaitMainContainerShown(stand);
}

}  // namespace

namespace {

void TakeOver(Stand& stand, const journal::RestoredBooks& restored) {
  // The rows of the rounds cut short and the owed amounts that no longer count them go to the
  // disk together: a crash before they are written books those rounds at the next start again.
  const journal::JournalBatch batch(stand.journal);
  StandCustody& c = stand.custody;
  std::vector<journal::LotChange> lots;
  int64_t owed = 0;
  for (const auto& [owner, books] : restored.owners) {
    lots.insert(lots.end(), books.lots.begin(), books.lots.end());
    owed += books.owed;
  }
  std::sort(lots.begin(), lots.end(),
            [](const journal::LotChange& a, const journal::LotChange& b) { return a.lot < b.lot; });
  std::map<std::string, int64_t> numbers;
  if (!c.books.Fresh()) {
    // The books have seen the client already: what they show stands, and what the journal says
    // the stand owes comes out of the stand's share.
    for (const auto& [owner, books] : restored.owners) {
      if (!owner.empty() && books.owed > 0) c.books.Transfer("", owner, books.owed);
    }
  } else if (!restored.owners.empty()) {
    Holdings held;
    std::vector<int64_t> flight_numbers;
    std::map<Place, int64_t> stand_own;
    for (const journal::LotChange& lot : lots) {
      if (lot.in_flight_from) {
        held.flights.push_back({0, lot.owner, InBooks(*lot.in_flight_from), InBooks(lot.place),
                                lot.worth, lot.message, lot.sent_ms, false});
        flight_numbers.push_back(lot.lot);
      } else if (lot.place == journal::Place::Counter) {
        numbers[CounterKey(held.counter.size())] = lot.lot;
        held.counter.push_back({lot.owner, lot.worth, lot.message == kDropped, ""});
      } else if (lot.owner.empty()) {
        const Place place = InBooks(lot.place);
        numbers[place == Place::kMain ? kStandMain : kStandBackpack] = lot.lot;
        stand_own[place] += lot.worth;
      } else {
        held.shares[lot.owner] += lot.worth;  // a player's coins in the bag: their share
      }
    }
    for (const auto& [owner, books] : restored.owners) {
      if (!owner.empty() && books.owed != 0) held.shares[owner] += books.owed;
    }
    for (const auto& [place, worth] : stand_own) {
      held.shares[""] += worth;
      held.expected[place] = worth + Leaving(held.flights, place) +
                             (place == Place::kMain ? PlayersShares(held.shares) : 0);
    }
    int64_t on_counter = Leaving(held.flights, Place::kCounter);
    for (const CounterLot& lot : held.counter) on_counter += lot.worth;
    held.expected[Place::kCounter] = on_counter;
    const std::vector<int64_t> seqs = c.books.Restore(held);
    for (size_t i = 0; i < seqs.size(); ++i) numbers[FlightKey(seqs[i])] = flight_numbers[i];
  }
  c.recorder.Adopt(restored, std::move(numbers));
  for (const auto& [owner, books] : restored.owners) {
    if (!owner.empty()) BookCutShort(stand, owner, books);
  }
  if (!restored.owners.empty()) {
    stand.mem.todbg("Journal: " + IntToStr(static_cast<int64_t>(lots.size())) +
                    " lots restored, " + IntToStr(owed) + " owed to players");
  }
  RecordBooks(stand);
}

}  // namespace

void RestoreCustody(Stand& stand, const journal::RestoredBooks& restored) {
  TakeOver(stand, restored);
  LeaveBackpackLeftOpen(stand, restored.bag);
}

void ForgetCustody(Stand& stand, const journal::RestoredBooks& restored) {
  stand.custody.recorder.Adopt(restored, {});
  RecordBooks(stand);
}

}  // namespace zarvik::game
