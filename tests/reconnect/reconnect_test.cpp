#include "reconnect/reconnect.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/errors.h"
#include "game/enabled_checks.h"
#include "presence/recording_stand.h"

namespace zarvik::reconnect {
namespace {

using testing::Journal;
using testing::RecordingStand;

// A client whose character stands at (32000, 31000, 7) once logged in. Its containers cannot be
// read, so nothing is found to drop and the Enabled checks find no brown backpack.
struct LoginFixture : ::testing::Test {
  LoginFixture() {
    r.Attach();
    game::InstallRules(r.stand);
    r.client.PutInt(r.addresses.selfX, 32000);
    r.client.PutInt(r.addresses.selfY, 31000);
    r.client.PutInt(r.addresses.selfZ, 7);
  }
  Journal WithoutMessageBoxes() const {
    Journal out;
    for (const std::string& line : r.journal) {
      if (line.rfind("message ", 0) != 0) out.push_back(line);
    }
    return out;
  }
  Journal Packets() const { return r.Only("packet"); }

  RecordingStand r;
};

TEST_F(LoginFixture, DrivesTheLoginScreenAndReopensTheStandWithEveryWait) {
  Reconnect(r.stand, "ab", "xy", 0);
  // Window {100, 50, 900, 650}, caption 23: the click at x = 188, y = 452.
  const Journal expected = {
      // Esc as a character, twice as a key, and as a character again.
      "char 27 27",
      "wait 50",
      "keydown 27 0",
      "wait 100",
      "keyup 27 0",
      "wait 100",
      "keydown 27 0",
      "wait 100",
      "keyup 27 0",
      "char 27 27",
      "wait 100",
      "show",
      "wait 500",
      "show",
      "wait 500",
      "move 0 01C400BC",
      "ldown 1 01C400BC",
      "wait 10",
      "lup 1 01C400BC",
      "wait 500",
      // Account, Tab, password, Enter.
      "char 97 97",
      "wait 100",
      "char 98 98",
      "wait 100",
      "char 9 9",
      "wait 100",
      "char 120 120",
      "wait 100",
      "char 121 121",
      "wait 100",
      "char 13 13",
      "wait 10000",
      // Index 0: no arrow; Enter enters the world.
      "char 13 13",
      "wait 10000",
      // South: the depot field at (32000, 31001, 7), locker 3497 from its slot 0, depot chest,
      // the depot field closed and browsed again, counter field.
      "packet CB 00 7D 19 79 07",
      "wait 1000",
      "packet 82 FF FF 47 00 00 A9 0D 00 00",
      "wait 1000",
      "packet 82 FF FF 40 00 00 AE 0D 00 00",
      "wait 1000",
      "packet CB 00 7D 19 79 07",
      "wait 1000",
      "packet CB 00 7D 19 79 07",
      "wait 1000",
      "packet CB FF 7C 19 79 07",
      // Tool and die: nothing to drop here, only the routine's own waits (500 each, with
      // nothing between them: one entry).
      "wait 1500",
  };
  EXPECT_EQ(WithoutMessageBoxes(), expected);
}

TEST_F(LoginFixture, RunsTheEnabledChecksThenTicksEnabledWhichRunsThemAgain) {
  Reconnect(r.stand, "ab", "xy", 0);
  // Without a brown backpack each run of the checks reports and leaves the game off.
  EXPECT_EQ(r.Only("message Put Brown Backpack").size(), 2u);
  EXPECT_FALSE(r.main.Checked("CheckBox5"));
}

// A wrong password or a server that is down leaves the client at its login screen: the set-up
// would only send messages and raise boxes against a logged-out client.
TEST_F(LoginFixture, ALoginThatLeavesTheLoginScreenSendsNothingMore) {
  r.client.title = "Tibia";
  EXPECT_FALSE(Reconnect(r.stand, "ab", "xy", 0));
  ASSERT_FALSE(r.journal.empty());
  EXPECT_EQ(r.journal.back(), "wait 10000") << "nothing after the wait for the game world";
  EXPECT_TRUE(Packets().empty());
  EXPECT_TRUE(r.Only("message").empty());
  EXPECT_FALSE(r.main.Checked("CheckBox5"));
  ASSERT_EQ(r.log.Lines().size(), 1u);
  EXPECT_TRUE(r.log.Lines()[0].ends_with(": Login failed: the client still shows the login screen"));
}

TEST_F(LoginFixture, ArrowsDownOncePerIndexPastOne) {
  struct Case {
    int32_t index;
    size_t arrows;
  };
  const Case cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {-4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    r.journal.clear();
    Reconnect(r.stand, "a", "b", c.index);
    const auto first_enter = std::find(r.journal.begin(), r.journal.end(), "char 13 13");
    const auto second_enter = std::find(first_enter + 1, r.journal.end(), "char 13 13");
    ASSERT_NE(second_enter, r.journal.end());
    Journal between(first_enter + 1, second_enter);
    Journal expected = {"wait 10000"};
    for (size_t i = 0; i < c.arrows; ++i) {
      expected.insert(expected.end(), {"keydown 40 0", "wait 100", "keyup 40 0", "wait 100"});
    }
    EXPECT_EQ(between, expected);
  }
}

TEST_F(LoginFixture, OpensOnTheDepotSideThatNorthNames) {
  struct Case {
    const char* name;
    bool north;
    bool south;
    Journal packets;
  };
  const Journal south = {"packet CB 00 7D 19 79 07",
                         "packet 82 FF FF 47 00 00 A9 0D 00 00",
                         "packet 82 FF FF 40 00 00 AE 0D 00 00",
                         "packet CB 00 7D 19 79 07",
                         "packet CB 00 7D 19 79 07",
                         "packet CB FF 7C 19 79 07"};
  const Case cases[] = {
      {"North: row y - 1, locker 3499",
       true,
       false,
       {"packet CB 00 7D 17 79 07", "packet 82 FF FF 49 00 00 AB 0D 00 00",
        "packet 82 FF FF 40 00 00 AE 0D 00 00", "packet CB 00 7D 17 79 07",
        "packet CB 00 7D 17 79 07", "packet CB FF 7C 17 79 07"}},
      {"South: row y + 1, locker 3497", false, true, south},
      {"neither ticked counts as South", false, false, south},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    r.journal.clear();
    r.main.SetChecked("CheckBox1", c.north);
    r.main.SetChecked("CheckBox2", c.south);
    r.journal.clear();
    Reconnect(r.stand, "a", "b", 0);
    EXPECT_EQ(Packets(), c.packets);
  }
}

TEST_F(LoginFixture, PositionTestStopsBeforeAnyContainerIsTouched) {
  r.connecter.SetChecked("sCheckBox1", true);
  r.state.SelfIndex = 9;
  ASSERT_EQ(r.connecter.Text("sEdit3"), "0,0,0");
  Reconnect(r.stand, "a", "b", 0);
  EXPECT_TRUE(Packets().empty());
  EXPECT_EQ(r.journal.back(), "wait 10000");  // nothing after the second Enter
  EXPECT_EQ(r.state.SelfIndex, 9);
  EXPECT_FALSE(r.main.Checked("CheckBox5"));

  r.connecter.SetText("sEdit3", "32000,31000,7");
  Reconnect(r.stand, "a", "b", 0);
  EXPECT_EQ(Packets().size(), 6u);
}

TEST_F(LoginFixture, ToolIdThatIsNotANumberAbandonsAfterTheContainersWereOpened) {
  r.main.SetText("Edit4", "tool");
  EXPECT_THROW(Reconnect(r.stand, "a", "b", 0), ConvertError);
  EXPECT_EQ(Packets().size(), 6u);
  EXPECT_TRUE(r.Only("message").empty());
}

}  // namespace
}  // namespace zarvik::reconnect
