// Auto-connect against the simulated client: kicked, logged in again through the login screen,
// the stand set up again and the game played on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/round_record.h"
#include "game/stand_guard.h"
#include "reconnect/conn_timer.h"
#include "reconnect/connecter_buttons.h"
#include "sim/player_script.h"
#include "support/stand_fixture.h"

namespace zarvik::reconnect {
namespace {

constexpr const char* kPassword = "Zq7!secret";

// The stand as a login leaves it to be re-opened: the depot chest is the main container. The
// Auto-Connect window holds the client's account and watches for a kick.
struct AutoConnect {
  explicit AutoConnect(sim::StandOptions options = DepotChestStand(),
                       const sim::ClientOptions& client = {})
      : f(options, 1, {2026, 12, 20, 12, 0, 0, 0}, client) {
    f.client.login().password = kPassword;
    f.connecter.SetText("name", f.client.login().account);
    f.connecter.SetText("password", kPassword);
    f.connecter.SetChecked("sCheckBox6", true);
    f.connecter.SetChecked("sCheckBox5", true);
    f.AttachAndEnable();
    f.timers.conn().SetHandler([this] { f.Run([this] { connTimer(f.stand); }); });
  }
  static sim::StandOptions DepotChestStand() {
    sim::StandOptions options;
    options.main = sim::MainContainer::kDepotChest;
    options.crystal = 60;
    return options;
  }
  // Takes the die and the tool off the depot square into the main container, as "Take dice
  // and tool" leaves them.
  void PutDieAndToolInMainContainer() {
    std::vector<sim::Item>& depot = f.DepotTile().items;
    std::vector<sim::Item>& main = f.MainContainer().items;
    for (auto it = depot.begin(); it != depot.end();) {
      if (sim::IsDie(it->id) || it->id == sim::item::kTool) {
        main.insert(main.begin(), *it);
        it = depot.erase(it);
      } else {
        ++it;
      }
    }
  }
  bool OnDepot(int32_t item_id) {
    const auto& items = f.DepotTile().items;
    return std::any_of(items.begin(), items.end(), [&](const sim::Item& item) {
      return item.id == item_id || (item_id == 0 && sim::IsDie(item.id));
    });
  }
  bool InMainContainer(int32_t item_id) {
    const auto& items = f.MainContainer().items;
    return std::any_of(items.begin(), items.end(), [&](const sim::Item& item) {
      return item.id == item_id || (item_id == 0 && sim::IsDie(item.id));
    });
  }

