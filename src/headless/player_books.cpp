#include "headless/player_books.h"

#include <algorithm>
#include <limits>

namespace zarvik::headless {
namespace {

struct Row {
  int64_t at_ms;
  std::string name;
};

// Whether the player's coins lay on the counter: laid, and not picked up since.
bool CoinsLying(const sim::PlayerRecord& p) {
  return p.last_lay_ms >= 0 && p.last_pickup_ms < p.last_lay_ms;
}

// The begin of the first round of another name than `name` after `after_ms`; -1 when none.
int64_t NextRoundOfAnother(const std::string& name, int64_t after_ms, const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    if (row.at_ms > after_ms && row.name != name) return row.at_ms;
  }
  return -1;
}

// When each player's share of the books can be closed: at the departure, unless their coins were
// still lying on the counter; then just before the next round of another name begins (by which
// time the stand must have taken those coins into keeping for them), or at the end. A player of
// the same name who came by before that round (and so may have stepped up next) finds them
// still the name's: the two are closed together.
std::vector<int64_t> ClosingTimes(const std::vector<sim::PlayerRecord>& players,
                                  const std::vector<Row>& rows, int64_t end_ms) {
  const auto departure = [&](size_t i) {
    return players[i].left_ms < 0 ? end_ms + 1 : players[i].left_ms;
  };
  std::vector<size_t> by_departure(players.size());
  for (size_t i = 0; i < players.size(); ++i) by_departure[i] = i;
  std::sort(by_departure.begin(), by_departure.end(),
            [&](size_t a, size_t b) { return departure(a) < departure(b); });
  std::vector<int64_t> closing(players.size(), end_ms);
  for (size_t k = by_departure.size(); k-- > 0;) {
    const sim::PlayerRecord& p = players[by_departure[k]];
    int64_t& at = closing[by_departure[k]];
    if (p.left_ms < 0) continue;
    if (!CoinsLying(p)) {
      at = p.left_ms;
      continue;
    }
    const int64_t other = NextRoundOfAnother(p.name, p.left_ms, rows);
    at = other < 0 ? end_ms : other - 1;
    for (size_t n = k + 1; n < by_departure.size(); ++n) {
      const sim::PlayerRecord& q = players[by_departure[n]];
      if (q.name != p.name || q.arrived_ms < 0) continue;
      if (other < 0 || q.arrived_ms < other) at = closing[by_departure[n]];
      break;
    }
  }
  return closing;
}

struct Closing {
  int64_t arrived_ms = 0;
  int64_t at_ms = 0;
  int64_t wallet_change = 0;
  int64_t left_behind = 0;
  int64_t on_counter = 0;
};

void Add(PlayerBook& book, const RoundsByName::Booked& booked) {
  book.taken += booked.taken;
  book.paid += booked.paid;
  book.lost += booked.lost;
  book.gained += booked.gained;
}

// Adds what was booked before `until_ms` from `next` on.
void AddUntil(PlayerBook& book, const std::vector<RoundsByName::Booked>& booked, size_t& next,
              int64_t until_ms) {
  for (; next < booked.size() && booked[next].at_ms < until_ms; ++next) Add(book, booked[next]);
}

// Closes one name's book at each of its players' closing times, in time order, against the
// rounds booked for the name until then, and the coins taken off the counter booked until the
// name comes by again: the stand sees a theft only as the counter and the creatures beside it
// reach the client, which may be after the thief has gone out of view.
PlayerBook Close(const std::string& name, std::vector<Closing> closings,
                 const std::vector<RoundsByName::Booked>& rounds,
                 const std::vector<RoundsByName::Booked>& thefts) {
  std::sort(closings.begin(), closings.end(),
            [](const Closing& a, const Closing& b) { return a.at_ms < b.at_ms; });
  PlayerBook book{name};
  size_t next_round = 0, next_theft = 0;
  for (size_t i = 0; i < closings.size(); ++i) {
    const Closing& c = closings[i];
    book.wallet_change += c.wallet_change;
    book.left_behind += c.left_behind;
    book.on_counter += c.on_counter;
    // Players of the name there at the same time are closed together: the rounds cannot tell
    // them apart.
    int64_t next_arrival = std::numeric_limits<int64_t>::max();
    for (size_t j = i + 1; j < closings.size(); ++j) {
      next_arrival = std::min(next_arrival, closings[j].arrived_ms);
    }
    if (next_arrival <= c.at_ms) continue;
    AddUntil(book, rounds, next_round, c.at_ms + 1);
    AddUntil(book, thefts, next_theft, next_arrival);
    const bool balanced = book.wallet_change + book.on_counter ==
                          book.paid - book.taken - book.lost + book.gained;
    if (book.reconciled && !balanced) {
      book.reconciled = false;
      book.at_ms = c.at_ms;
    } else if (book.reconciled) {
      book.at_ms = c.at_ms;
    }
  }
  AddUntil(book, rounds, next_round, std::numeric_limits<int64_t>::max());
  AddUntil(book, thefts, next_theft, std::numeric_limits<int64_t>::max());
  return book;
}

std::vector<Row> AllRows(const RoundsByName& booked) {
  std::vector<Row> rows;
  for (const auto& [name, rounds] : booked.rounds()) {
    for (const RoundsByName::Booked& r : rounds) rows.push_back({r.at_ms, name});
  }
  std::sort(rows.begin(), rows.end(),
            [](const Row& a, const Row& b) { return a.at_ms < b.at_ms; });
  return rows;
}

// The player whose coins lie on the counter at the end: of those closed at the end with coins
// lying, the one who laid last; -1 when there is none.
int Holder(const std::vector<sim::PlayerRecord>& players, const std::vector<int64_t>& closing,
           int64_t end_ms) {
  int holder = -1;
  for (size_t i = 0; i < players.size(); ++i) {
    const sim::PlayerRecord& p = players[i];
    if (p.arrived_ms < 0 || closing[i] != end_ms || !CoinsLying(p)) continue;
    if (holder < 0 || p.last_lay_ms > players[static_cast<size_t>(holder)].last_lay_ms) {
      holder = static_cast<int>(i);
    }
  }
  return holder;
}

const std::vector<RoundsByName::Booked>& BookedFor(
    const std::map<std::string, std::vector<RoundsByName::Booked>>& by_name,
    const std::string& name) {
  static const std::vector<RoundsByName::Booked> kNone;
  const auto it = by_name.find(name);
  return it == by_name.end() ? kNone : it->second;
}

}  // namespace

