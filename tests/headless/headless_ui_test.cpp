// The boxes of a run without windows, told apart by whether the client was logged out.
#include <gtest/gtest.h>

#include <string>

#include "headless/headless_ui.h"

namespace zarvik::headless {
namespace {

// A kick inside a wait: the tick's dice check runs on the logged-out client and raises its two
// boxes; once the login has set the stand up again, a box is one of the game's own.
TEST(HeadlessUi, BoxesWhileTheClientIsLoggedOutAreCountedApart) {
  HeadlessUi ui;
  std::string title = "Tibia - Stand Keeper";
  ui.SetClientTitle([&title] { return title; });
  ui.ShowMessage("before the kick");
  title = " Tibia ";
  ui.ShowMessage("Put Brown Backpack (id:2854) to your Main BP!");
  ui.ShowMessage("Zarvik have problem to detect dice! ");
  title = "Tibia - Stand Keeper";
  ui.ShowError("'x' is not a valid integer value");
  EXPECT_EQ(ui.BoxesShown(), 4);
  EXPECT_EQ(ui.BoxesWhileLoggedOut(), 2);
  ASSERT_EQ(ui.Boxes().size(), 4u);
  EXPECT_FALSE(ui.Boxes()[0].client_logged_out);
  EXPECT_TRUE(ui.Boxes()[1].client_logged_out);
  EXPECT_FALSE(ui.Boxes()[3].client_logged_out);
}

TEST(HeadlessUi, WithoutAClientNoBoxCountsAsLoggedOut) {
  HeadlessUi ui;
  ui.ShowMessage("no client attached");
  EXPECT_EQ(ui.BoxesShown(), 1);
  EXPECT_EQ(ui.BoxesWhileLoggedOut(), 0);
}

}  // namespace
}  // namespace zarvik::headless
