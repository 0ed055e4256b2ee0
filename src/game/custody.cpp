#include "game/custody.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace zarvik::game {
namespace {

// The lots in flight one reading can tell apart: every subset of them is weighed.
constexpr size_t kMostWeighed = 12;
// Outcomes remembered for the procedures that collect them.
constexpr size_t kSettledKept = 4096;

bool InBag(Place place) { return place != Place::kCounter; }

// The change a lot makes to a place when it arrives.
int64_t EffectOn(const Flight& f, Place place) {
  int64_t effect = 0;
  if (f.to == place) effect += f.worth;
  if (f.from == place) effect -= f.worth;
  return effect;
}

std::optional<int64_t> Reading(const Sight& sight, Place place) {
  switch (place) {
    case Place::kCounter:
      return sight.counter;
    case Place::kMain:
      return sight.main;
    case Place::kBackpack:
      return sight.backpack;
  }
  return std::nullopt;
}

// How well a choice of arrived lots explains the bag's readings: the money left unexplained
// first, then lots it claims the server skipped (arrived after an earlier one that did not),
// then how many it claims arrived, then the earlier lots the better.
using Score = std::tuple<int64_t, int, int, uint32_t>;

}  // namespace

const char* PlaceName(Place place) {
  switch (place) {
    case Place::kCounter:
      return "counter";
    case Place::kMain:
      return "main container";
    case Place::kBackpack:
      return "platinum backpack";
  }
  return "?";
}

int64_t Custody::Enter(const std::string& owner, Place from, Place to, int64_t worth,
                       const std::string& message, int64_t now_ms) {
  if (from == Place::kCounter) {
    TakeFromCounter(owner, worth, nullptr);
  } else {
    shares_[owner] -= worth;
  }
  const int64_t seq = next_seq_++;
  flights_.push_back({seq, owner, from, to, worth, message, now_ms, false});
  return seq;
}

int64_t Custody::EnterAction() { return next_seq_++; }

void Custody::Fence(int64_t seq) {
  for (Flight& f : flights_) {
    if (f.seq < seq) f.fenced = true;
  }
}

Reconciled Custody::Reconcile(const Sight& sight) {
  Reconciled out;
  if (!sight.on_spot.empty()) last_on_spot_ = sight.on_spot;
  SettleBag(sight, out);
  SettleCounter(sight, out);
  return out;
}

void Custody::Settle(const Flight& flight, bool arrived, Reconciled& out) {
  const Place at = arrived ? flight.to : flight.from;
  Settlement& settlement = settled_[flight.seq];
  (arrived ? settlement.arrived : settlement.returned) += flight.worth;
  if (settled_.size() > kSettledKept) settled_.erase(settled_.begin());
  if (arrived) {
    if (expected_.count(flight.from)) expected_[flight.from] -= flight.worth;
    if (expected_.count(flight.to)) expected_[flight.to] += flight.worth;
    OwnerBook& book = books_[flight.owner];
    if (flight.from == Place::kCounter && InBag(flight.to)) book.taken += flight.worth;
    if (InBag(flight.from) && flight.to == Place::kCounter) book.paid += flight.worth;
    out.arrived.push_back(flight);
  } else {
    out.returned.push_back(flight);
  }
  if (at == Place::kCounter) {
    AddToCounter(flight.owner, flight.worth, arrived && InBag(flight.from));
  } else {
    shares_[flight.owner] += flight.worth;
  }
}

