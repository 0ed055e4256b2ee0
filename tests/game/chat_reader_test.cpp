// Who stands on the betting spot and whose command counts.
#include "game/chat_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/stand_fixture.h"

namespace zarvik::game {
namespace {

TEST(CurrentPlayer, OnlyTheVisibleCreatureTwoSquaresWestOnTheSameFloor) {
  struct Case {
    const char* name;
    int dx, dy, dz;
    bool hidden;
    bool found;
  } cases[] = {
      {"OnTheSpot", -2, 0, 0, false, true},       {"OneSquareWest", -1, 0, 0, false, false},
      {"OtherFloor", -2, 0, 1, false, false},     {"EastInstead", 2, 0, 0, false, false},
      {"DiagonalSquare", -2, 1, 0, false, false}, {"OutOfView", -2, 0, 0, true, false},
  };
  for (const Case& c : cases) {
    test::StandFixture f;
    f.Attach();
    const sim::Position self = f.site().self;
    const uint32_t id =
        f.PutPlayer("Some Knight", 45, sim::Position{self.x + c.dx, self.y + c.dy, self.z + c.dz});
    if (c.hidden) f.RemovePlayer(id);
    EXPECT_EQ(CurrentPlayer(f.stand), c.found ? "Some Knight" : "") << c.name;
  }
}

TEST(ReadPlayerCommand, CountsOnlyTheLineOfThePlayerOnTheSpot) {
  struct Case {
    const char* name;
    std::string line;
    std::string on_spot;  // "" for nobody
    std::string command;
  } cases[] = {
      {"ThePlayer", "16:32 Some Knight [45]: High", "Some Knight", "high"},
      {"AnotherName", "16:32 Some Knight [45]: High", "Some Knightx", ""},
      {"CaseMatters", "16:32 some knight [45]: h", "Some Knight", ""},
      {"ColonInCommand", "16:32 Some Knight [45]: a:b", "Some Knight", "a:b"},
      // A line without a leading word or an NPC's line has an empty speaker: with nobody on the
      // spot it must not become a command, or whatever lies on the counter would be played.
      {"NoLeadingWordNobodyThere", "Knight [45]: h", "", ""},
      {"NoLeadingWordSomeoneThere", "Knight [45]: h", "Knight", ""},
      {"NpcLineNobodyThere", "16:32 Banker: h", "", ""},
      {"BlankLineNobodyThere", " ", "", ""},
      {"EmptyLineNobodyThere", "", "", ""},
      {"BareNameIsItsOwnSpeaker", "Some Knight", "Some Knight", "some knight"},
  };
  for (const Case& c : cases) {
    test::StandFixture f;
    f.Attach();
    if (!c.on_spot.empty()) f.PutPlayer(c.on_spot);
    f.SetChatLine(c.line);
    EXPECT_EQ(ReadPlayerCommand(f.stand), c.command) << c.name;
  }
}

TEST(ReadPlayerCommand, SameLineCountsAgainUntilAnotherArrives) {
  test::StandFixture f;
  f.Attach();
  f.PutPlayer("Ann");
  f.Say("Ann", "h");
  EXPECT_EQ(ReadPlayerCommand(f.stand), "h");
  EXPECT_EQ(ReadPlayerCommand(f.stand), "h");
}

// The client's chat text, `size` bytes of it, found through the same chain the stand follows.
std::vector<uint8_t> ChatBytes(test::StandFixture& f, size_t size) {
  const int32_t p1 = f.mem.MemReadInteger(f.addresses.lastmsg);
  const int32_t p2 = f.mem.MemReadInteger(p1 + 20);
  const int32_t p3 = f.mem.MemReadInteger(p2 + 72);
  std::vector<uint8_t> bytes(size);
  EXPECT_TRUE(f.client.PeekMemory(static_cast<uint32_t>(p3), bytes));
  return bytes;
}

TEST(DeleteMessages, ALineIsActedOnOnceAndBlankedInTheClient) {
  test::StandFixture f;
  f.Attach();
  f.main.SetChecked("CheckBox10", true);
  f.PutPlayer("Ann");
  f.SetChatLine("12:00 Ann: h");  // 12 characters; no level, so the speaker is empty
  EXPECT_EQ(ReadLastMessage(f.stand), "12:00 Ann: h");
  std::vector<uint8_t> expected(12, 0);
  expected[0] = ' ';
  EXPECT_EQ(ChatBytes(f, 12), expected);
  EXPECT_EQ(ReadLastMessage(f.stand), " ");

  f.Say("Ann", "h");
  EXPECT_EQ(ReadPlayerCommand(f.stand), "h");
  EXPECT_EQ(ReadPlayerCommand(f.stand), "");  // a single blank is nobody's command
}

TEST(DeleteMessages, AnEmptyLineWritesNothing) {
  test::StandFixture f;
  f.Attach();
  f.main.SetChecked("CheckBox10", true);
  f.SetChatLine("");
  EXPECT_EQ(ReadLastMessage(f.stand), "");
  EXPECT_EQ(ReadLastMessage(f.stand), "");
}

TEST(PositionBoxes, TickingOneUnticksTheOther) {
  test::StandFixture f;
  EXPECT_TRUE(f.main.Checked("CheckBox2"));
  f.main.SetChecked("CheckBox1", true);
  EXPECT_TRUE(f.main.Checked("CheckBox1"));
  EXPECT_FALSE(f.main.Checked("CheckBox2"));
  f.main.SetChecked("CheckBox2", true);
  EXPECT_FALSE(f.main.Checked("CheckBox1"));
  f.main.SetChecked("CheckBox2", false);  // unticking leaves both unticked
  EXPECT_FALSE(f.main.Checked("CheckBox1"));
  EXPECT_FALSE(f.main.Checked("CheckBox2"));
}

}  // namespace
}  // namespace zarvik::game
