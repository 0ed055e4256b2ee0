// The client keeps one last chat line, and the stand's own lines (adverts, yells, greetings,
// results) replace it like anyone's. A player's command that came just before the stand spoke
// must still be played, for that player and with that player's coins: the same stand is run
// twice, the second time with the command said a little before the moment the stand spoke in
// the first run, and the second run must book one round more.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/stand_fixture.h"

namespace zarvik::game {
namespace {

constexpr int64_t kRunMs = 30000;

struct OwnLine {
  const char* kind;
  const char* control;  // the template the stand says
  uint8_t speech;       // 1 said, 3 yelled
  std::function<void(test::StandFixture&)> set_up;
  bool waits_after;  // the stand waits before its next tick (a greeting counts the money)
  size_t rounds_first_run;
  RoundResult covered_result;  // of the round the covered command plays
  int64_t covered_stake;       // Ann's coins on the counter then
};

// Ann on the spot with 1000 of hers on the counter, greeted already, no advert for a long while.
void Waiting(test::StandFixture& f) {
  f.AttachAndEnable();
  f.main.SetText("Edit8", "1000");
  f.PutPlayer("Ann");
  f.state.LastPlayerName = "Ann";
  f.LayOnCounter(10, 0);
}

// Ann has bet "h" already; the die is rigged for that round and a losing one after it.
void Betting(test::StandFixture& f, int32_t face) {
  Waiting(f);
  f.RigRolls({face, 1});
  f.Say("Ann", "h");
}

const std::vector<OwnLine>& OwnLines() {
  static const std::vector<OwnLine> lines = {
      {"advert", "Edit1", 1,
       [](test::StandFixture& f) {
         Waiting(f);
         f.RigRolls({1});
         f.main.SetText("Edit8", "5");
       },
       false, 0, RoundResult::Loss, 1000},
      {"yell", "Edit10", 3,
       [](test::StandFixture& f) {
         Waiting(f);
         f.RigRolls({1});
         f.main.SetChecked("CheckBox15", true);
         f.main.SetText("Edit11", "5");
       },
       false, 0, RoundResult::Loss, 1000},
      {"greeting", "Edit6", 1,
       [](test::StandFixture& f) {
         Waiting(f);
         f.RigRolls({1});
         f.state.LastPlayerName = "-";
       },
       true, 0, RoundResult::Loss, 1000},
      // After a win the next bet is the winnings, let ride; after a loss the counter is empty
      // and the bet is refused at the limits.
      {"win", "Edit9", 1, [](test::StandFixture& f) { Betting(f, 6); }, true, 1,
       RoundResult::Loss, 2000},
      {"loss", "Edit13", 1, [](test::StandFixture& f) { Betting(f, 1); }, true, 1,
       RoundResult::RefusedAtLimits, 0},
  };
  return lines;
}

constexpr const char* kOwnText = "the stand speaks";

void Prepare(test::StandFixture& f, const OwnLine& own, bool latency) {
  if (latency) f.LatencyBothWays();
  own.set_up(f);
  f.main.SetText(own.control, kOwnText);
}

// When the stand sent its first line of the kind.
int64_t SpokeAt(const test::StandFixture& f, const OwnLine& own) {
  for (const sim::ReceivedMessage& m : f.client.messages()) {
    if (m.bytes.size() < 4 || m.bytes[0] != 0x96 || m.bytes[1] != own.speech) continue;
    if (std::string(m.bytes.begin() + 4, m.bytes.end()) == kOwnText) return m.time_ms;
  }
  return -1;
}

TEST(CoveredCommands, ACommandJustBeforeAnyOwnLineIsPlayedForItsPlayerWithHerCoins) {
  for (bool latency : {false, true})
    for (const OwnLine& own : OwnLines()) {
      SCOPED_TRACE(std::string(own.kind) + (latency ? ", with latency" : ""));
      test::StandFixture first;
      Prepare(first, own, latency);
      first.RunFor(kRunMs);
      const int64_t spoke = SpokeAt(first, own);
      EXPECT_EQ(first.rounds.rounds.size(), own.rounds_first_run);
      if (spoke <= 0) {
        ADD_FAILURE() << "the stand never said its " << own.kind;
        continue;
      }
      for (int64_t before : {0, 36, 100, 250, 500, 902, 1000}) {
        // A line still on its way when the stand spoke, with no wait after its own line before
        // the next tick, is hidden before the stand can see it.
        if (latency && !own.waits_after && before < 100) continue;
        SCOPED_TRACE("said " + std::to_string(before) + " ms before");
        test::StandFixture second;
        Prepare(second, own, latency);
        // Not "h" again: within the same minute that would be the very line of the round before.
        second.client.AddTimedLine(spoke - before, "Ann", 45, "high");
        const int64_t coins = second.CoinTotal();
        second.RunFor(kRunMs);
        ASSERT_EQ(second.rounds.rounds.size(), own.rounds_first_run + 1);
        const RoundRecord& round = second.rounds.rounds.back();
        EXPECT_EQ(round.player, "Ann");
        EXPECT_EQ(round.command, "high");
        EXPECT_EQ(round.result, own.covered_result);
        EXPECT_EQ(round.counter, own.covered_stake);
        EXPECT_EQ(round.taken, own.covered_result == RoundResult::Loss ? own.covered_stake : 0);
        EXPECT_EQ(second.CoinTotal(), coins);
      }
    }
}

// The command is kept for the one who said it: when Bob stands on the spot by the time the tick
// comes to it, it is not played on Bob's coins, nor for Bob; Ann's bet is booked as missed.
TEST(CoveredCommands, ACommandWhosePlayerLeftIsBookedMissedAndNeverPlayed) {
  const OwnLine& loss = OwnLines().back();
  test::StandFixture first;
  Prepare(first, loss, false);
  first.RunFor(kRunMs);
  const int64_t spoke = SpokeAt(first, loss);
  ASSERT_GT(spoke, 0);

  test::StandFixture f;
  Prepare(f, loss, false);
  f.client.AddTimedLine(spoke - 100, "Ann", 45, "high");
  f.RunUntil(spoke + 1);  // the round that lost has ended
  const uint32_t ann = f.world().FindCreatureByName("Ann")->id;
  f.RemovePlayer(ann);
  f.PutPlayer("Bob");
  f.LayOnCounter(7, 0);
  f.RunFor(kRunMs);

  ASSERT_EQ(f.rounds.rounds.size(), 2u);
  const RoundRecord& missed = f.rounds.rounds.back();
  EXPECT_EQ(missed.player, "Ann");
  EXPECT_EQ(missed.command, "high");
  EXPECT_EQ(missed.result, RoundResult::Missed);
  EXPECT_EQ(missed.taken, 0);
  EXPECT_EQ(missed.paid, 0);
  EXPECT_EQ(f.CounterWorth(), 700) << "Bob's coins stay his";
  EXPECT_EQ(f.LogWith("MISSED: Ann's \"high\"").size(), 1u);
}

}  // namespace
}  // namespace zarvik::game