void Custody::SettleBag(const Sight& sight, Reconciled& out) {
  std::vector<Place> readable;
  std::map<Place, int64_t> diff;
  for (Place place : {Place::kMain, Place::kBackpack}) {
    const auto reading = Reading(sight, place);
    if (!reading) continue;
    if (!expected_.count(place)) {
      // First seen: what lies there is the stand's.
      expected_[place] = *reading;
      shares_[""] += *reading;
    }
    readable.push_back(place);
    diff[place] = *reading - expected_[place];
  }
  if (readable.empty()) return;
  std::vector<Flight> weighed;
  for (const Flight& f : flights_) {
    if (weighed.size() == kMostWeighed) break;
    const bool touches = std::any_of(readable.begin(), readable.end(), [&](Place p) {
      return f.from == p || f.to == p;
    });
    if (touches) weighed.push_back(f);
  }
  const bool all_still = std::all_of(readable.begin(), readable.end(),
                                     [&](Place p) { return diff[p] == 0; });
  const bool any_fenced =
      std::any_of(weighed.begin(), weighed.end(), [](const Flight& f) { return f.fenced; });
  if (all_still && !any_fenced) return;

  const size_t n = weighed.size();
  uint32_t best_mask = 0;
  Score best{};
  bool have_best = false;
  for (uint32_t mask = 0; mask < (1u << n); ++mask) {
    int64_t unexplained = 0;
    for (Place p : readable) {
      int64_t net = 0;
      for (size_t i = 0; i < n; ++i) {
        if (mask & (1u << i)) net += EffectOn(weighed[i], p);
      }
      unexplained += std::llabs(diff[p] - net);
    }
    int skipped = 0, arrived = 0;
    size_t last = 0;
    for (size_t i = 0; i < n; ++i) {
      if (mask & (1u << i)) {
        ++arrived;
        last = i + 1;
      }
    }
    for (size_t i = 0; i < last; ++i) {
      if (!(mask & (1u << i)) && !weighed[i].fenced) ++skipped;
    }
    // The earliest lot weighs most: reverse the bits.
    uint32_t earliness = 0;
    for (size_t i = 0; i < n; ++i) {
      if (mask & (1u << i)) earliness |= 1u << (n - 1 - i);
    }
    const Score score{unexplained, skipped, arrived, ~earliness};
    if (!have_best || score < best) {
      best = score;
      best_mask = mask;
      have_best = true;
    }
  }
  // A move the server carried out in part (a stack that found room for some of its coins):
  // the last lot that explains the rest of the difference arrived only so far.
  std::vector<int64_t> short_by(n, 0);
  for (Place p : readable) {
    int64_t net = 0;
    for (size_t i = 0; i < n; ++i) {
      if (best_mask & (1u << i)) net += EffectOn(weighed[i], p);
    }
    const int64_t rest = diff[p] - net;
    for (size_t i = n; rest != 0 && i-- > 0;) {
      const int64_t effect = EffectOn(weighed[i], p);
      if (!(best_mask & (1u << i)) || effect * rest >= 0 || std::llabs(effect) <= std::llabs(rest)) {
        continue;
      }
      short_by[i] = std::llabs(rest);
      break;
    }
  }
  int64_t last_arrived_seq = 0;
  for (size_t i = 0; i < n; ++i) {
    if (best_mask & (1u << i)) last_arrived_seq = weighed[i].seq;
  }
  // A lot seen carried out fences every lot sent before it.
  Fence(last_arrived_seq);
  for (size_t i = 0; i < n; ++i) {
    const bool arrived = (best_mask & (1u << i)) != 0;
    if (!arrived && !weighed[i].fenced) {
      // Fenced by the arrival of a later lot: it will not come either.
      const auto it = std::find_if(flights_.begin(), flights_.end(),
                                   [&](const Flight& f) { return f.seq == weighed[i].seq; });
      if (it == flights_.end() || !it->fenced) continue;
    }
    if (arrived && short_by[i] > 0) {
      Flight part = weighed[i];
      part.worth = short_by[i];
      Settle(part, false, out);
      weighed[i].worth -= short_by[i];
    }
    Settle(weighed[i], arrived, out);
    flights_.erase(std::remove_if(flights_.begin(), flights_.end(),
                                  [&](const Flight& f) { return f.seq == weighed[i].seq; }),
                   flights_.end());
  }
  for (Place p : readable) {
    const int64_t reading = *Reading(sight, p);
    const int64_t left = reading - expected_[p];
    if (left == 0) continue;
    out.unmatched.push_back({p, left});
    expected_[p] = reading;
    shares_[""] += left;
  }
}

