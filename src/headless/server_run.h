#pragma once
// A run on a real server (`zarvik-headless --server DIR`): the stand's simulated client over a
// link to the server of a tfs/server.sh run folder, the scenario's players as protocol clients
// of their own, the kicks as second logins of the stand's character, and at the end the second
// reconciliation from the server's own database. Everything is polled from the run's one
// thread: between the stand's waits and inside them (the clock's watcher).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "headless/report.h"
#include "headless/second_login.h"
#include "headless/server_env.h"
#include "protocol/item_types.h"
#include "protocol/rsa.h"
#include "serverlink/server_players.h"
#include "serverlink/stand_link.h"
#include "sim/scenario.h"

namespace zarvik::headless {

class ServerRun {
 public:
  // Reads the run folder and the server's items, and the database before anyone logs in.
  ServerRun(const std::string& dir, const sim::Scenario& scenario);

  sim::ServerLink& link() { return *link_; }
  // The scenario's client, with the stand's character on its character list.
  sim::ClientOptions ClientOptions() const;

  // The players start and the kicks count from `start_ms` of the run's clock.
  void Begin(int64_t start_ms);
  // Reads every connection and runs what is due; never blocks.
  void Pump(int64_t now_ms);
  // No more arrivals; true once nobody is in the middle of a bet.
  bool WindDown();
  std::vector<sim::PlayerRecord> Players() const;

  // Logs the players and the stand out, shuts the server down (so that it saves everyone) and
  // reads the database again. `books` are the run's books; `rounds_after_last_login` what the
  // ledger played since the stand's last login.
  ServerFigures Finish(const Books& books, int64_t rounds_after_last_login);
  // When the stand last entered the game, on the run's clock; -1 before.
  int64_t last_login_ms() const { return last_login_ms_; }

 private:
  sim::Scenario scenario_;
  ServerEnv env_;
  protocol::ItemTypes items_;
  protocol::RsaKey key_;
  std::unique_ptr<serverlink::StandLink> link_;
  std::unique_ptr<serverlink::ServerPlayers> players_;
  std::unique_ptr<SecondLogin> kicker_;
  std::vector<int64_t> kicks_due_;  // on the run's clock
  std::vector<std::string> kick_problems_;
  std::map<std::string, serverdb::CharacterCoins> before_;
  int64_t scenario_money_ = 0;  // the stand's money as the scenario gives it
  int64_t start_ms_ = 0;
  int64_t now_ms_ = 0;
  int64_t logins_seen_ = 0;
  int64_t last_login_ms_ = -1;
};

}  // namespace zarvik::headless
