#include "journal/books.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zarvik::journal {
namespace {

constexpr std::array<std::pair<Place, const char*>, 3> kPlaces = {{
    {Place::Counter, "counter"},
    {Place::MainContainer, "main"},
    {Place::PlatinumBackpack, "backpack"},
}};

}  // namespace

const char* PlaceName(Place place) {
  for (const auto& [value, name] : kPlaces) {
    if (value == place) return name;
  }
  return "?";
}

std::optional<Place> PlaceNamed(std::string_view name) {
  for (const auto& [value, text] : kPlaces) {
    if (name == text) return value;
  }
  return std::nullopt;
}

Record LotRecord(const LotChange& change) {
  Record record{std::string(kLotKind), {}};
  record.Add("lot", change.lot).Add("owner", change.owner).Add("place", PlaceName(change.place));
  if (change.in_flight_from) record.Add("from", PlaceName(*change.in_flight_from));
  record.Add("worth", change.worth).Add("message", change.message).Add("sent", change.sent_ms);
  return record;
}

Record OwedRecord(const OwedAmount& owed) {
  Record record{std::string(kOwedKind), {}};
  record.Add("player", owed.player).Add("amount", owed.amount);
  if (owed.unbooked_taken != 0) record.Add("unbooked_taken", owed.unbooked_taken);
  if (owed.unbooked_paid != 0) record.Add("unbooked_paid", owed.unbooked_paid);
  return record;
}

std::optional<LotChange> LotFromRecord(const Record& record) {
  const auto lot = record.Number("lot");
  const auto owner = record.Text("owner");
  const auto place = PlaceNamed(record.Text("place").value_or(""));
  const auto worth = record.Number("worth");
  const auto message = record.Text("message");
  const auto sent = record.Number("sent");
  if (record.kind != kLotKind || !lot || !owner || !place || !worth || !message || !sent) {
    return std::nullopt;
  }
  LotChange change{*lot, std::string(*owner), *place, std::nullopt, *worth, std::string(*message),
                   *sent};
  if (const auto from = record.Text("from")) {
    change.in_flight_from = PlaceNamed(*from);
    if (!change.in_flight_from) return std::nullopt;
  }
  return change;
}

std::optional<OwedAmount> OwedFromRecord(const Record& record) {
  const auto player = record.Text("player");
  const auto amount = record.Number("amount");
  if (record.kind != kOwedKind || !player || !amount) return std::nullopt;
  OwedAmount owed{std::string(*player), *amount};
  for (auto [name, field] : {std::pair{"unbooked_taken", &owed.unbooked_taken},
                             std::pair{"unbooked_paid", &owed.unbooked_paid}}) {
    if (!record.Text(name)) continue;
    const auto value = record.Number(name);
    if (!value) return std::nullopt;
    *field = *value;
  }
  return owed;
}

Record BagRecord(const BagTitles& titles) {
  Record record{std::string(kBagKind), {}};
  record.Add("main", titles.main).Add("backpack", titles.backpack);
  return record;
}

std::optional<BagTitles> BagFromRecord(const Record& record) {
  const auto main = record.Text("main");
  const auto backpack = record.Text("backpack");
  if (record.kind != kBagKind || !main || !backpack) return std::nullopt;
  return BagTitles{std::string(*main), std::string(*backpack)};
}

void BooksFold::Add(const LotChange& change) {
  highest_lot_ = std::max(highest_lot_, change.lot);
  if (change.worth == 0) {
    lots_.erase(change.lot);
  } else {
    lots_[change.lot] = change;
  }
}

void BooksFold::Add(const OwedAmount& owed) {
  if (owed.amount == 0 && owed.unbooked_taken == 0 && owed.unbooked_paid == 0) {
    owed_.erase(owed.player);
  } else {
    owed_[owed.player] = owed;
  }
}

RestoredBooks BooksFold::Books() const {
  RestoredBooks books;
  books.next_lot = highest_lot_ + 1;
  books.bag = bag_;
  for (const auto& [number, lot] : lots_) books.owners[lot.owner].lots.push_back(lot);
  for (const auto& [player, owed] : owed_) {
    OwnerBooks& owner = books.owners[player];
    owner.owed = owed.amount;
    owner.unbooked_taken = owed.unbooked_taken;
    owner.unbooked_paid = owed.unbooked_paid;
  }
  return books;
}

}  // namespace zarvik::journal
