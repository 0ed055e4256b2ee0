// The world picture's cost: what a look of the World window and a headless frame take.
//
//   TakeScene    a snapshot of the world around the stand and the scene built from it
//   DrawScene    the scene drawn at the window's scale (2), font, icons, arrows and all
//   EncodePng    that picture compressed and written into PNG bytes with zlib;
//                the counter "bytes" is the file's size
#include <benchmark/benchmark.h>

#include <utility>

#include "model/virtual_loop.h"
#include "picture/png.h"
#include "picture/scene_drawing.h"
#include "picture/world_scene.h"
#include "sim/items.h"
#include "sim/player_script.h"
#include "sim/sim_client.h"
#include "sim/stand_builder.h"
#include "sim/world_snapshot.h"

namespace zarvik::bench {
namespace {

// A stand with a stake on the counter, a player on the spot and junk on the next depot.
struct BusyWorld {
  BusyWorld() : client(clock, 1) {
    sim::BuildStand(client.world());
    client.AddPlayer(sim::Bettor("Sir Bench", 40, 0, 7, 30, "h"));
    sim::World& world = client.world();
    world.TileAt(world.site.NextDepot()).items = {{sim::item::kJunkBone, 1, 0},
                                                  {sim::item::kJunkFish, 3, 0}};
    clock.Sleep(2500);
    client.CatchUp();
  }
  picture::WorldScene Scene() const {
    return picture::BuildScene(sim::TakeSnapshot(std::as_const(client)));
  }
  model::VirtualClock clock;
  sim::SimClient client;
};

void TakeScene(benchmark::State& state) {
  BusyWorld world;
  for (auto _ : state) benchmark::DoNotOptimize(world.Scene());
}
BENCHMARK(TakeScene);

void DrawScene(benchmark::State& state) {
  const picture::WorldScene scene = BusyWorld().Scene();
  for (auto _ : state) benchmark::DoNotOptimize(picture::DrawScene(scene, 2));
}
BENCHMARK(DrawScene)->Unit(benchmark::kMillisecond);

void EncodePng(benchmark::State& state) {
  const picture::Canvas canvas = picture::DrawScene(BusyWorld().Scene(), 2);
  size_t bytes = 0;
  for (auto _ : state) bytes = picture::EncodePng(canvas).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(EncodePng)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zarvik::bench

BENCHMARK_MAIN();
