// The scene the World window and the frames draw: roles, items and counts, creatures, arrows.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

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

// With the server's news on its way down, the picture shows where the client's copy lags: the
// squares it shows otherwise are framed, and the panel says for how long the oldest news has
// been on its way.
TEST_F(Scene, SquaresTheClientStillShowsOtherwiseAreMarkedUntilTheNewsArrives) {
  sim.CatchUp();  // the client has the stand as it was built
  sim.faults().downlink_latency_ms = 400;
  const auto marked = [](const WorldScene& scene) {
    std::vector<SquareRole> roles;
    for (const SceneSquare& square : scene.squares) {
      if (square.client_differs) roles.push_back(square.role);
    }
    return roles;
  };
  ASSERT_TRUE(marked(Now()).empty());
  EXPECT_EQ(ClientViewText(Now()), "Client view: up to date");

  sim::World& world = sim.world();
  world.TileAt(world.site.Counter()).items.push_back({sim::item::kCrystalCoin, 5, 0});
  const sim::Position beside{world.site.self.x, world.site.self.y - 1, world.site.self.z};
  sim::Creature knight;
  knight.name = "Knight";
  knight.pos = world.site.Spot();
  const uint32_t id = world.AddCreature(knight);
  sim.CatchUp();
  clock.Sleep(250);
  sim.CatchUp();
  WorldScene lagging = Now();
  EXPECT_EQ(marked(lagging), (std::vector<SquareRole>{SquareRole::kSpot, SquareRole::kCounter}));
  EXPECT_EQ(ClientViewText(lagging), "Client view: 250 ms behind");

  // The marker is drawn on the square it belongs to and nowhere else of the grid.
  WorldScene unmarked = lagging;
  for (SceneSquare& square : unmarked.squares) {
    if (square.role == SquareRole::kSpot) square.client_differs = false;
  }
  const Canvas a = DrawScene(unmarked, 1), b = DrawScene(lagging, 1);
  const SceneSquare* spot = lagging.Square(SquareRole::kSpot);
  int32_t inside = 0, outside = 0;
  for (int32_t y = 0; y < a.height(); ++y) {
    for (int32_t x = 0; x < a.width(); ++x) {
      const Color p = a.Pixel(x, y), q = b.Pixel(x, y);
      if (p.r == q.r && p.g == q.g && p.b == q.b) continue;
      const bool in_spot = (x - 8) / 80 == spot->column && (y - 24) / 80 == spot->row;
      ++(in_spot ? inside : outside);
    }
  }
  EXPECT_GT(inside, 0);
  EXPECT_EQ(outside, 0);

  // A move the client has not seen yet marks the square left and the square entered.
  sim.world().MoveCreature(id, beside);
  sim.CatchUp();
  clock.Sleep(200);  // the first news arrive, the move's are still on their way
  sim.CatchUp();
  lagging = Now();
  EXPECT_EQ(marked(lagging), (std::vector<SquareRole>{SquareRole::kNone, SquareRole::kSpot}));
  EXPECT_EQ(ClientViewText(lagging), "Client view: 200 ms behind");

  clock.Sleep(400);
  sim.CatchUp();
  EXPECT_TRUE(marked(Now()).empty());
  EXPECT_EQ(ClientViewText(Now()), "Client view: up to date");
}

TEST_F(Scene, ALoggedOutCharacterSaysSo) {
  sim.Kick();
  EXPECT_EQ(Now().status, "logged out");
  sim.Exit();
  EXPECT_EQ(Now().status, "the client has exited");
}

}  // namespace
}  // namespace zarvik::picture
