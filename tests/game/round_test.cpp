// One round, played through the game tick: limits, taking the stake, the roll and the result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/round_record.h"
#include "support/stand_fixture.h"

namespace zarvik::game {
namespace {

namespace item = sim::item;

// Uses of the die sent (the platinum backpack's opening is a use too).
template <typename Fixture>
size_t DieUses(const Fixture& f) {
  size_t n = 0;
  for (const std::vector<uint8_t>& m : f.Sent(0x82)) {
    if (m.size() >= 8 && sim::IsDie(m[6] | (m[7] << 8))) ++n;
  }
  return n;
}

// A stand with Ann already greeted on the spot, all five games offered.
struct RoundFixture : test::StandFixture {
  explicit RoundFixture(const sim::StandOptions& options = {.crystal = 500, .platinum = 500})
      : StandFixture(options) {
    AttachAndEnable();
    main.SetChecked("CheckBox18", true);
    main.SetChecked("CheckBox21", true);
    main.SetChecked("CheckBox14", false);
    PutPlayer("Ann");
    Tick();
    said_before = Spoken().size();
  }
  // Lays the stake, has Ann say the command and runs one tick.
  void Bet(int32_t crystal, int32_t platinum, const std::string& command) {
    LayOnCounter(crystal, platinum);
    Say("Ann", command);
    Tick();
  }
  std::vector<std::string> NewlySaid() const {
    const auto all = Spoken();
    return {all.begin() + static_cast<std::ptrdiff_t>(said_before), all.end()};
  }
  size_t said_before = 0;
};

TEST(Round, TheLimitsAreInclusive) {
  struct Case {
    int32_t crystal, platinum;
    bool played;
  } cases[] = {{5, 0, true}, {100, 0, true}, {4, 99, false}, {100, 1, false}};
  for (const Case& c : cases) {
    RoundFixture f;
    f.RigRolls({6});
    const int64_t stake = c.crystal * 100 + c.platinum;
    f.Bet(c.crystal, c.platinum, "h");
    ASSERT_EQ(f.rounds.rounds.size(), 1u) << stake;
    const RoundRecord& r = f.rounds.rounds[0];
    EXPECT_EQ(r.counter, stake);
    if (c.played) {
      EXPECT_EQ(r.result, RoundResult::Win) << stake;
      EXPECT_EQ(r.taken, stake) << stake;
      EXPECT_EQ(f.CounterWorth(), 2 * stake) << stake;
    } else {
      EXPECT_EQ(r.result, RoundResult::RefusedAtLimits) << stake;
      EXPECT_EQ(f.NewlySaid(), std::vector<std::string>{"Min bid is 50, max is 1000"}) << stake;
      EXPECT_EQ(f.CounterWorth(), stake) << stake;
      EXPECT_TRUE(f.Sent(0x78).empty()) << stake;
    }
  }
}

TEST(Round, NothingTakenMeansNoRoll) {
  RoundFixture f;
  f.client.faults().refuse_next_moves = 4;
  const size_t uses = DieUses(f);
  f.Bet(10, 0, "h");
  ASSERT_EQ(f.rounds.rounds.size(), 1u);
  EXPECT_EQ(f.rounds.rounds[0].result, RoundResult::NothingTaken);
  EXPECT_EQ(f.rounds.rounds[0].face, -1);
  EXPECT_EQ(f.NewlySaid(), std::vector<std::string>{"Min bid is 50, max is 1000"});
  EXPECT_EQ(DieUses(f), uses);
  EXPECT_EQ(f.CounterWorth(), 1000);
}

// The main container has room for the crystal coins of the stake but not for its platinum: no
// game is played for part of a stake. The 500 that arrived go back onto the counter beside the
// platinum the server left there; the die is not used.
TEST(Round, NoGameForAStakeTheMainContainerTakesOnlyInPart) {
  RoundFixture f({.main_capacity = 2, .crystal = 50, .platinum = 500});
  f.MainContainer().capacity = 2;  // the platinum stake finds no room
  const size_t uses = DieUses(f);
  f.Bet(5, 100, "h");
  ASSERT_EQ(f.rounds.rounds.size(), 1u);
  const RoundRecord& r = f.rounds.rounds[0];
  EXPECT_EQ(r.result, RoundResult::NothingTaken);
  EXPECT_EQ(r.counter, 600);
  EXPECT_EQ(r.taken, 500);
  EXPECT_EQ(r.paid, 500);
  EXPECT_EQ(r.face, -1);
  EXPECT_EQ(DieUses(f), uses);
  EXPECT_EQ(f.NewlySaid(), std::vector<std::string>{"Min bid is 50, max is 1000"});
  EXPECT_EQ(f.CounterWorth(), 600);
}

TEST(Round, AskingForTheLimits) {
  for (const char* said : {"min", "Min?", " MIN "}) {
    RoundFixture f;
    f.Say("Ann", said);
    f.Tick();
    EXPECT_EQ(f.NewlySaid(), std::vector<std::string>{"Min bid is 50, max is 1000"}) << said;
    EXPECT_TRUE(f.rounds.rounds.empty());
  }
}

TEST(Round, CommandsThatPlayNothing) {
  struct Case {
    const char* name;
    const char* command;
    bool numbers, odd_even;
  } cases[] = {
      {"NumberZero", "0", true, true},          {"NumberSeven", "7", true, true},
      {"NumbersOff", "3", false, true},         {"OddOff", "odd", true, false},
      {"EvenOff", "even", true, false},         {"Unknown", "hi", true, true},
      {"HighWithText", "h please", true, true},
  };
  for (const Case& c : cases) {
    RoundFixture f;
    f.main.SetChecked("CheckBox18", c.numbers);
    f.main.SetChecked("CheckBox21", c.odd_even);
    const size_t sent = f.MessageCount();
    f.Bet(10, 0, c.command);
    EXPECT_TRUE(f.rounds.rounds.empty()) << c.name;
    EXPECT_EQ(f.MessageCount(), sent) << c.name;  // not even the bid text
    EXPECT_EQ(f.LogWith("Player: ").back(), std::string("Player: ") + c.command) << c.name;
  }
}

TEST(Round, ALossSaysTheTextAndUsesTheLostItem) {
  RoundFixture f;
  f.main.SetText("lostid", "3578");
  f.MainContainer().items.push_back({item::kJunkFish, 1});
  f.RigRolls({2});
  f.Bet(10, 0, "high");
  ASSERT_EQ(f.rounds.rounds.size(), 1u);
  const RoundRecord& r = f.rounds.rounds[0];
  EXPECT_EQ(r.result, RoundResult::Loss);
  EXPECT_EQ(r.face, 2);
  EXPECT_EQ(r.main_after - r.main_before, 1000);
  EXPECT_EQ(f.NewlySaid(), std::vector<std::string>{"You lost!"});
  EXPECT_EQ(f.LogWith("Use 3578").size(), 1u);
  EXPECT_EQ(f.CounterWorth(), 0);
}

TEST(Round, TheWaitsOfARound) {
  RoundFixture f;
  f.main.SetText("Edit23", "1000");
  f.main.SetText("Edit24", "3000");
  f.RigRolls({1});
  const int64_t start = f.clock.MonotonicMs();
  f.Bet(10, 0, "h");  // one crystal stack looted: one loot delay
  EXPECT_EQ(f.clock.MonotonicMs() - start, 1000 + 200 + 1000 + 3000 + 3000);
}

TEST(Round, NegativeWaitsWaitNothing) {
  RoundFixture f;
  f.main.SetText("Edit23", "-300");
  f.main.SetText("Edit24", "-600");
  f.main.SetText("Edit19", "-1");
  f.RigRolls({1});
  const int64_t start = f.clock.MonotonicMs();
  f.Bet(10, 0, "h");
  EXPECT_EQ(f.clock.MonotonicMs() - start, 0);
  EXPECT_EQ(f.rounds.rounds.at(0).result, RoundResult::Loss);
}

}  // namespace
}  // namespace zarvik::game