  test::StandFixture f;
};

TEST(AutoConnectWithTheSim, AfterAKickLogsInSetsTheStandUpAndPlaysTheNextBet) {
  AutoConnect a;
  ASSERT_TRUE(a.f.main.Checked("CheckBox5"));
  a.PutDieAndToolInMainContainer();
  const sim::Position self = a.f.site().self;
  a.f.connecter.SetText("sEdit3", std::to_string(self.x) + "," + std::to_string(self.y) + "," +
                                      std::to_string(self.z));
  a.f.connecter.SetChecked("sCheckBox1", true);
  const int64_t coins = a.f.CoinTotal();

  a.f.client.Kick();
  ASSERT_EQ(a.f.client.Title(), "Tibia");
  a.f.RunFor(40000);  // the game timers tick on while logged out; the login takes ~23 s

  EXPECT_EQ(a.f.client.record().logins, 1);
  EXPECT_NE(a.f.client.Title(), "Tibia");
  EXPECT_EQ(a.f.timers.conn().Interval(), 1000);  // the pause is over
  // Containers re-opened: the depot chest as container 0, then the depot field and the counter.
  const auto& windows = a.f.world().windows();
  ASSERT_EQ(windows.size(), 3u);
  EXPECT_EQ(a.f.world().container(windows[0].container).item_id, sim::item::kDepotChest);
  EXPECT_EQ(windows[1].field, a.f.site().Depot());
  EXPECT_EQ(windows[2].field, a.f.site().Counter());
  // Tool and die thrown back onto the depot square, the game switched on.
  EXPECT_TRUE(a.OnDepot(sim::item::kTool));
  EXPECT_TRUE(a.OnDepot(0));
  EXPECT_FALSE(a.InMainContainer(sim::item::kTool));
  EXPECT_FALSE(a.InMainContainer(0));
  EXPECT_TRUE(a.f.main.Checked("CheckBox5"));
  EXPECT_EQ(a.f.state.SelfIndex, client::FindSelfInBattleList(a.f.mem));
  for (const std::string& line : a.f.log.Lines()) {
    EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
  }
  EXPECT_EQ(a.f.CoinTotal(), coins);

  // The next player's bet is played as before the kick.
  a.f.RigRolls({5});
  a.f.client.AddPlayer(sim::Bettor("Ann", 45, a.f.clock.MonotonicMs() + 2000, 10, 0, "h"));
  a.f.RunFor(90000);
  ASSERT_EQ(a.f.rounds.rounds.size(), 1u);
  const game::RoundRecord& round = a.f.rounds.rounds[0];
  EXPECT_EQ(round.player, "Ann");
  EXPECT_EQ(round.taken, 1000);
  EXPECT_EQ(round.face, 5);
  EXPECT_EQ(round.result, game::RoundResult::Win);
  EXPECT_EQ(round.paid, 2000);
  ASSERT_EQ(a.f.client.players().size(), 1u);
  EXPECT_EQ(a.f.client.players()[0].picked_up, 2000);
  EXPECT_EQ(a.f.CoinTotal(), coins + 1000);  // Ann's wallet joined the world when she was added
  EXPECT_TRUE(a.f.ui.errors.empty());
}

// After a kick another player stands on the stand's square for a while, and the login puts the
// character on a free square next to it: the stand walks back before it opens anything, so the
// depot, the counter and the spot are the stand's own; while the square is taken it opens
// nothing, tells the operator and keeps trying. The next bet is played as before the kick.
TEST(AutoConnectWithTheSim, ALoginBesideTheTakenSquareWalksBackBeforeTheSetUp) {
  for (const int64_t taken_ms : {20000, 120000}) {
    sim::ClientOptions client;
    client.server.login_square_taken_ms = taken_ms;
    AutoConnect a(AutoConnect::DepotChestStand(), client);
    a.f.RunFor(3000);  // Auto-Connect notes the stand's square
    const sim::Position home = a.f.site().self;
    const int64_t coins = a.f.CoinTotal();
    const int64_t kick = a.f.clock.MonotonicMs();
    a.f.client.Kick();
    a.f.RunUntil(kick + 30000);  // logged in again (some 17 s after the kick), beside the square
    ASSERT_EQ(a.f.client.record().logins, 1) << taken_ms;
    EXPECT_TRUE(a.f.world().windows().empty() || a.f.world().self().pos == home) << taken_ms;
    if (taken_ms > 60000) {
      a.f.RunUntil(kick + 100000);  // a minute of trying, the square still taken
      EXPECT_NE(a.f.world().self().pos, home) << taken_ms;
      EXPECT_TRUE(a.f.world().windows().empty()) << taken_ms << ": nothing opened off the square";
      EXPECT_FALSE(a.f.main.Checked("CheckBox5")) << taken_ms;
      ASSERT_EQ(a.f.LogWith("LOGIN OFF THE STAND'S SQUARE").size(), 1u) << taken_ms;
      EXPECT_FALSE(a.f.sound.played.empty()) << taken_ms;
    }
    a.f.RunUntil(kick + taken_ms + 10000);
    EXPECT_EQ(a.f.world().self().pos, home) << taken_ms;
    const auto& windows = a.f.world().windows();
    ASSERT_EQ(windows.size(), 3u) << taken_ms;
    EXPECT_EQ(windows[1].field, a.f.site().Depot()) << taken_ms;
    EXPECT_EQ(windows[2].field, a.f.site().Counter()) << taken_ms;
    EXPECT_TRUE(a.OnDepot(sim::item::kTool)) << taken_ms;
    EXPECT_TRUE(a.f.main.Checked("CheckBox5")) << taken_ms;
    EXPECT_EQ(a.f.LogWith("STAND'S SQUARE REACHED").size(), taken_ms > 60000 ? 1u : 0u);

    a.f.RigRolls({5});
    a.f.client.AddPlayer(sim::Bettor("Ann", 45, a.f.clock.MonotonicMs() + 2000, 10, 0, "h"));
    a.f.RunFor(60000);
    ASSERT_EQ(a.f.rounds.rounds.size(), 1u) << taken_ms;
    EXPECT_EQ(a.f.rounds.rounds[0].result, game::RoundResult::Win) << taken_ms;
    EXPECT_EQ(a.f.rounds.rounds[0].paid, 2000) << taken_ms;
    EXPECT_EQ(a.f.client.players()[0].picked_up, 2000) << taken_ms;
    EXPECT_EQ(a.f.CoinTotal(), coins + 1000) << taken_ms;
    EXPECT_TRUE(a.f.ui.errors.empty()) << taken_ms;
  }
}

TEST(AutoConnectWithTheSim, AWrongPasswordLeavesTheClientOutAndIsTriedAgainEveryThirtySeconds) {
  AutoConnect a;
  a.f.client.login().password = "another";
  a.f.connecter.SetChecked("sCheckBox1", true);  // "0,0,0": nothing is opened without the world
  a.f.client.Kick();
  a.f.RunFor(70000);
  EXPECT_EQ(a.f.client.record().logins, 0);
  EXPECT_EQ(a.f.client.Title(), "Tibia");
  EXPECT_TRUE(a.f.Sent(0x82).empty());
  EXPECT_TRUE(a.f.Sent(0xCB).empty());
  // Three attempts: at 1 s, 31 s and 61 s, each clicking into the account field once.
  size_t clicks = 0;
  for (const sim::WindowMessageRecord& m : a.f.client.window_messages()) {
    if (m.message == platform::kWmLButtonDown) ++clicks;
  }
  EXPECT_EQ(clicks, 3u);
}

TEST(AutoConnectWithTheSim, CheckStoresThePositionAndOpenBpsReopensWithoutEnabling) {
  sim::StandOptions options = AutoConnect::DepotChestStand();
  options.open_windows = false;  // logged in, nothing open yet
  test::StandFixture f(options);
  f.Attach();
  CheckClick(f.stand);
  const sim::Position self = f.site().self;
  EXPECT_EQ(f.connecter.Text("sEdit3"),
            std::to_string(self.x) + "," + std::to_string(self.y) + "," + std::to_string(self.z));
  f.connecter.SetChecked("sCheckBox1", true);

  Button4Click(f.stand);
  const auto& windows = f.world().windows();
  ASSERT_EQ(windows.size(), 3u);
  EXPECT_EQ(f.world().container(windows[0].container).item_id, sim::item::kDepotChest);
  EXPECT_EQ(windows[1].field, f.site().Depot());
  EXPECT_EQ(windows[2].field, f.site().Counter());
  EXPECT_FALSE(f.main.Checked("CheckBox5"));
  EXPECT_TRUE(f.Sent(0x78).empty());  // nothing dropped
}

// Pushed off its square, the stand refuses every stake; the operator who sets it up where it
// now stands ("Open BPs" there) has it play from there, without switching the game off and on.
TEST(AutoConnectWithTheSim, OpenBpsWhereThePushedStandStandsMakesThatItsSquare) {
  test::StandFixture f(AutoConnect::DepotChestStand());
  f.AttachAndEnable();
  f.RunFor(2000);
  ASSERT_TRUE(game::OnItsSquare(f.stand));
  const sim::Position home = f.site().self;
  // Onto the square between it and the spot: the depot field and the counter field stay open.
  const sim::Position pushed{home.x - 1, home.y, home.z};
  ASSERT_TRUE(f.client.server().PushSelf(pushed));
  f.RunFor(2000);
  EXPECT_FALSE(game::OnItsSquare(f.stand));
  EXPECT_EQ(f.LogWith("STAND MOVED").size(), 1u);

  Button4Click(f.stand);
  EXPECT_TRUE(game::OnItsSquare(f.stand));
  EXPECT_EQ(f.LogWith("STAND BACK").size(), 1u);
  const model::MapSquare* noted = f.state.StandSquare.In(f.state.ClientWindow);
  ASSERT_NE(noted, nullptr);
  EXPECT_EQ(*noted, (model::MapSquare{pushed.x, pushed.y, pushed.z}));
}

}  // namespace
}  // namespace zarvik::reconnect