void Custody::SettleCounter(const Sight& sight, Reconciled& out) {
  if (!sight.counter) {
    if (expected_.count(Place::kCounter)) counter_unseen_ = true;
    return;
  }
  // A lot between the counter and a bag place not shown now may have moved unseen: the counter's
  // difference cannot be told from a lay or a pick-up until that place shows again.
  for (const Flight& f : flights_) {
    const bool touches_counter = f.from == Place::kCounter || f.to == Place::kCounter;
    const Place bag_end = f.from == Place::kCounter ? f.to : f.from;
    if (touches_counter && !Reading(sight, bag_end)) return;
  }
  const std::string owner = sight.on_spot.empty() ? last_on_spot_ : sight.on_spot;
  if (!expected_.count(Place::kCounter)) {
    expected_[Place::kCounter] = *sight.counter;
    spot_at_counter_ = sight.on_spot;
    if (*sight.counter > 0) AddToCounter(owner, *sight.counter, false);
    return;
  }
  const int64_t d = *sight.counter - expected_[Place::kCounter];
  expected_[Place::kCounter] = *sight.counter;
  const std::string before = spot_at_counter_;
  spot_at_counter_ = sight.on_spot;
  WeighDoubts(sight.on_spot, before, out);
  if (d > 0) {
    AddToCounter(owner, d, false);
    books_[owner].laid += d;
    out.laid.push_back({owner, d, owner});
  } else if (d < 0) {
    int64_t rest = -d;
    // A bystander within reach of the counter took them when there is one: the stand cannot see
    // whose hand it was, and someone else's must not be booked as the owner's own.
    const std::string& picker = sight.bystander.empty() ? owner : sight.bystander;
    // The spot changed hands since the counter was last read: the one who stood there then
    // picked up their own coins before they went, as players do.
    if (sight.bystander.empty() && !before.empty() && before != owner) {
      rest -= TakeFromCounter(before, rest, &out.picked_up, true);
    }
    rest -= TakeFromCounter(picker, rest, &out.picked_up);
    // Coins picked up while a move of them was on its way: the move can no longer arrive.
    for (auto it = flights_.end(); rest > 0 && it != flights_.begin();) {
      --it;
      if (it->from != Place::kCounter) continue;
      const int64_t piece = std::min(rest, it->worth);
      BookPickUp(picker, it->owner, piece, out.picked_up);
      rest -= piece;
      it->worth -= piece;
      if (it->worth == 0) it = flights_.erase(it);
    }
  }
}

void Custody::WeighDoubts(const std::string& on_spot, const std::string& before,
                          Reconciled& out) {
  const bool unseen = counter_unseen_;
  counter_unseen_ = false;
  if (on_spot.empty()) return;
  for (CounterLot& lot : counter_) {
    if (lot.doubt != on_spot) lot.doubt.clear();
  }
  if (!unseen || on_spot == before) return;
  for (CounterLot& lot : counter_) {
    if (lot.owner.empty() || lot.owner == on_spot) continue;
    lot.doubt = on_spot;
    out.in_doubt.push_back({lot.owner, lot.worth, on_spot});
  }
}

int64_t Custody::InDoubtFor(const std::string& player) const {
  int64_t worth = 0;
  for (const CounterLot& lot : counter_) {
    if (!player.empty() && lot.doubt == player) worth += lot.worth;
  }
  return worth;
}

std::vector<CounterChange> Custody::Claim(const std::string& player) {
  std::vector<CounterChange> changed;
  if (player.empty()) return changed;
  for (CounterLot& lot : counter_) {
    if (lot.doubt != player) continue;
    books_[lot.owner].picked_up += lot.worth;
    books_[player].laid += lot.worth;
    changed.push_back({lot.owner, lot.worth, player});
    lot = {player, lot.worth, false, ""};
  }
  return changed;
}

void Custody::AddToCounter(const std::string& owner, int64_t worth, bool paid_out) {
  if (worth <= 0) return;
  if (!counter_.empty() && counter_.back().owner == owner && counter_.back().paid_out == paid_out &&
      counter_.back().doubt.empty()) {
    counter_.back().worth += worth;
    return;
  }
  counter_.push_back({owner, worth, paid_out, ""});
}

