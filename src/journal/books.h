#pragma once
// The custody model's records in a journal: lot changes and owed amounts, and what they add up
// to when a journal is read again (the last state of every lot and of every player's owed
// amount, by owner).
//
// A lot is coins the stand answers for: who they belong to, where they are and what they are
// worth. The custody model numbers its lots; a journal keeps every change of a lot as it
// happens, the newest change of a lot being its state. A lot worth 0 is gone (picked up by its
// owner, or merged into another lot) and is not restored.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "journal/line_format.h"

namespace zarvik::journal {

// Where coins the stand answers for lie.
enum class Place { Counter, MainContainer, PlatinumBackpack };

// The owner of the stand's own coins; every other owner is a player's name.
inline constexpr std::string_view kStand = "";

struct LotChange {
  int64_t lot = 0;      // the lot's number; a change with the number of an earlier one replaces it
  std::string owner;    // a player's name, or kStand
  Place place = Place::Counter;  // where the coins lie; while in flight, where they are going
  std::optional<Place> in_flight_from;  // set while a move is on its way: where it left from
  int64_t worth = 0;    // in platinum coins (a crystal coin counts 100); 0: the lot is gone
  std::string message;  // the message that moved it, as the stand describes it; empty if none
  int64_t sent_ms = 0;  // when that message was sent, on the monotonic clock of its session
  friend bool operator==(const LotChange&, const LotChange&) = default;
};

// What the stand owes a player, in platinum coins: their share of the bag. A newer amount
// replaces the older one; all three 0 means that nothing is owed any more.
struct OwedAmount {
  std::string player;
  int64_t amount = 0;
  // Coins of theirs moved into the bag (taken) and out of it onto the counter (paid) that no
  // round of the ledger has booked yet: a round under way.
  int64_t unbooked_taken = 0;
  int64_t unbooked_paid = 0;
  friend bool operator==(const OwedAmount&, const OwedAmount&) = default;
};

// The titles container 0 showed with the main container in it and with the platinum backpack
// opened in its place: a stand started while the backpack stands there knows it by its title.
struct BagTitles {
  std::string main;
  std::string backpack;
  friend bool operator==(const BagTitles&, const BagTitles&) = default;
};

struct OwnerBooks {
  std::vector<LotChange> lots;  // the owner's lots that are not gone, by lot number
  int64_t owed = 0;
  int64_t unbooked_taken = 0;
  int64_t unbooked_paid = 0;
};

struct RestoredBooks {
  std::map<std::string, OwnerBooks> owners;  // only owners with a lot or something owed
  int64_t next_lot = 1;                      // above every lot number in the journal
  BagTitles bag;                             // the newest titles; empty ones were never seen
};

inline constexpr std::string_view kLotKind = "lot";
inline constexpr std::string_view kOwedKind = "owed";
inline constexpr std::string_view kBagKind = "bag";

Record LotRecord(const LotChange& change);
Record OwedRecord(const OwedAmount& owed);
std::optional<LotChange> LotFromRecord(const Record& record);
std::optional<OwedAmount> OwedFromRecord(const Record& record);
Record BagRecord(const BagTitles& titles);
std::optional<BagTitles> BagFromRecord(const Record& record);

const char* PlaceName(Place place);
std::optional<Place> PlaceNamed(std::string_view name);

// Folds lot changes and owed amounts, oldest first, into the books they leave.
class BooksFold {
 public:
  void Add(const LotChange& change);
  void Add(const OwedAmount& owed);
  void Add(const BagTitles& titles) { bag_ = titles; }
  RestoredBooks Books() const;

 private:
  BagTitles bag_;
  std::map<int64_t, LotChange> lots_;
  std::map<std::string, OwedAmount> owed_;
  int64_t highest_lot_ = 0;
};

}  // namespace zarvik::journal
