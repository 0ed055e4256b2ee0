// Telling whose roll a chat line announces: only the server's own line, in the roller's name,
// counts; a player saying the words does not.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/roll_watch.h"

namespace zarvik::game {
namespace {

struct RollLineCase {
  const char* name;
  std::string line;
  std::optional<std::string> roller;
};

class RollLine : public ::testing::TestWithParam<RollLineCase> {};

TEST_P(RollLine, NamesTheRollerOfTheServersLineOnly) {
  EXPECT_EQ(RollLineRoller(GetParam().line), GetParam().roller);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RollLine,
    ::testing::Values(
        RollLineCase{"Own", "12:00 Stand Keeper: Stand Keeper rolled a 6.", "Stand Keeper"},
        RollLineCase{"Other", "12:00 Rex: Rex rolled a 1.", "Rex"},
        // Names of real players may hold colons and brackets.
        RollLineCase{"ColonInName", "09:05 Sir: Bob [x]: Sir: Bob [x] rolled a 3.", "Sir: Bob [x]"},
        // A player saying it carries a level, and names someone else.
        RollLineCase{"SaidByAPlayer", "12:00 Rex [45]: Stand Keeper rolled a 6.", std::nullopt},
        RollLineCase{"SaidAboutAnother", "12:00 Rex: Ann rolled a 2.", std::nullopt},
        RollLineCase{"NoFace", "12:00 Rex: Rex rolled a 7.", std::nullopt},
        RollLineCase{"NoRoll", "12:00 Rex [45]: h", std::nullopt},
        RollLineCase{"Short", " rolled a 1.", std::nullopt}, RollLineCase{"Empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvik::game