int64_t Custody::TakeFromCounter(const std::string& first, int64_t worth,
                                 std::vector<CounterChange>* log, bool own_only) {
  int64_t taken = 0;
  auto take = [&](CounterLot& lot) {
    const int64_t piece = std::min(worth - taken, lot.worth);
    if (piece <= 0) return;
    lot.worth -= piece;
    taken += piece;
    if (log) BookPickUp(first, lot.owner, piece, *log);
  };
  for (auto it = counter_.rbegin(); it != counter_.rend(); ++it) {
    if (it->owner == first) take(*it);
  }
  if (!own_only) {
    for (CounterLot& lot : counter_) take(lot);
  }
  counter_.erase(std::remove_if(counter_.begin(), counter_.end(),
                                [](const CounterLot& l) { return l.worth == 0; }),
                 counter_.end());
  return taken;
}

void Custody::BookPickUp(const std::string& by, const std::string& owner, int64_t worth,
                         std::vector<CounterChange>& log) {
  books_[by].picked_up += worth;
  if (by != owner) {
    books_[owner].lost += worth;
    books_[by].gained += worth;
  }
  log.push_back({owner, worth, by});
}

void Custody::Transfer(const std::string& from, const std::string& to, int64_t worth) {
  shares_[from] -= worth;
  shares_[to] += worth;
}

int64_t Custody::Share(const std::string& owner) const {
  const auto it = shares_.find(owner);
  return it == shares_.end() ? 0 : it->second;
}

std::vector<std::string> Custody::Creditors() const {
  std::vector<std::string> out;
  for (const auto& [owner, worth] : shares_) {
    if (!owner.empty() && worth > 0) out.push_back(owner);
  }
  return out;
}

int64_t Custody::OnCounter(const std::string& owner) const {
  int64_t worth = 0;
  for (const CounterLot& lot : counter_) {
    if (lot.owner == owner) worth += lot.worth;
  }
  return worth;
}

std::optional<Custody::Settlement> Custody::Outcome(int64_t seq) const {
  const auto it = settled_.find(seq);
  if (it == settled_.end()) return std::nullopt;
  return it->second;
}

bool Custody::Pending(int64_t seq) const {
  return std::any_of(flights_.begin(), flights_.end(),
                     [&](const Flight& f) { return f.seq == seq; });
}

int64_t Custody::Flying(const std::string& owner) const {
  int64_t worth = 0;
  for (const Flight& f : flights_) {
    if (f.owner == owner) worth += f.worth;
  }
  return worth;
}

const OwnerBook& Custody::Book(const std::string& owner) const {
  static const OwnerBook kNone;
  const auto it = books_.find(owner);
  return it == books_.end() ? kNone : it->second;
}

bool Custody::PaidOutOnCounter() const {
  return std::any_of(counter_.begin(), counter_.end(),
                     [](const CounterLot& l) { return l.paid_out; });
}

std::optional<int64_t> Custody::Expected(Place place) const {
  const auto it = expected_.find(place);
  if (it == expected_.end()) return std::nullopt;
  return it->second;
}

Holdings Custody::Held() const {
  Holdings held{counter_, flights_, {}, expected_};
  for (const auto& [owner, worth] : shares_) {
    if (worth != 0) held.shares[owner] = worth;
  }
  return held;
}

bool Custody::Fresh() const {
  return flights_.empty() && counter_.empty() && expected_.empty() &&
         std::all_of(shares_.begin(), shares_.end(), [](const auto& s) { return s.second == 0; });
}

std::vector<int64_t> Custody::Restore(const Holdings& held) {
  counter_ = held.counter;
  shares_ = held.shares;
  expected_ = held.expected;
  flights_.clear();
  std::vector<int64_t> seqs;
  for (Flight f : held.flights) {
    f.seq = next_seq_++;
    f.fenced = false;
    flights_.push_back(f);
    seqs.push_back(f.seq);
  }
  return seqs;
}

}  // namespace zarvik::game
