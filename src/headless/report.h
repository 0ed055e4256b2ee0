#pragma once
// The report of a headless run: one JSON object.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/ledger.h"
#include "headless/player_books.h"
#include "headless/server_books.h"

namespace zarvik::headless {

// What a run on a real server adds: the logins, the connections, the second reconciliation.
struct ServerFigures {
  int64_t logins = 0;  // the stand's character entered the game
  int64_t kicks = 0;   // ... and was thrown out by the server
  int64_t rounds_after_last_login = 0;
  std::vector<std::string> disconnects;       // every text the server closed the game with
  std::vector<std::string> closed_by_message; // a connection we closed for a message we could not read
  // Every player connection that closed other than by the player's logout, and why.
  std::vector<std::string> player_connections;
  std::vector<std::string> kick_problems;     // a second login that did not go through
  // The stand's money the database holds before the run, and whether it is what the scenario
  // gives it (the SQL written from the scenario, read back).
  int64_t stand_money_in_database = 0;
  bool database_matches_scenario = false;
  bool shut_down = false;  // the server said it saved everyone and shut down
  ServerBooks books;
};

struct RunFigures {
  int64_t virtual_ms = 0;
  int64_t wall_ms = 0;
  int64_t stand_money_start = 0;  // platinum coins the stand holds, counted in the world
  int64_t stand_money_end = 0;
  int64_t coins_start = 0;        // every coin the world holds
  int64_t coins_end = 0;
  int64_t packets_sent = 0;
  int64_t alarms = 0;
  int64_t debug_log_lines = 0;
  int64_t message_boxes = 0;
  int64_t boxes_while_logged_out = 0;  // of them, those that came up while the client was out
  // The simulated server's kicks of the stand's character, and of them the idle kick's and
  // the daily save's (a run on a real server reports its own under "server").
  int64_t kicks = 0;
  int64_t idle_kicks = 0;
  int64_t save_kicks = 0;
  // With --unattended: the most boxes of one text that were open at the same time.
  int64_t most_boxes_open_with_one_text = 0;
  std::vector<std::string> errors;  // every error box text
  int exit_code = -1;               // the stand ended the program with this code; -1: it did not
  Books books;                      // every player's books
  std::optional<ServerFigures> server;
};

// The JSON text of the report. `meters_reconciled` holds when the money taken minus the money
// paid equals the change of the stand's money.
std::string ReportJson(const app::Ledger& ledger, const RunFigures& figures);

}  // namespace zarvik::headless
