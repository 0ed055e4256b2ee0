#include "headless/player_books.h"

#include <algorithm>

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

// Closes one name's book at each of its players' closing times, in time order.
PlayerBook Close(const std::string& name, std::vector<Closing> closings,
                 const std::vector<RoundsByName::Booked>& rounds) {
  std::sort(closings.begin(), closings.end(),
            [](const Closing& a, const Closing& b) { return a.at_ms < b.at_ms; });
  PlayerBook book{name};
  size_t next_round = 0;
  for (size_t i = 0; i < closings.size(); ++i) {
    const Closing& c = closings[i];
    book.wallet_change += c.wallet_change;
    book.left_behind += c.left_behind;
    book.on_counter += c.on_counter;
    // Players of the name there at the same time are closed together: the rounds cannot tell
    // them apart.
    bool open = false;
    for (size_t j = i + 1; j < closings.size() && !open; ++j) {
      open = closings[j].arrived_ms <= c.at_ms;
    }
    if (open) continue;
    for (; next_round < rounds.size() && rounds[next_round].at_ms <= c.at_ms; ++next_round) {
      book.taken += rounds[next_round].taken;
      book.paid += rounds[next_round].paid;
    }
    const bool balanced = book.wallet_change + book.on_counter == book.paid - book.taken;
    if (book.reconciled && !balanced) {
      book.reconciled = false;
      book.at_ms = c.at_ms;
    } else if (book.reconciled) {
      book.at_ms = c.at_ms;
    }
  }
  for (; next_round < rounds.size(); ++next_round) {
    book.taken += rounds[next_round].taken;
    book.paid += rounds[next_round].paid;
  }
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

}  // namespace

void RoundsByName::OnRound(const game::RoundRecord& record) {
  rounds_[record.player].push_back({record.virtual_ms, record.taken, record.paid});
  if (next_ != nullptr) next_->OnRound(record);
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
  // A name the ledger booked rounds for that no player bears (a name read wrong from the chat)
  // is closed at the end, with nothing in its wallet.
  for (const auto& [name, rounds] : booked.rounds()) {
    if (closings.count(name) != 0) continue;
    closings[name].push_back({end_ms, end_ms, 0, 0, 0});
    order.push_back(name);
  }
  static const std::vector<RoundsByName::Booked> kNone;
  for (const std::string& name : order) {
    auto it = booked.rounds().find(name);
    PlayerBook book = Close(name, closings[name], it == booked.rounds().end() ? kNone : it->second);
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
