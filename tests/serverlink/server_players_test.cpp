// Scripted players as protocol clients against a running server (the real-server tier sets
// ZARVIK_TFS_LOGIN_PORT and ZARVIK_ITEMS_OTB; elsewhere these tests are skipped). Accounts as the
// server's seed has them: ann/ann "Ann", bob/bob "Bob".
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "protocol/tcp_socket.h"
#include "serverlink/server_players.h"

namespace zarvik::serverlink {
namespace {

struct Live {
  std::optional<protocol::ItemTypes> items;
  ServerAddress server;
};

std::optional<Live> LiveServer() {
  const char* port = std::getenv("ZARVIK_TFS_LOGIN_PORT");
  const char* otb = std::getenv("ZARVIK_ITEMS_OTB");
  if (!port || !otb) return std::nullopt;
  std::ifstream in(otb, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  std::string error;
  Live live{protocol::ItemTypes::FromOtb(bytes, error), {"127.0.0.1", static_cast<uint16_t>(std::atoi(port))}};
  if (!live.items) return std::nullopt;
  return live;
}

// Pumps every 10 ms until `done` or `limit_ms`; returns the time it took.
template <typename Done>
int64_t RunUntil(ServerPlayers& players, Done done, int64_t limit_ms) {
  const auto start = std::chrono::steady_clock::now();
  int64_t now = 0;
  while (now < limit_ms && !done()) {
    players.Pump(now);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  }
  return now;
}

TEST(ServerPlayers, ABetNobodyTakesComesBackAndTheWalletIsWhole) {
  auto live = LiveServer();
  if (!live) GTEST_SKIP() << "no server (ZARVIK_TFS_LOGIN_PORT, ZARVIK_ITEMS_OTB)";
  sim::PlayerScript ann = sim::Bettor("Ann", 20, 0, 1, 10, "h", true);
  for (auto& step : ann.steps) {
    if (step.kind == sim::PlayerStep::Kind::kAwaitResult) step.timeout_ms = 3000;
  }
  ServerPlayers players({{ann, "ann"}}, *live->items, live->server);
  RunUntil(players, [&] { return players.AllOut(); }, 60000);
  for (const std::string& note : players.ConnectionNotes()) ADD_FAILURE() << note;
  const sim::PlayerRecord r = players.Records().at(0);
  SCOPED_TRACE("arrived " + std::to_string(r.arrived_ms) + " left " + std::to_string(r.left_ms) +
               " laid " + std::to_string(r.laid) + " picked " + std::to_string(r.picked_up) +
               " lay at " + std::to_string(r.last_lay_ms) + " pick at " +
               std::to_string(r.last_pickup_ms));
  EXPECT_TRUE(players.AllOut());
  EXPECT_GE(r.arrived_ms, 0);
  EXPECT_GE(r.left_ms, r.arrived_ms);
  EXPECT_EQ(r.outcome, sim::BetOutcome::kRefused);
  EXPECT_EQ(r.laid, 110) << "one crystal and ten platinum";
  EXPECT_EQ(r.picked_up, r.laid);
  EXPECT_EQ(r.left_behind, 0);
  EXPECT_EQ(r.wallet_now, r.wallet_start);
  EXPECT_GE(r.wallet_start, r.laid);
}

TEST(ServerPlayers, APlayerWaitsWhileTheSpotIsTaken) {
  auto live = LiveServer();
  if (!live) GTEST_SKIP() << "no server (ZARVIK_TFS_LOGIN_PORT, ZARVIK_ITEMS_OTB)";
  // Ann stands on the spot for a while; Bob, coming second, steps on only after she left.
  sim::PlayerScript ann;
  ann.name = "Ann";
  ann.steps = {sim::MakeStep(sim::PlayerStep::Kind::kWalkToSpot),
               sim::MakeStep(sim::PlayerStep::Kind::kLeave, 6000)};
  sim::PlayerScript bob;
  bob.name = "Bob";
  bob.arrive_ms = 1500;
  bob.steps = {sim::MakeStep(sim::PlayerStep::Kind::kWalkToSpot),
               sim::MakeStep(sim::PlayerStep::Kind::kLeave)};
  ServerPlayers players({{ann, "ann"}, {bob, "bob"}}, *live->items, live->server);
  RunUntil(players, [&] { return players.AllOut(); }, 60000);
  for (const std::string& note : players.ConnectionNotes()) ADD_FAILURE() << note;
  const auto records = players.Records();
  EXPECT_TRUE(players.AllOut());
  EXPECT_GT(records[1].left_ms, records[0].left_ms) << "Bob left after Ann";
}

TEST(ServerPlayers, APassersByJunkLandsWhereItIsThrown) {
  auto live = LiveServer();
  if (!live) GTEST_SKIP() << "no server (ZARVIK_TFS_LOGIN_PORT, ZARVIK_ITEMS_OTB)";
  // A script names items by their client ids; one platinum coin stands for the junk.
  // Thrown into the hall, where it is in nobody's way.
  sim::PlayerScript cid = sim::JunkThrower("Cid", 0, 3035, 1, {393, 205, 7});
  ServerPlayers players({{cid, "cid"}}, *live->items, live->server);
  RunUntil(players, [&] { return players.AllOut(); }, 30000);
  for (const std::string& note : players.ConnectionNotes()) ADD_FAILURE() << note;
  const sim::PlayerRecord r = players.Records().at(0);
  EXPECT_EQ(r.wallet_now, r.wallet_start - 1) << "the coin left the backpack";
}

TEST(ServerPlayers, ALoginTheServerCutsOffIsTriedAgain) {
  auto live = LiveServer();
  if (!live) GTEST_SKIP() << "no server (ZARVIK_TFS_LOGIN_PORT, ZARVIK_ITEMS_OTB)";
  // Seven connections in a row: the server blocks the address for a few seconds.
  for (int i = 0; i < 7; ++i) {
    protocol::TcpSocket socket;
    socket.Connect(live->server.host, live->server.login_port);
  }
  sim::PlayerScript dee = sim::JunkThrower("Dee", 0, 3035, 1, {394, 205, 7});
  ServerPlayers players({{dee, "dee"}}, *live->items, live->server);
  RunUntil(players, [&] { return players.AllOut(); }, 40000);
  const sim::PlayerRecord r = players.Records().at(0);
  EXPECT_EQ(r.wallet_now, r.wallet_start - 1) << "in after all, and thrown";
  ASSERT_FALSE(players.ConnectionNotes().empty());
  EXPECT_NE(players.ConnectionNotes()[0].find("login cut off"), std::string::npos);
}

}  // namespace
}  // namespace zarvik::serverlink
