// The checks behind "Enabled" and the Numbers payout box.
#include "game/enabled_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/stand_fixture.h"

namespace zarvik::game {
namespace {

constexpr const char* kBackpackMessage =
    "Put Brown Backpack (id:2854) to your Main BP! It can not be first in slot!\r\n"
    "Wloz Brown Backpack (id:2854) to swojego glownego plecaka. Nie moze tez byc w 1 slocie!";

TEST(EnabledChecks, MaxBidCap) {
  struct Case {
    const char* max_bid;
    bool message;
    const char* after;
  } cases[] = {{"100000", false, "100000"}, {"100001", true, "1000"}, {"10000", false, "10000"}};
  for (const Case& c : cases) {
    test::StandFixture f;
    f.Attach();
    f.main.SetText("Edit7", c.max_bid);
    f.Enable();
    EXPECT_EQ(f.ui.messages.size(), c.message ? 1u : 0u) << c.max_bid;
    if (c.message) {
      EXPECT_EQ(f.ui.messages[0], "Maximal Bid must be no greater than 100000");
    }
    EXPECT_EQ(f.main.Text("Edit7"), c.after) << c.max_bid;
    EXPECT_TRUE(f.main.Checked("CheckBox5")) << c.max_bid;  // the box stays ticked
  }
}

// Typed or loaded while the game runs, a limit above the cap would be played with until the
// next click on "Enabled".
TEST(EnabledChecks, MaxBidCapHoldsOnEveryChangeWhileEnabled) {
  struct Case {
    const char* name;
    bool enabled;
    const char* typed;
    size_t messages;
    const char* after;
  } cases[] = {
      {"above the cap while enabled", true, "100001", 1, "1000"},
      {"the cap itself", true, "100000", 0, "100000"},
      {"no number yet: left to the tick", true, "1e6", 0, "1e6"},
      {"while not enabled: checked when it is ticked", false, "100001", 0, "100001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::StandFixture f;
    f.Attach();
    if (c.enabled) f.Enable();
    std::string seen_while_open;
    f.ui.on_message = [&](const std::string&) { seen_while_open = f.main.Text("Edit7"); };
    f.main.SetText("Edit7", c.typed);
    EXPECT_EQ(f.ui.messages.size(), c.messages);
    EXPECT_EQ(f.main.Text("Edit7"), c.after);
    if (c.messages) {
      EXPECT_EQ(f.ui.messages[0], "Maximal Bid must be no greater than 100000");
      EXPECT_EQ(seen_while_open, "1000") << "ticks inside the box play with the capped limit";
    }
  }
}

void TakeTheBackpackAway(test::StandFixture& f) {
  auto& items = f.MainContainer().items;
  std::erase_if(items, [](const sim::Item& i) { return i.id == sim::item::kBrownBackpack; });
}

TEST(EnabledChecks, NoBrownBackpackUnticksWithOneMessage) {
  test::StandFixture f;
  f.Attach();
  TakeTheBackpackAway(f);
  f.Enable();
  EXPECT_FALSE(f.main.Checked("CheckBox5"));
  EXPECT_EQ(f.ui.messages, std::vector<std::string>{kBackpackMessage});
}

TEST(EnabledChecks, UntickingByHandChecksToo) {
  test::StandFixture f;
  f.AttachAndEnable();
  TakeTheBackpackAway(f);
  f.main.SetText("Edit7", "200000");
  f.main.SetChecked("CheckBox5", false);
  EXPECT_EQ(f.ui.messages, (std::vector<std::string>{"Maximal Bid must be no greater than 100000",
                                                     kBackpackMessage}));
  EXPECT_EQ(f.main.Text("Edit7"), "1000");
}

TEST(EnabledChecks, CalledDirectlyAsAutoConnectDoes) {
  test::StandFixture f;
  f.Attach();
  f.main.SetChecked("CheckBox5", true);
  TakeTheBackpackAway(f);
  CheckBox5Click(f.stand);
  EXPECT_FALSE(f.main.Checked("CheckBox5"));
  EXPECT_EQ(f.ui.messages, std::vector<std::string>{kBackpackMessage});
}

TEST(EnabledChecks, AMaxBidThatIsNoNumberRaises) {
  test::StandFixture f;
  f.Attach();
  f.main.SetText("Edit7", "lots");
  EXPECT_FALSE(f.Run([&] { f.Enable(); }));
  EXPECT_EQ(f.ui.errors, std::vector<std::string>{"'lots' is not a valid integer value"});
}

TEST(NumbersPayoutBox, ShowsPositionTimesFifty) {
  const std::pair<int, const char*> cases[] = {
      {3, "150%"}, {20, "1000%"}, {2, "100%"}, {11, "550%"}};
  test::StandFixture f;
  for (const auto& [position, text] : cases) {
    f.main.SetPosition("numberspayout", position);
    EXPECT_EQ(f.main.Text("Edit14"), text) << position;
  }
}

}  // namespace
}  // namespace zarvik::game