void RoundsByName::OnRound(const game::RoundRecord& record) {
  rounds_[record.player].push_back({record.virtual_ms, record.taken, record.paid});
  if (next_ != nullptr) next_->OnRound(record);
}

void RoundsByName::OnCoinsTaken(const game::CoinsTaken& taken) {
  if (!taken.owner.empty()) {
    thefts_[taken.owner].push_back({.at_ms = taken.virtual_ms, .lost = taken.worth});
  }
  if (!taken.by.empty()) {
    thefts_[taken.by].push_back({.at_ms = taken.virtual_ms, .gained = taken.worth});
  }
  if (next_ != nullptr) next_->OnCoinsTaken(taken);
}

Books KeepBooks(const std::vector<sim::PlayerRecord>& players, const RoundsByName& booked,
                int64_t counter_worth, int64_t end_ms) {
  Books books;
  const std::vector<int64_t> closing = ClosingTimes(players, AllRows(booked), end_ms);
  const int holder = Holder(players, closing, end_ms);
  std::map<std::string, std::vector<Closing>> closings;
  std::vector<std::string> order;
  for (size_t i = 0; i < players.size(); ++i) {
    const sim::PlayerRecord& p = players[i];
    if (p.arrived_ms < 0) continue;  // never came by
    auto& list = closings[p.name];
    if (list.empty()) order.push_back(p.name);
    Closing c{p.arrived_ms, closing[i], p.wallet_now - p.wallet_start, p.left_behind, 0};
    if (static_cast<int>(i) == holder) c.on_counter = counter_worth;
    list.push_back(c);
  }
  // A name the stand booked something for that no player bears (a name read wrong from the
  // chat, a theft put down to the wrong one) is closed at the end, with nothing in its wallet.
  for (const auto* by_name : {&booked.rounds(), &booked.thefts()}) {
    for (const auto& [name, entries] : *by_name) {
      if (closings.count(name) != 0) continue;
      closings[name].push_back({end_ms, end_ms, 0, 0, 0});
      order.push_back(name);
    }
  }
  for (const std::string& name : order) {
    PlayerBook book = Close(name, closings[name], BookedFor(booked.rounds(), name),
                            BookedFor(booked.thefts(), name));
    if (!book.reconciled &&
        (books.first_unreconciled_ms < 0 || book.at_ms < books.first_unreconciled_ms)) {
      books.first_unreconciled = name;
      books.first_unreconciled_ms = book.at_ms;
    }
    books.players.push_back(book);
  }
  books.reconciled = books.first_unreconciled_ms < 0;
  return books;
}

}  // namespace zarvik::headless
