// Practice mode's World window: opened from the main window, live with the simulated world,
// and following a bet square by square, inside the stand's waits too.
#include "gui/world_window.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include "gui/practice_stand.h"
#include "sim/items.h"

namespace zarvik::gui::testing {
namespace {

using picture::ItemKind;
using picture::SquareRole;
using picture::WorldScene;

// The built-in stand with one bettor, who stakes 5 crystal coins on high and wins.
sim::Scenario OneBettor() {
  sim::Scenario scenario = sim::DefaultScenario();
  scenario.players = {sim::Bettor("Sir Lance", 45, 4000, 5, 0, "h", true, 0)};
  scenario.npc_lines.clear();
  return scenario;
}

bool HasArrow(const WorldScene& scene, SquareRole from, SquareRole to, ItemKind kind, int count) {
  const picture::SceneSquare* a = scene.Square(from);
  const picture::SceneSquare* b = scene.Square(to);
  for (const picture::SceneArrow& arrow : scene.arrows) {
    if (arrow.from_column == a->column && arrow.from_row == a->row &&
        arrow.to_column == b->column && arrow.to_row == b->row && arrow.item.kind == kind &&
        arrow.item.count == count) {
      return true;
    }
  }
  return false;
}

class WorldWindowTest : public ::testing::Test {
 protected:
  WorldWindowTest() : stand(OneBettor()) { stand.windows().AddWorld(stand.practice()); }
  WorldWindow& window() { return *stand.windows().world(); }

  PracticeStand stand;
};

TEST_F(WorldWindowTest, OpensFromTheMainWindowAndShowsTheStand) {
  auto* button = stand.main().findChild<QPushButton*>("ButtonWorld");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "World");
  EXPECT_FALSE(window().isVisible());
  button->click();
  EXPECT_TRUE(window().isVisible());
  EXPECT_EQ(window().windowTitle(), "World");
  const WorldScene& scene = window().model().scene();
  ASSERT_NE(scene.CreatureOn(SquareRole::kCharacter), nullptr);
  EXPECT_EQ(scene.CreatureOn(SquareRole::kCharacter)->name, "Stand Keeper");
  EXPECT_EQ(scene.Count(SquareRole::kDepot, ItemKind::kDie), 1);
  window().close();
  EXPECT_FALSE(window().isVisible());
}

TEST_F(WorldWindowTest, FollowsABetFromTheStakeToThePickUp) {
  std::vector<WorldScene> looks;
  window().SetOnLook([&looks](const WorldScene& scene) { looks.push_back(scene); });
  window().Open();
  stand.client().RigDieFaces({6});
  stand.StartAndChooseFirstClient();
  stand.Main<QAbstractButton>("CheckBox5")->click();
  // Between the stand's handlers the window looks as its live timer would.
  for (int i = 0; i < 300; ++i) {
    stand.RunFor(100);
    window().Look();
  }

  // Each step of the bet, as the window showed it, in this order.
  const std::function<bool(const WorldScene&)> steps[] = {
      [](const WorldScene& s) {
        return s.Count(SquareRole::kCounter, ItemKind::kCrystal) == 5 &&
               s.CreatureOn(SquareRole::kSpot) &&
               s.CreatureOn(SquareRole::kSpot)->name == "Sir Lance";
      },
      [](const WorldScene& s) {
        return s.Count(SquareRole::kCounter, ItemKind::kCrystal) == 0 &&
               HasArrow(s, SquareRole::kCounter, SquareRole::kCharacter, ItemKind::kCrystal, 5);
      },
      [](const WorldScene& s) {
        return s.Count(SquareRole::kCounter, ItemKind::kCrystal) == 10 &&
               HasArrow(s, SquareRole::kCharacter, SquareRole::kCounter, ItemKind::kCrystal, 10);
      },
      [](const WorldScene& s) {
        return s.Count(SquareRole::kCounter, ItemKind::kCrystal) == 0 &&
               HasArrow(s, SquareRole::kCounter, SquareRole::kSpot, ItemKind::kCrystal, 10) &&
               s.Wallet("Sir Lance") && s.Wallet("Sir Lance")->crystal == 10;
      },
  };
  const char* names[] = {"the stake on the counter", "the stake leaving it", "the payout on it",
                         "the player picking it up"};
  size_t look = 0;
  for (size_t step = 0; step < std::size(steps); ++step) {
    while (look < looks.size() && !steps[step](looks[look])) ++look;
    ASSERT_LT(look, looks.size()) << "the window never showed " << names[step];
  }
  const game::RoundRecord& round = stand.core().ledger().Rounds().at(0);
  EXPECT_EQ(round.paid, 1000);
}

TEST_F(WorldWindowTest, AHiddenWindowNoLongerLooksInOnTheStandsWaits) {
  int looks = 0;
  window().SetOnLook([&looks](const WorldScene&) { ++looks; });
  window().Open();
  window().close();
  looks = 0;
  stand.watched.Sleep(5000);
  EXPECT_EQ(looks, 0);
  window().Open();
  looks = 0;
  stand.watched.Sleep(1000);
  EXPECT_GE(looks, 10);
}

}  // namespace
}  // namespace zarvik::gui::testing
