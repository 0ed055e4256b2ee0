#pragma once
// A run on a real server (`zarvik-headless --server DIR`): the stand's simulated client over a
// link to the server of a tfs/server.sh run folder, the scenario's players as protocol clients
// of their own, the kicks as second logins of the stand's character, and at the end the second
// reconciliation from the server's own database. Everything is polled from the run's one
// thread: between the stand's waits and inside them (the clock's watcher).
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "headless/options.h"
#include "headless/report.h"
#include "sim/scenario.h"
#include "sim/server_link.h"

namespace zarvik::headless {

// --server-sql: the scenario's characters for a fresh server database. Returns the exit code.
int WriteServerSql(const Options& options, std::ostream& err);

class ServerRun {
 public:
  // Reads the run folder and the server's items, and the database before anyone logs in.
  // Throws Error where this build has no protocol client (Windows).
  ServerRun(const std::string& dir, const sim::Scenario& scenario);
  ~ServerRun();

  sim::ServerLink& link();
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
  int64_t last_login_ms() const;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace zarvik::headless
