#include "sim/scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "common/file_io.h"
#include "sim/items.h"
#include "sim_fixture.h"

namespace zarvik::sim::testing {
namespace {

TEST(Scenario, TheShippedDefaultIsTheBuiltInOne) {
  EXPECT_EQ(ReadFileBytes(std::string(ZARVIK_SOURCE_DIR) + "/scenarios/default.json"),
            DefaultScenarioJson());
}

TEST(Scenario, TheDefaultOffersAllFiveGamesToAStreamOfPlayers) {
  const Scenario s = DefaultScenario();
  EXPECT_EQ(s.duration_ms, 60 * 60000);
  const auto lines = s.SettingsLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "CheckBox18=-1"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "CheckBox21=-1"), lines.end());
  std::set<std::string> commands;
  int junk = 0;
  for (const PlayerScript& p : s.players) {
    for (const PlayerStep& step : p.steps) {
      if (step.kind == PlayerStep::Kind::kSay) commands.insert(step.text);
      junk += step.kind == PlayerStep::Kind::kThrow;
    }
  }
  for (const char* c : {"h", "l", "odd", "even", "1", "6"}) EXPECT_EQ(commands.count(c), 1u) << c;
  EXPECT_GT(junk, 5);
  EXPECT_GT(s.players.size(), 80u);
}

TEST(Scenario, TheSameSeedGivesTheSamePlayers) {
  const Scenario a = DefaultScenario();
  const Scenario b = DefaultScenario();
  ASSERT_EQ(a.players.size(), b.players.size());
  for (size_t i = 0; i < a.players.size(); ++i) {
    EXPECT_EQ(a.players[i].name, b.players[i].name);
    EXPECT_EQ(a.players[i].arrive_ms, b.players[i].arrive_ms);
    EXPECT_EQ(a.players[i].wallet_crystal, b.players[i].wallet_crystal);
  }
  std::string other = DefaultScenarioJson();
  other.replace(other.find("\"seed\": 1"), 9, "\"seed\": 2");
  const Scenario c = ParseScenario(other);
  bool differs = false;
  for (size_t i = 0; i < a.players.size(); ++i)
    differs |= a.players[i].arrive_ms != c.players[i].arrive_ms;
  EXPECT_TRUE(differs);
}

TEST(Scenario, EverySectionIsRead) {
  const Scenario s = ParseScenario(R"({
    "seed": 9, "duration_s": 90,
    "stand": {"side": "north", "main": "depot_chest", "crystal": 120, "platinum": 7,
              "position": [100, 200, 6], "die_face": 4},
    "settings": {"Edit5": "700", "CheckBox10": false, "UpDown1": 3},
    "layout": {"bl_offset": 200, "StepSlot": "$30"},
    "client": {"module_base": "$10400000", "placement": "relocated", "window": 99,
               "rect": [0, 0, 800, 600]},
    "login": {"account": "acc", "password": "pw",
              "characters": [{"name": "Alt", "level": 9, "position": [1, 2, 7]}]},
    "faults": {"latency_ms": 250, "lag_spikes": [{"from_s": 10, "to_s": 12}],
               "refuse_next_moves": 2, "exit_at_s": 80, "kick_at_s": [30, 60.5],
               "read_failures": [{"from_ms": 1, "to_ms": 2}]},
    "players": [
      {"type": "bet", "name": "Ann", "arrive_s": 5, "crystal": 5, "command": "odd"},
      {"type": "junk", "arrive_s": 6, "item": 3578, "where": "depot"},
      {"name": "Walker", "arrive_ms": 7, "wallet": {"platinum": 3},
       "steps": [{"do": "walk_to", "where": [98, 200, 6]}, {"do": "say", "text": "hi", "after_s": 1},
                 {"do": "leave"}]}],
    "npc_lines": [{"at_s": 3, "name": "Rashid", "text": "Hello"}],
    "server": {"save_at": "06:30", "idle_kick_minutes": 20, "login_square_taken_s": 45}
  })");
  EXPECT_EQ(s.seed, 9u);
  EXPECT_EQ(s.duration_ms, 90000);
  EXPECT_TRUE(s.stand.north);
  EXPECT_EQ(s.stand.main, MainContainer::kDepotChest);
  EXPECT_EQ(s.stand.self, (Position{100, 200, 6}));
  EXPECT_EQ(s.SettingsLines(),
            (std::vector<std::string>{"Edit5=700", "CheckBox10=0", "UpDown1=3"}));
  EXPECT_EQ(s.layout.bl_offset, 200);
  EXPECT_EQ(s.layout.StepSlot, 48);
  EXPECT_EQ(s.client.module_base, 0x10400000u);
  EXPECT_EQ(s.client.placement, HeapPlacement::kRelocated);
  EXPECT_EQ(s.client.login.characters.at(0).name, "Alt");
  EXPECT_EQ(s.faults.latency_ms, 250);
  EXPECT_EQ(s.faults.lag_spikes.at(0).to_ms, 12000);
  EXPECT_EQ(s.faults.exit_at_ms, 80000);
  EXPECT_EQ(s.faults.kick_at_ms, (std::vector<int64_t>{30000, 60500}));
  ASSERT_EQ(s.players.size(), 3u);
  EXPECT_EQ(s.players[0].wallet_crystal, 5);
  // North side: the depot row is y - 1.
  EXPECT_EQ(s.players[1].steps.at(0).where, (Position{100, 199, 6}));
  EXPECT_EQ(s.players[2].steps.at(1).delay_ms, 1000);
  EXPECT_EQ(s.npc_lines.at(0).at_ms, 3000);
  EXPECT_EQ(s.client.server.save_at_minute, 6 * 60 + 30);
  EXPECT_EQ(s.client.server.idle_kick_minutes, 20);
  EXPECT_EQ(s.client.server.login_square_taken_ms, 45000);
  // The daily save comes at 09:55 unless a scenario turns it off.
  EXPECT_EQ(ParseScenario("{}").client.server.save_at_minute, 9 * 60 + 55);
  EXPECT_FALSE(ParseScenario(R"({"server": {"save_at": "none"}})").client.server.save_at_minute);
}

