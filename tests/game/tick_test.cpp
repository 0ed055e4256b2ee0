// The game tick around the round: status, exit time, periodic texts, arrivals and facing, and
// what a bad setting does to a tick.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/chat_reader.h"
#include "game/money.h"
#include "game/round_controller.h"
#include "platform/types.h"
#include "support/stand_fixture.h"

namespace zarvik::game {
namespace {

namespace item = sim::item;
using Keys = std::vector<std::pair<uint32_t, uint32_t>>;

Keys TurnKeys(uint32_t arrow) {
  return {{platform::kWmKeyDown, platform::kVkControl},
          {platform::kWmKeyDown, arrow},
          {platform::kWmKeyUp, arrow},
          {platform::kWmKeyUp, platform::kVkControl}};
}

TEST(Tick, StatusLabels) {
  test::StandFixture f({.die_face = 4});
  f.AttachAndEnable();
  f.PutPlayer("Ann");
  f.Tick();
  EXPECT_EQ(f.main.Text("Label38"), "Hour: 12:0");
  EXPECT_EQ(f.main.Text("Label1"), "Main BP: Bag");
  EXPECT_EQ(f.main.Text("Label10"), "Last roll: 4");
  EXPECT_EQ(f.main.Text("Label9"), "Current player:Ann");
  EXPECT_EQ(f.main.Text("sLabelFX1"), "Player: Stand Keeper");
  EXPECT_EQ(f.main.Text("Label2"), "Uptime: 0m");
  EXPECT_EQ(f.main.Text("Edit3"), "5500");  // 50 crystal coins, 500 platinum in the backpack
  f.Ticks(59);
  EXPECT_EQ(f.main.Text("Label2"), "Uptime: 1m");
  EXPECT_EQ(f.main.Text("Label53"), "Player stand beside you 1 minutes 0 seconds");
}

TEST(Tick, OnlyClockAndExitTimeWhileNotEnabled) {
  test::StandFixture f;
  f.Attach();
  f.PutPlayer("Ann");
  f.Tick();
  EXPECT_EQ(f.main.Text("Label38"), "Hour: 12:0");
  EXPECT_EQ(f.main.Text("Label9"), "Current player:");
  EXPECT_EQ(f.state.UptimeTicks, 0);
  EXPECT_TRUE(f.client.messages().empty());
}

TEST(Tick, NicknameOnTitleOnce) {
  test::StandFixture f;
  f.Attach();
  f.Tick();
  EXPECT_EQ(f.state.Caption, "Tibia Zarvik 2.99");
  f.main.SetChecked("CheckBox25", true);
  f.Tick();
  EXPECT_EQ(f.state.Caption, "Stand Keeper");
  EXPECT_EQ(f.state.ApplicationTitle, "Stand Keeper");
  f.main.SetChecked("CheckBox25", false);
  f.Tick();
  EXPECT_EQ(f.state.Caption, "Stand Keeper");
}

TEST(Tick, ExitTimeTakesDieAndToolAndEnds) {
  struct Case {
    const char* name;
    int hour, minute, second;
    std::string exit_time;
    bool ticked, exits;
    std::string error = "";
  } cases[] = {
      {"FromTheFirstSecond", 9, 59, 0, "9:59", true, true},
      {"ToTheLastSecond", 9, 59, 59, "9:59", true, true},
      {"TrimmedBox", 9, 59, 30, " 9:59 ", true, true},
      {"LeadingZeroMinutes", 10, 5, 0, "10:05", true, true},
      {"LeadingZeroHours", 9, 5, 0, "09:05", true, true},
      {"WithoutLeadingZero", 10, 5, 0, "10:5", true, true},
      {"Midnight", 0, 0, 0, "00:00", true, true},
      {"BoxUnticked", 9, 59, 0, "9:59", false, false},
      {"AMinuteLate", 10, 0, 0, "9:59", true, false},
      {"NoTimeIsAnError", 9, 59, 0, "9.59", true, false, "'9.59' is not a valid time"},
      {"NoHourPastTwentyThree", 0, 0, 0, "24:00", true, false, "'24:00' is not a valid time"},
      {"NoTimeUncheckedWhileUnticked", 9, 59, 0, "soon", false, false},
  };
  for (const Case& c : cases) {
    test::StandFixture f({.die_face = 3}, 1, {2026, 12, 20, c.hour, c.minute, c.second, 0});
    f.Attach();  // "Enabled" need not be ticked
    f.main.SetChecked("CheckBox22", c.ticked);
    f.main.SetText("Edit15", c.exit_time);
    f.Tick();
    EXPECT_EQ(f.ui.exit_codes, c.exits ? std::vector<int>{0} : std::vector<int>{}) << c.name;
    EXPECT_EQ(f.ui.errors, c.error.empty() ? std::vector<std::string>{}
                                           : std::vector<std::string>{c.error})
        << c.name;
    if (!c.exits) continue;
    const auto moves = f.Sent(0x78);
    ASSERT_EQ(moves.size(), 2u) << c.name;
    EXPECT_EQ(moves[0][6] | (moves[0][7] << 8), 5794) << c.name;  // the die showing 3
    EXPECT_EQ(moves[1][6] | (moves[1][7] << 8), item::kTool) << c.name;
    EXPECT_TRUE(f.DepotTile().items.empty()) << c.name;
  }
}

TEST(Tick, ExitTimeEndsTheTickBeforeTheGame) {
  test::StandFixture f({}, 1, {2026, 12, 20, 9, 59, 0, 0});
  f.AttachAndEnable();
  f.main.SetChecked("CheckBox22", true);
  const int64_t start = f.clock.MonotonicMs();
  f.Tick();
  EXPECT_EQ(f.clock.MonotonicMs() - start, 200 + 200 + 200 + 200);  // loot delays and waits
  EXPECT_EQ(f.state.UptimeTicks, 0);
}

// Ticks at which the party hat, the yell and the advert happen with the default periods.
TEST(Tick, PeriodicActions) {
  test::StandFixture f;
  f.AttachAndEnable();
  f.main.SetChecked("CheckBox20", true);
  f.main.SetChecked("CheckBox15", true);
  std::vector<int> hats, adverts, yells, tool_uses;
  for (int tick = 1; tick <= 64; ++tick) {
    const size_t before = f.MessageCount();
    f.Tick();
    for (size_t i = before; i < f.MessageCount(); ++i) {
      const auto& b = f.client.messages()[i].bytes;
      if (b[0] == 0x82 && (b[6] | (b[7] << 8)) == item::kPartyHat) hats.push_back(tick);
      if (b[0] == 0x82 && (b[6] | (b[7] << 8)) == item::kTool) tool_uses.push_back(tick);
      if (b[0] == 0x96 && b[1] == 1) adverts.push_back(tick);
      if (b[0] == 0x96 && b[1] == 3) yells.push_back(tick);
    }
  }
  EXPECT_EQ(hats, (std::vector<int>{10, 20, 30, 40, 50, 60}));
  EXPECT_EQ(adverts, (std::vector<int>{15, 30, 45, 60}));
  EXPECT_EQ(tool_uses, adverts);
  EXPECT_EQ(yells, (std::vector<int>{32, 64}));
  EXPECT_EQ(f.Spoken(1).front(), "[H/L] 100% payout! Min 50k - 1000k.");
  EXPECT_EQ(f.Spoken(3).front(), "[H/L] 100% payout! Min 50k - 1000k.");
}

TEST(Tick, PartyHatBeforeTheAdvertOnTheSameTick) {
  test::StandFixture f;
  f.AttachAndEnable();
  f.main.SetChecked("CheckBox20", true);
  f.Ticks(29);
  const size_t before = f.MessageCount();
  f.Tick();
  const auto& m = f.client.messages();
  ASSERT_GE(m.size(), before + 2);
  EXPECT_EQ(m[before].bytes[0], 0x82);
  EXPECT_EQ(m[before + 1].bytes[0], 0x96);
}

// The presence table: who stands on the spot at each tick and what the stand does.
TEST(Tick, ArrivalsDeparturesAndFacing) {
  struct Step {
    const char* situation;
    const char* on_spot;   // "" for nobody
    const char* greeting;  // "" for none
    Keys keys;
    int32_t facing, stand_ticks;
    const char* last_player;
  };
  const Step steps[] = {
      {"Arrival", "Ann", "Hi Ann! Do you want to get rich fast?", TurnKeys(platform::kVkLeft), 1, 1,
       "Ann"},
      {"Stays", "Ann", "", {}, 1, 2, "Ann"},
      {"Leaves", "", "", TurnKeys(platform::kVkUp), 0, 0, "Ann"},
      {"StillEmpty", "", "", {}, 0, 0, "Ann"},
      {"ComesBack", "Ann", "", TurnKeys(platform::kVkLeft), 1, 1, "Ann"},
      {"ReplacedAtOnce", "Bob", "Hi Bob! Do you want to get rich fast?",
       TurnKeys(platform::kVkLeft), 1, 1, "Bob"},
  };
  test::StandFixture f;
  f.AttachAndEnable();
  f.main.SetChecked("CheckBox23", true);
  uint32_t standing = 0;
  std::string standing_name;
  for (const Step& s : steps) {
    if (standing_name != s.on_spot) {
      if (standing) f.RemovePlayer(standing);
      standing = 0;
      if (*s.on_spot) standing = f.PutPlayer(s.on_spot);
      standing_name = s.on_spot;
    }
    const size_t said = f.Spoken().size();
    const size_t keys = f.Keys().size();
    const int teleports = f.client.record().teleport_effects;
    f.Tick();
    const auto spoken = f.Spoken();
    EXPECT_EQ(
        std::vector<std::string>(spoken.begin() + static_cast<std::ptrdiff_t>(said), spoken.end()),
        *s.greeting ? std::vector<std::string>{s.greeting} : std::vector<std::string>{})
        << s.situation;
    EXPECT_EQ(f.client.record().teleport_effects - teleports, *s.greeting ? 1 : 0) << s.situation;
    const auto all_keys = f.Keys();
    EXPECT_EQ(Keys(all_keys.begin() + static_cast<std::ptrdiff_t>(keys), all_keys.end()), s.keys)
        << s.situation;
    EXPECT_EQ(f.state.FacingPlayer, s.facing) << s.situation;
    EXPECT_EQ(f.state.StandTicks, s.stand_ticks) << s.situation;
    EXPECT_EQ(f.state.LastPlayerName, s.last_player) << s.situation;
  }
  EXPECT_EQ(f.main.Text("Label53"), "Player stand beside you 0 minutes 1 seconds");
}

TEST(Tick, ArrivalTakesTheMoneySnapshotAndTurnsWithPauses) {
  test::StandFixture f({.crystal = 5, .platinum = 80, .loose_platinum = 10});
  f.AttachAndEnable();
  f.PutPlayer("Ann");
  const int64_t start = f.clock.MonotonicMs();
  f.Tick();
  EXPECT_EQ(f.main.Text("Edit3"), "590");
  // 100 ms after the teleport step, twice "Switching bp delay", three 50 ms key pauses.
  EXPECT_EQ(f.clock.MonotonicMs() - start, 100 + 1200 + 150);
}

TEST(Tick, NoDieStopsTheGameAndNoCommandPlaysWithoutIt) {
  test::StandFixture f({.crystal = 100, .die_face = 0});
  f.AttachAndEnable();
  f.PutPlayer("Ann");
  f.Tick();
  ASSERT_EQ(f.ui.messages.size(), 1u);
  EXPECT_EQ(f.ui.messages[0],
            "Zarvik have problem to detect dice! \r\nTry to open Browse Field in diffrent order. "
            "\r\nZarvik nie znalazl kostki. Sprobuj otworzyc Browse Field w Innej kolejnosci");
  EXPECT_EQ(f.sound.played, std::vector<std::string>{"alert.wav"});
  EXPECT_FALSE(f.main.Checked("CheckBox5"));
  EXPECT_EQ(f.state.LastPlayerName, "Ann");  // the tick went on

  // The untick takes effect at the next gate; a command given in the same tick as the check
  // finds no die and plays nothing: the stake stays on the counter.
  f.main.SetChecked("CheckBox5", true);
  f.LayOnCounter(10, 0);
  f.Say("Ann", "l");
  f.Tick();
  ASSERT_EQ(f.rounds.rounds.size(), 1u);
  EXPECT_EQ(f.rounds.rounds[0].result, RoundResult::NoDie);
  EXPECT_EQ(f.CounterWorth(), 1000);
  f.Say("Ann", "l");
  f.Tick();
  EXPECT_EQ(f.rounds.rounds.size(), 1u);
}

TEST(TickErrors, ABadSettingEndsTheTickAtItsStep) {
  struct Case {
    const char* name;
    const char* control;
    const char* text;
    const char* error;
    bool advert;  // whether the advert of tick 15 was still said
  } cases[] = {
      {"MinBid", "Edit5", "500k", "'500k' is not a valid integer value", false},
      {"MaxBid", "Edit7", "", "'' is not a valid integer value", false},
      {"PartyHatPeriodZero", "Edit16", "0", "Division by zero", false},
      {"YellPeriodText", "Edit11", "x", "'x' is not a valid integer value", false},
      {"AdvertPeriodZero", "Edit8", "0", "Division by zero", false},
      {"ToolId", "Edit4", "tool", "'tool' is not a valid integer value", true},
  };
  for (const Case& c : cases) {
    test::StandFixture f;
    f.AttachAndEnable();
    f.Ticks(14);
    f.main.SetText(c.control, c.text);
    f.PutPlayer("Ann");
    f.LayOnCounter(10, 0);
    f.Say("Ann", "h");
    EXPECT_FALSE(f.Tick()) << c.name;
    EXPECT_EQ(f.ui.errors, std::vector<std::string>{c.error}) << c.name;
    EXPECT_EQ(f.Spoken().size(), c.advert ? 1u : 0u) << c.name;
    EXPECT_TRUE(f.rounds.rounds.empty()) << c.name;  // no command was read
    EXPECT_EQ(f.CounterWorth(), 1000) << c.name;
  }
}

TEST(TickErrors, TheNextTickStartsAfresh) {
  test::StandFixture f;
  f.AttachAndEnable();
  f.main.SetText("Edit16", "0");
  EXPECT_FALSE(f.Tick());
  f.main.SetText("Edit16", "10");
  f.PutPlayer("Ann");
  EXPECT_TRUE(f.Tick());
  EXPECT_EQ(f.state.LastPlayerName, "Ann");
}

TEST(TickErrors, ABadDelayRefusesTheRoundBeforeAnyCoinMoves) {
  test::StandFixture f({.crystal = 100});
  f.AttachAndEnable();
  f.PutPlayer("Ann");
  f.Tick();
  f.main.SetText("Edit24", "6OO");
  f.LayOnCounter(10, 0);
  f.Say("Ann", "h");
  EXPECT_FALSE(f.Tick());
  EXPECT_EQ(f.ui.errors, std::vector<std::string>{"'6OO' is not a valid integer value"});
  EXPECT_EQ(f.CounterWorth(), 1000);
  EXPECT_TRUE(f.Sent(0x78).empty());
  EXPECT_TRUE(f.rounds.rounds.empty());
}

// Within a handler the stand reads the client's memory once between two of its waits or sends;
// what changed in the client meanwhile shows at the next of them.
TEST(Tick, WhatChangesShowsAtTheNextWaitOrSend) {
  test::StandFixture f;
  f.AttachAndEnable();
  f.Run([&] {
    EXPECT_EQ(CurrentPlayer(f.stand), "");
    EXPECT_EQ(CounterMoney(f.stand), 0);
    const uint32_t ann = f.PutPlayer("Ann");
    f.LayOnCounter(1, 20);
    EXPECT_EQ(CurrentPlayer(f.stand), "");  // one moment until the stand waits
    f.stand.Sleep(0);
    EXPECT_EQ(CurrentPlayer(f.stand), "Ann");
    EXPECT_EQ(CounterMoney(f.stand), 120);
    f.Say("Ann", "h");
    f.RemovePlayer(ann);
    EXPECT_EQ(CurrentPlayer(f.stand), "Ann");
    f.stand.out.SendUseInventoryItem();  // or sends
    EXPECT_EQ(CurrentPlayer(f.stand), "");
    EXPECT_EQ(ReadLastMessage(f.stand), "12:00 Ann [45]: h");
  });
}

}  // namespace
}  // namespace zarvik::game
