// The simulated client's state fed by a real server through the TCP link (run when the
// real-server tier gives a server: ZARVIK_TFS_LOGIN_PORT, ZARVIK_ITEMS_OTB; skipped otherwise).
// Account as the server's seed has it: stand/stand "Stand Keeper".
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/posix/wall_clock.h"
#include "serverlink/tcp_link.h"
#include "sim/client_state.h"
#include "sim/scenario.h"
#include "sim/sim_client.h"

namespace zarvik::serverlink {
namespace {

std::optional<protocol::ItemTypes> LiveItems(ServerAddress& server) {
  const char* port = std::getenv("ZARVIK_TFS_LOGIN_PORT");
  const char* otb = std::getenv("ZARVIK_ITEMS_OTB");
  if (!port || !otb) return std::nullopt;
  server = {"127.0.0.1", static_cast<uint16_t>(std::atoi(port))};
  std::ifstream in(otb, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  std::string error;
  return protocol::ItemTypes::FromOtb(bytes, error);
}

bool Until(TcpLink& link, sim::ClientState& state, const std::function<bool()>& done) {
  for (int i = 0; i < 500 && !done(); ++i) {
    for (const sim::ReceivedEvent& e : link.Receive(i * 10)) state.Apply(e.event, "12:00");
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

TEST(TcpLink, TheClientTakesItsViewFromTheServer) {
  ServerAddress server;
  const auto items = LiveItems(server);
  if (!items) GTEST_SKIP() << "no server (ZARVIK_TFS_LOGIN_PORT, ZARVIK_ITEMS_OTB)";
  TcpLink link(*items, server);
  sim::ClientState state;
  link.Login({"stand", "stand", "Stand Keeper"});
  ASSERT_TRUE(Until(link, state, [&] { return state.logged_in() && state.FindCreature(state.self().id); }))
      << state.disconnect_message();
  EXPECT_EQ(state.Title(), "Tibia - Stand Keeper");
  EXPECT_EQ(state.self().pos, (sim::Position{394, 207, 7}));
  // Its bag, opened by using the backpack slot as the stand's arrangement does.
  const std::vector<uint8_t> use_bag{0x82, 0xFF, 0xFF, 0x03, 0x00, 0x00, 0x25, 0x0B, 0x00, 0x00};
  EXPECT_NE(link.Send(use_bag), 0u);
  ASSERT_TRUE(Until(link, state, [&] { return state.FindWindow(0) != nullptr; }));
  EXPECT_EQ(state.FindWindow(0)->title, "bag");
  const auto& bag = state.FindWindow(0)->items;
  EXPECT_TRUE(std::any_of(bag.begin(), bag.end(), [](const sim::event::ItemView& i) {
    return i.id == 3043 && i.count == 100;
  })) << "a stack of crystal coins, counted";
  // A say comes back as the client's own chat line.
  const std::vector<uint8_t> say{0x96, 0x01, 0x02, 0x00, 'h', 'i'};
  link.Send(say);
  ASSERT_TRUE(Until(link, state, [&] { return state.chat_line().find("hi") != std::string::npos; }));
  EXPECT_EQ(state.chat_line(), "12:00 Stand Keeper [120]: hi");
  // Out again: the server closes after the logout, the client is logged out.
  link.Send(std::vector<uint8_t>{0x14});
  EXPECT_TRUE(Until(link, state, [&] { return !state.logged_in(); }));
  EXPECT_TRUE(link.notes().empty() || link.notes()[0] == "game server closed the connection");
}

TEST(TcpLink, AWrongPasswordIsTheServersRefusal) {
  ServerAddress server;
  const auto items = LiveItems(server);
  if (!items) GTEST_SKIP() << "no server (ZARVIK_TFS_LOGIN_PORT, ZARVIK_ITEMS_OTB)";
  TcpLink link(*items, server);
  sim::ClientState state;
  link.Login({"stand", "wrong", "Stand Keeper"});
  ASSERT_TRUE(Until(link, state, [&] { return !state.disconnect_message().empty(); }));
  EXPECT_EQ(state.disconnect_message(), "Account name or password is not correct.");
  EXPECT_FALSE(state.logged_in());
}

}  // namespace
}  // namespace zarvik::serverlink

namespace zarvik::serverlink {
namespace {

TEST(TcpLink, TheSimulatedClientLogsInOnTheRealServer) {
  ServerAddress server;
  const auto items = LiveItems(server);
  if (!items) GTEST_SKIP() << "no server (ZARVIK_TFS_LOGIN_PORT, ZARVIK_ITEMS_OTB)";
  TcpLink link(*items, server);
  platform::WallClock clock;
  sim::Scenario scenario = sim::DefaultScenario();
  scenario.client.login.account = "stand";
  scenario.client.login.password = "stand";
  scenario.client.login.characters = {{"Stand Keeper", 120, {394, 207, 7}}};
  scenario.client.link = &link;
  const auto client = sim::MakeClient(scenario, clock);
  EXPECT_EQ(client->Title(), "Tibia") << "logged out until it logs in";
  client->LoginNow();
  for (int i = 0; i < 300 && client->Title() == "Tibia"; ++i) clock.Sleep(10);
  EXPECT_EQ(client->Title(), "Tibia - Stand Keeper");
  // The stand finds its window as on any client.
  EXPECT_EQ(client->FindWindowsByClass("tibiaclient").size(), 1u);
  EXPECT_EQ(client->client_state().self().pos, (sim::Position{394, 207, 7}));
  link.Send(std::vector<uint8_t>{0x14});
  for (int i = 0; i < 300 && client->Title() != "Tibia"; ++i) clock.Sleep(10);
  EXPECT_EQ(client->Title(), "Tibia");
}

}  // namespace
}  // namespace zarvik::serverlink
