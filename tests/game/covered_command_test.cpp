// The client keeps one last chat line, and the stand's own lines (adverts, yells, greetings,
// results) replace it like anyone's. A player's command that came just before the stand spoke
// must still be played: the same stand is run twice, the second time with the command said a
// little before the moment the stand spoke in the first run, and the second run must play (or
// refuse, and book) one round more.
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
  size_t rounds_first_run;
};

// Ann on the spot with a stake on the counter, greeted already, no advert for a long while.
void Waiting(test::StandFixture& f) {
  f.AttachAndEnable();
  f.main.SetText("Edit8", "1000");
  f.PutPlayer("Ann");
  f.state.LastPlayerName = "Ann";
  f.LayOnCounter(10, 0);
}

// Ann has bet "h" already; the die is rigged.
void Betting(test::StandFixture& f, int32_t face) {
  Waiting(f);
  f.RigRolls({face});
  f.Say("Ann", "h");
}

const std::vector<OwnLine>& OwnLines() {
  static const std::vector<OwnLine> lines = {
      {"advert", "Edit1", 1,
       [](test::StandFixture& f) {
         Waiting(f);
         f.main.SetText("Edit8", "5");
       },
       0},
      {"yell", "Edit10", 3,
       [](test::StandFixture& f) {
         Waiting(f);
         f.main.SetChecked("CheckBox15", true);
         f.main.SetText("Edit11", "5");
       },
       0},
      {"greeting", "Edit6", 1,
       [](test::StandFixture& f) {
         Waiting(f);
         f.state.LastPlayerName = "-";
       },
       0},
      // After a win the next bet is the winnings, let ride; after a loss the counter is empty
      // and the bet is refused, which the History books as such.
      {"win", "Edit9", 1, [](test::StandFixture& f) { Betting(f, 6); }, 1},
      {"loss", "Edit13", 1, [](test::StandFixture& f) { Betting(f, 1); }, 1},
  };
  return lines;
}

constexpr const char* kOwnText = "the stand speaks";

void Prepare(test::StandFixture& f, const OwnLine& own) {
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

TEST(CoveredCommands, ACommandJustBeforeAnyOwnLineIsPlayedAndBooked) {
  for (const OwnLine& own : OwnLines()) {
    SCOPED_TRACE(own.kind);
    test::StandFixture first;
    Prepare(first, own);
    first.RunFor(kRunMs);
    const int64_t spoke = SpokeAt(first, own);
    EXPECT_EQ(first.rounds.rounds.size(), own.rounds_first_run);
    if (spoke <= 0) {
      ADD_FAILURE() << "the stand never said its " << own.kind;
      continue;
    }
    for (int64_t before : {0, 36, 100, 250, 500, 902, 1000}) {
      SCOPED_TRACE("said " + std::to_string(before) + " ms before");
      test::StandFixture second;
      Prepare(second, own);
      // Not "h" again: within the same minute that would be the very line of the round before.
      second.client.AddTimedLine(spoke - before, "Ann", 45, "high");
      second.RunFor(kRunMs);
      EXPECT_EQ(second.rounds.rounds.size(), own.rounds_first_run + 1);
      if (second.rounds.rounds.size() <= own.rounds_first_run) continue;
      const game::RoundRecord& round = second.rounds.rounds.back();
      EXPECT_EQ(round.player, "Ann");
      EXPECT_EQ(round.command, "high");
    }
  }
}

}  // namespace
}  // namespace zarvik::game
