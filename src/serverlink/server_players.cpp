#include "serverlink/server_players.h"

#include <algorithm>

namespace zarvik::serverlink {

ServerPlayers::ServerPlayers(std::vector<PlayerLogin> players, const protocol::ItemTypes& items,
                             const ServerAddress& server, const Site& site)
    : key_(protocol::RsaKey::ServerDefault()) {
  for (PlayerLogin& p : players) {
    players_.push_back(std::make_unique<ServerPlayer>(std::move(p), items, key_, server, site));
  }
}

void ServerPlayers::Pump(int64_t now_ms) {
  for (auto& p : players_) {
    if (arrivals_stopped_ && !p->started()) continue;
    p->Pump(now_ms);
  }
}

std::vector<sim::PlayerRecord> ServerPlayers::Records() const {
  std::vector<sim::PlayerRecord> records;
  for (const auto& p : players_) records.push_back(p->record());
  return records;
}

bool ServerPlayers::Idle() const {
  return std::none_of(players_.begin(), players_.end(), [](const auto& p) { return p->busy(); });
}

void ServerPlayers::LogoutAll(int64_t now_ms) {
  for (auto& p : players_) p->LogOut(now_ms);
}

bool ServerPlayers::AllOut() const {
  return std::all_of(players_.begin(), players_.end(),
                     [&](const auto& p) { return p->out() || (!p->started() && arrivals_stopped_); });
}

std::vector<std::string> ServerPlayers::ConnectionNotes() const {
  std::vector<std::string> notes;
  for (const auto& p : players_) notes.insert(notes.end(), p->notes().begin(), p->notes().end());
  return notes;
}

}  // namespace zarvik::serverlink
