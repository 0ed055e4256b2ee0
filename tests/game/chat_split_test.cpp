// Splitting a chat line into speaker and command.
#include <gtest/gtest.h>

#include <string>

#include "game/chat_reader.h"

namespace zarvik::game {
namespace {

struct SplitCase {
  const char* name;
  std::string line;
  std::string speaker;
  std::string command;
};

class ChatSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ChatSplit, GivesSpeakerAndCommand) {
  const SplitCase& c = GetParam();
  EXPECT_EQ(MessageSpeaker(c.line), c.speaker);
  EXPECT_EQ(MessageCommand(c.line), c.command);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ChatSplit,
    ::testing::Values(
        SplitCase{"PlayerLine", "16:32 Some Knight [45]: High", "Some Knight", "high"},
        SplitCase{"ColonInMessage", "16:32 Some Knight [45]: a:b", "Some Knight", "a:b"},
        // Without the leading time the first word goes, and with it the name.
        SplitCase{"NoLeadingWord", "Knight [45]: h", "", "h"},
        // An NPC's line carries no level: nobody can be its speaker but the empty name.
        SplitCase{"NpcWithoutLevel", "16:32 Banker: Hello", "", "hello"},
        // No colon: the line is its own speaker and its command is only lower-cased.
        SplitCase{"NoColon", "Some Knight", "Some Knight", "some knight"},
        SplitCase{"NoColonUntrimmed", " Hi ", " Hi ", " hi "},
        SplitCase{"SingleBlank", " ", " ", " "}, SplitCase{"Empty", "", "", ""},
        SplitCase{"CommandTrimmed", "16:32 Ann [8]:   MIN?  \t", "Ann", "min?"},
        SplitCase{"OnlyAsciiLowered", "16:32 Ann [8]: \xC4Odd", "Ann", "\xC4odd"},
        // The name is cut at the first "[", wherever it stands.
        SplitCase{"BracketInName", "16:32 Sir [X] Lot [9]: l", "Sir", "l"},
        SplitCase{"NoBlank", "x:[y]:z", "x:", "z"}, SplitCase{"ColonOnly", ":", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvik::game
