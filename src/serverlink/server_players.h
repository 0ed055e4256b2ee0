#pragma once
// All scripted players of a scenario on a real server, for a runner on real time: one entry to
// pump them all between the stand's waits, and their records for the books.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "serverlink/server_player.h"

namespace zarvik::serverlink {

class ServerPlayers {
 public:
  ServerPlayers(std::vector<PlayerLogin> players, const protocol::ItemTypes& items,
                const ServerAddress& server, const Site& site = {});

  // Non-blocking: reads every connection, answers pings and runs the steps due by `now_ms`
  // (milliseconds from the players' start: the scripts' arrival times count from there).
  void Pump(int64_t now_ms);
  std::vector<sim::PlayerRecord> Records() const;
  // No player who has not logged in yet will.
  void StopArrivals() { arrivals_stopped_ = true; }
  // Nobody logging in, in the middle of their steps or on the way out.
  bool Idle() const;
  void LogoutAll(int64_t now_ms);
  bool AllOut() const;
  // Every connection that closed other than by our logout, with what the server said or why
  // the message did not read.
  std::vector<std::string> ConnectionNotes() const;

 private:
  protocol::RsaKey key_;
  std::vector<std::unique_ptr<ServerPlayer>> players_;
  bool arrivals_stopped_ = false;
};

}  // namespace zarvik::serverlink