TEST(Scenario, MistakesAreReportedWithWhereTheyAre) {
  const struct {
    const char* json;
    const char* says;
  } cases[] = {
      {"{", "not valid JSON"},
      {R"({"stand": {"crystl": 5}})", "$.stand.crystl: unknown key"},
      {R"({"stand": {"crystal": -1}})", "$.stand.crystal"},
      {R"({"stand": {"side": "east"}})", "$.stand.side"},
      {R"({"players": [{"type": "bet", "crystal": "many"}]})", "$.players[0].crystal"},
      {R"({"players": [{"steps": [{"do": "dance"}]}]})", "'dance' is not a step"},
      {R"({"layout": {"bl_ofset": 1}})", "not an address key"},
      {R"({"faults": {"refuse_move_probability": 2}})", "refuse_move_probability"},
      {R"({"addresses_file": "no-such-file.txt"})", "addresses_file"},
      {R"({"server": {"save_at": "9:55"}})", "$.server.save_at"},
      {R"({"server": {"save_at": "24:00"}})", "$.server.save_at"},
      {R"([1, 2])", "expected an object"},
  };
  for (const auto& c : cases) {
    try {
      ParseScenario(c.json);
      ADD_FAILURE() << c.json << " was accepted";
    } catch (const ScenarioError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

TEST(Scenario, AnAddressesFileBesideTheScenario) {
  const std::string dir = ::testing::TempDir();
  WriteFileBytes(dir + "/addr.txt", "bl_offset=$C8\r\nStepSlot=40\r\n");
  WriteFileBytes(dir + "/s.json", R"({"addresses_file": "addr.txt", "layout": {"StepSlot": 44}})");
  const Scenario s = LoadScenario(dir + "/s.json");
  EXPECT_EQ(s.layout.bl_offset, 200);
  EXPECT_EQ(s.layout.StepSlot, 44);  // the scenario's own keys win
  EXPECT_THROW(LoadScenario(dir + "/missing.json"), ScenarioError);
}

TEST(Scenario, AppliedTimesCountFromNow) {
  model::VirtualClock clock;
  clock.Sleep(100000);
  Scenario s = ParseScenario(R"({"players": [{"type": "bet", "name": "Ann", "arrive_s": 5}],
                                 "faults": {"kick_at_s": [20]}})");
  auto client = MakeClient(s, clock);
  EXPECT_EQ(client->client_state().battle_list().size(), 1u);
  clock.Sleep(6000);
  EXPECT_EQ(client->client_state().battle_list().size(), 2u);
  clock.Sleep(15000);
  EXPECT_EQ(client->Title(), "Tibia");
}

TEST(Scenario, MeddlersKeepEveryCoinInTheWorld) {
  model::VirtualClock clock;
  Scenario s = ParseScenario(R"({"rough_players": {"count": 12, "every_s": 20, "kinds": [
      "rerolls_the_die", "takes_the_die", "moves_the_tool", "takes_coins", "pushes_the_stand",
      "stands_beside_depot"]}, "bettors": {"count": 10, "every_s": 30}})");
  s.client.server.idle_kick_minutes = 0;
  auto client = MakeClient(s, clock);
  const int64_t coins = client->world().CoinTotal();
  clock.Sleep(20 * 60000);
  EXPECT_EQ(client->world().CoinTotal(), coins);
  EXPECT_EQ(client->world().ItemTotal(item::kTool), 1);
  for (const PlayerRecord& p : client->players()) EXPECT_GE(p.left_ms, 0) << p.name;
}

TEST(Scenario, TheDefaultRunsAndKeepsEveryCoin) {
  model::VirtualClock clock;
  Scenario s = DefaultScenario();
  s.client.server.idle_kick_minutes = 0;  // nobody plays the character here
  auto client = MakeClient(s, clock);
  const int64_t coins = client->world().CoinTotal();
  clock.Sleep(60 * 60000);
  EXPECT_EQ(client->world().CoinTotal(), coins);
  EXPECT_GT(client->chat_log().size(), 80u);
}

}  // namespace
}  // namespace zarvik::sim::testing
