// Expanding the texts the stand says.
#include <gtest/gtest.h>

#include <string>

#include "common/errors.h"
#include "game/templates.h"
#include "support/stand_fixture.h"

namespace zarvik::game {
namespace {

struct TemplateCase {
  const char* name;
  std::string text;
  std::string expanded;
  std::string min_bid = "500";
  std::string max_bid = "10000";
  std::string player = "-";
  std::string win = "0 k";
  std::string payout = "100%";
};

class Templates : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(Templates, Expand) {
  const TemplateCase& c = GetParam();
  test::StandFixture f;
  f.main.SetText("Edit5", c.min_bid);
  f.main.SetText("Edit7", c.max_bid);
  f.main.SetText("ComboBox1", c.payout);
  f.state.LastPlayerName = c.player;
  f.state.LastWinText = c.win;
  EXPECT_EQ(ApplyTemplate(f.stand, c.text), c.expanded);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, Templates,
    ::testing::Values(
        TemplateCase{"DefaultAdvert", "[H/L] %payout% payout! Min %min%k - %max%k.",
                     "[H/L] 100% payout! Min 50k - 1000k."},
        TemplateCase{"HalfThousand", "Min %min%k - %max%k", "Min 50.5k - 1000k", "505"},
        TemplateCase{"BelowOneThousand", "%min%", "0.5", "5"},
        TemplateCase{"Zero", "%min%", "0", "0"}, TemplateCase{"Negative", "%min%", "-50", "-500"},
        TemplateCase{"HexSetting", "%max%", "25.5", "500", "$FF"},
        TemplateCase{"WinBeforeAnyPayout", "%win%", "0 k"},
        TemplateCase{"WinAfterPayout", "You win %win%!", "You win 200!", "500", "10000", "-",
                     "200"},
        TemplateCase{"PlayerBeforeArrival", "Hi %player%", "Hi -"},
        TemplateCase{"CaseSensitive", "%PLAYER% %Player% %minimum% %MIN%",
                     "%PLAYER% %Player% %minimum% %MIN%"},
        TemplateCase{"Adjacent", "%min%%max%", "501000"},
        TemplateCase{"LonePercent", "100% sure %", "100% sure %"},
        TemplateCase{"Repeated", "%max%/%max%", "1000/1000"},
        TemplateCase{"NoPlaceholders", "Hello", "Hello"}, TemplateCase{"Empty", "", ""},
        TemplateCase{"TypedPayout", "%payout%", "85% today", "500", "10000", "-", "0 k",
                     "85% today"},
        // Later steps see what earlier ones inserted, but no step rescans its own insertions.
        TemplateCase{"NameHoldingWin", "%player%", "7", "500", "10000", "%win%", "7"},
        TemplateCase{"NameHoldingPlayer", "%player%", "%player%", "500", "10000", "%player%"},
        TemplateCase{"PayoutHoldingMin", "%payout%", "%min%", "500", "10000", "-", "0 k", "%min%"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TemplateErrors, BidSettingsAreConvertedEvenWhenUnused) {
  for (const char* control : {"Edit5", "Edit7"}) {
    test::StandFixture f;
    f.main.SetText(control, "5k");
    try {
      ApplyTemplate(f.stand, "Hello");
      ADD_FAILURE() << control << " did not raise";
    } catch (const ConvertError& e) {
      EXPECT_STREQ(e.what(), "'5k' is not a valid integer value");
    }
  }
}

TEST(TemplateErrors, NothingIsSaidWhenTheExpansionFails) {
  test::StandFixture f;
  f.Attach();
  f.main.SetText("Edit5", "");
  EXPECT_FALSE(f.Run([&] { SayTemplate(f.stand, "Edit6"); }));
  EXPECT_TRUE(f.Spoken().empty());
  ASSERT_EQ(f.ui.errors.size(), 1u);
  EXPECT_EQ(f.ui.errors[0], "'' is not a valid integer value");
}

}  // namespace
}  // namespace zarvik::game
