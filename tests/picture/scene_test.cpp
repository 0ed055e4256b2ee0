// The scene the World window and the frames draw: roles, items and counts, creatures, arrows.
#include <gtest/gtest.h>

#include <utility>

#include "model/virtual_loop.h"
#include "picture/scene_drawing.h"
#include "picture/world_scene.h"
#include "sim/items.h"
#include "sim/player_script.h"
#include "sim/sim_client.h"
#include "sim/stand_builder.h"

namespace zarvik::picture {
namespace {

class Scene : public ::testing::Test {
 protected:
  Scene() : sim(clock, 3) { sim::BuildStand(sim.world()); }
  WorldScene Now() { return BuildScene(sim::TakeSnapshot(std::as_const(sim))); }

  model::VirtualClock clock;
  sim::SimClient sim;
};

TEST_F(Scene, TheStandsSquaresHaveTheirRolesAndItems) {
  const WorldScene scene = Now();
  EXPECT_EQ(scene.columns * scene.rows, static_cast<int32_t>(scene.squares.size()));
  const SceneSquare* depot = scene.Square(SquareRole::kDepot);
  ASSERT_NE(depot, nullptr);
  ASSERT_EQ(depot->items.size(), 3u);
  EXPECT_EQ(depot->items[0].kind, ItemKind::kLocker);
  EXPECT_EQ(depot->items[1].kind, ItemKind::kDie);
  EXPECT_EQ(depot->items[1].face, 1);
  EXPECT_EQ(depot->items[2].kind, ItemKind::kTool);
  const SceneSquare* me = scene.Square(SquareRole::kCharacter);
  const SceneSquare* spot = scene.Square(SquareRole::kSpot);
  ASSERT_TRUE(me && spot);
  EXPECT_EQ(me->column - spot->column, 2);
  EXPECT_EQ(depot->row - me->row, 1);  // south side
  ASSERT_NE(scene.CreatureOn(SquareRole::kCharacter), nullptr);
  EXPECT_TRUE(scene.CreatureOn(SquareRole::kCharacter)->self);
  EXPECT_EQ(scene.CreatureOn(SquareRole::kSpot), nullptr);
  EXPECT_TRUE(scene.status.empty());
}

TEST_F(Scene, ItemTexts) {
  const std::pair<sim::Item, const char*> cases[] = {
      {{sim::item::kCrystalCoin, 5}, "5 cc"}, {{sim::item::kPlatinumCoin, 100}, "100 pc"},
      {{sim::item::kGoldCoin, 7}, "7 gc"},    {{sim::item::kDieFirst + 3, 1}, "die 4"},
      {{sim::item::kTool, 1}, "tool"},        {{sim::item::kLockerFirst, 1}, "locker"},
      {{sim::item::kBag, 1}, "bag"},          {{sim::item::kJunkFish, 3}, "junk x3"},
      {{sim::item::kJunkBone, 1}, "junk"},
  };
  for (const auto& [item, text] : cases) {
    SceneItem shown{KindOf(item.id), item.id, item.count, item.id - 5791};
    EXPECT_EQ(ItemText(shown), text);
  }
}

TEST_F(Scene, AStakeShowsOnTheCounterWithItsArrowWhichFades) {
  sim.AddPlayer(sim::Bettor("Knight", 45, 0, 7, 30, "h"));
  clock.Sleep(2500);
  sim.CatchUp();
  const WorldScene scene = Now();
  EXPECT_EQ(scene.Count(SquareRole::kCounter, ItemKind::kCrystal), 7);
  EXPECT_EQ(scene.Count(SquareRole::kCounter, ItemKind::kPlatinum), 30);
  ASSERT_NE(scene.CreatureOn(SquareRole::kSpot), nullptr);
  EXPECT_EQ(scene.CreatureOn(SquareRole::kSpot)->name, "Knight");
  ASSERT_EQ(scene.arrows.size(), 2u);
  const SceneSquare* spot = scene.Square(SquareRole::kSpot);
  const SceneSquare* counter = scene.Square(SquareRole::kCounter);
  EXPECT_EQ(scene.arrows[0].from_column, spot->column);
  EXPECT_EQ(scene.arrows[0].to_row, counter->row);
  EXPECT_EQ(scene.arrows[0].item.kind, ItemKind::kCrystal);
  EXPECT_EQ(scene.arrows[1].item.count, 30);
  EXPECT_GE(scene.arrows[0].age, 0.0);
  EXPECT_LE(scene.arrows[0].age, 1.0);
  ASSERT_NE(scene.Wallet("Knight"), nullptr);
  EXPECT_EQ(scene.Wallet("Knight")->crystal, 0);
  clock.Sleep(1500);
  EXPECT_TRUE(Now().arrows.empty());
}

TEST_F(Scene, MovesWithAnEndOutsideThePictureHaveNoArrow) {
  sim::World& world = sim.world();
  const sim::Position far{world.site.self.x - 30, world.site.self.y, world.site.self.z};
  world.journal.Note({far, world.site.Counter(), {sim::item::kCrystalCoin, 1}, 0});
  world.journal.Note({world.site.self, world.site.self, {sim::item::kCrystalCoin, 1}, 0});
  EXPECT_TRUE(Now().arrows.empty());
}

TEST_F(Scene, ACounterStakeRedrawsTheCounterCellAndNothingElseOfTheGrid) {
  WorldScene before = Now();
  WorldScene after = before;
  for (SceneSquare& square : after.squares) {
    if (square.role == SquareRole::kCounter) square.items.push_back({ItemKind::kCrystal, 0, 5});
  }
  const Canvas a = DrawScene(before, 1), b = DrawScene(after, 1);
  ASSERT_EQ(a.width(), b.width());
  ASSERT_EQ(a.height(), b.height());
  const SceneSquare* counter = before.Square(SquareRole::kCounter);
  int32_t inside = 0, outside = 0;
  for (int32_t y = 0; y < a.height(); ++y) {
    for (int32_t x = 0; x < a.width(); ++x) {
      const Color p = a.Pixel(x, y), q = b.Pixel(x, y);
      if (p.r == q.r && p.g == q.g && p.b == q.b) continue;
      // The grid starts 8 pixels in and 24 down; squares are 80 pixels.
      const bool in_counter = (x - 8) / 80 == counter->column && (y - 24) / 80 == counter->row;
      ++(in_counter ? inside : outside);
    }
  }
  EXPECT_GT(inside, 0);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(DrawScene(before, 2).width(), 2 * a.width());
}

TEST_F(Scene, ALoggedOutCharacterSaysSo) {
  sim.Kick();
  EXPECT_EQ(Now().status, "logged out");
  sim.Exit();
  EXPECT_EQ(Now().status, "the client has exited");
}

}  // namespace
}  // namespace zarvik::picture
