#include "headless/player_books.h"

#include <map>

namespace zarvik::headless {
namespace {

// The player still there whose coins lie on the counter: the one who laid last and has not
// picked up since; -1 when there is none.
int Holder(const std::vector<sim::PlayerRecord>& players) {
  int holder = -1;
  for (size_t i = 0; i < players.size(); ++i) {
    const sim::PlayerRecord& p = players[i];
    if (p.arrived_ms < 0 || p.left_ms >= 0 || p.last_lay_ms < 0) continue;
    if (p.last_pickup_ms > p.last_lay_ms) continue;
    if (holder < 0 || p.last_lay_ms > players[static_cast<size_t>(holder)].last_lay_ms) {
      holder = static_cast<int>(i);
    }
  }
  return holder;
}

}  // namespace

Books KeepBooks(const std::vector<sim::PlayerRecord>& players, const app::Ledger& ledger,
                int64_t counter_worth, int64_t end_ms) {
  Books books;
  std::map<std::string, size_t> index;
  const int holder = Holder(players);
  for (size_t i = 0; i < players.size(); ++i) {
    const sim::PlayerRecord& p = players[i];
    if (p.arrived_ms < 0) continue;  // never came by
    auto [it, fresh] = index.emplace(p.name, books.players.size());
    if (fresh) books.players.push_back(PlayerBook{p.name});
    PlayerBook& book = books.players[it->second];
    book.wallet_change += p.wallet_now - p.wallet_start;
    book.left_behind += p.left_behind;
    if (static_cast<int>(i) == holder) book.left_behind += counter_worth;
    book.at_ms = std::max(book.at_ms, p.left_ms >= 0 ? p.left_ms : end_ms);
  }
  for (PlayerBook& book : books.players) {
    if (auto it = ledger.Players().find(book.name); it != ledger.Players().end()) {
      book.taken = it->second.staked;
      book.paid = it->second.paid;
    }
    book.reconciled = book.wallet_change + book.left_behind == book.paid - book.taken;
    if (!book.reconciled &&
        (books.first_unreconciled_ms < 0 || book.at_ms < books.first_unreconciled_ms)) {
      books.first_unreconciled = book.name;
      books.first_unreconciled_ms = book.at_ms;
    }
  }
  // Rows booked for a name that no scripted player bears (a name read wrong from the chat).
  for (const auto& [name, meter] : ledger.Players()) {
    if (index.count(name) != 0 || (meter.staked == 0 && meter.paid == 0)) continue;
    PlayerBook book{name, 0, 0, meter.staked, meter.paid, false, end_ms};
    if (books.first_unreconciled_ms < 0 || end_ms < books.first_unreconciled_ms) {
      books.first_unreconciled = name;
      books.first_unreconciled_ms = end_ms;
    }
    books.players.push_back(book);
  }
  books.reconciled = books.first_unreconciled_ms < 0;
  return books;
}

}  // namespace zarvik::headless
