// The stand's own cost, measured on the virtual clock where every wait costs nothing: what is
// left is the CPU time of the stand's reads, decisions and messages, and of the simulated client
// answering them (which a real client answers in its own process).
//
//   IdleEnabledSecond  one game tick and two anti-trash ticks, enabled, nobody on the spot: the
//                      work behind one second of an idle stand (an advert every 15th second).
//   IdleEnabledSecondInWakes  the same, the first anti-trash tick in the game tick's wake.
//   Timer1Tick/*, Timer5Tick/*  one tick of each timer, with the memory reads it makes.
//   WinningRound, LosingRound   one round from the command to the end of the tick; the counter
//                      "waits_ms" is the virtual time the round spent waiting, "overhead_pct"
//                      the wall time as a share of it.
//   Attach             choosing the client in "Select Tibia" (Tcore::ChooseClient).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/tcore.h"
#include "bench_services.h"
#include "game/anti_trash.h"
#include "game/round_controller.h"
#include "model/virtual_loop.h"
#include "sim/sim_client.h"
#include "sim/stand_builder.h"
#include "support/stand_fixture.h"

namespace zarvik::bench {
namespace {

using test::StandFixture;

constexpr const char* kPlayer = "Some Knight";

// The reader's reads (MemReadInteger and the rest) and the reads of the client's memory they
// cost ("client_reads": a region is one read between two waits or sends).
struct Reads {
  uint64_t reader = 0;
  uint64_t client = 0;
  static Reads Of(const client::TMemory& mem) { return {mem.ReadCount(), mem.ClientReadCount()}; }
  Reads operator-(const Reads& o) const { return {reader - o.reader, client - o.client}; }
  Reads& operator+=(const Reads& o) {
    reader += o.reader;
    client += o.client;
    return *this;
  }
};

void ReadsPerIteration(benchmark::State& state, Reads reads) {
  state.counters["reads"] =
      benchmark::Counter(static_cast<double>(reads.reader), benchmark::Counter::kAvgIterations);
  state.counters["client_reads"] =
      benchmark::Counter(static_cast<double>(reads.client), benchmark::Counter::kAvgIterations);
}

void IdleEnabledSecond(benchmark::State& state) {
  StandFixture f;
  f.AttachAndEnable();
  const Reads reads = Reads::Of(f.mem);
  for (auto _ : state) {
    f.Tick();
    f.clock.Sleep(500);
    f.Run([&] { game::Timer5Timer(f.stand); });
    f.clock.Sleep(500);
    f.Run([&] { game::Timer5Timer(f.stand); });
  }
  ReadsPerIteration(state, Reads::Of(f.mem) - reads);
  if (!f.ui.errors.empty()) state.SkipWithError(f.ui.errors.front().c_str());
}
BENCHMARK(IdleEnabledSecond)->Unit(benchmark::kMicrosecond);

// The same second as the desktop program's loop runs it: the game tick and the anti-trash tick
// due with it as one wake (one look-up of the client, one snapshot), the other anti-trash tick
// alone.
void IdleEnabledSecondInWakes(benchmark::State& state) {
  StandFixture f;
  f.AttachAndEnable();
  const Reads reads = Reads::Of(f.mem);
  for (auto _ : state) {
    {
      client::TMemory::Wake wake(f.mem);
      wake.Run([&] { f.Tick(); });
      wake.Run([&] { f.Run([&] { game::Timer5Timer(f.stand); }); });
    }
    f.clock.Sleep(500);
    f.Run([&] { game::Timer5Timer(f.stand); });
    f.clock.Sleep(500);
  }
  ReadsPerIteration(state, Reads::Of(f.mem) - reads);
  if (!f.ui.errors.empty()) state.SkipWithError(f.ui.errors.front().c_str());
}
BENCHMARK(IdleEnabledSecondInWakes)->Unit(benchmark::kMicrosecond);

// One tick of Timer1 (arg 0: nobody on the spot; 1: a player stands there, saying nothing new).
void Timer1Tick(benchmark::State& state) {
  StandFixture f;
  f.AttachAndEnable();
  if (state.range(0) == 1) {
    f.PutPlayer(kPlayer);
    f.Tick();  // the arrival, with its greeting and money count
  }
  const Reads reads = Reads::Of(f.mem);
  for (auto _ : state) {
    f.Tick();
    f.clock.Sleep(1000);
  }
  ReadsPerIteration(state, Reads::Of(f.mem) - reads);
}
BENCHMARK(Timer1Tick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void Timer5Tick(benchmark::State& state) {
  StandFixture f;
  f.AttachAndEnable();
  const Reads reads = Reads::Of(f.mem);
  for (auto _ : state) {
    f.Run([&] { game::Timer5Timer(f.stand); });
    f.clock.Sleep(500);
  }
  ReadsPerIteration(state, Reads::Of(f.mem) - reads);
}
BENCHMARK(Timer5Tick)->Unit(benchmark::kMicrosecond);

// A stand with a player on the spot who has laid 5 crystal and 5 platinum coins and said "h";
// the die will show `face` after its use. The next tick plays the round.
std::unique_ptr<StandFixture> RoundReady(int32_t face) {
  auto f = std::make_unique<StandFixture>(sim::StandOptions{.crystal = 1000, .platinum = 500});
  f->AttachAndEnable();
  f->PutPlayer(kPlayer);
  f->Tick();
  f->clock.Sleep(1000);
  f->LayOnCounter(5, 5);
  f->Say(kPlayer, "h");
  f->RigRolls({face});
  return f;
}

void Round(benchmark::State& state, int32_t face) {
  int64_t waits_ms = 0;
  std::chrono::steady_clock::duration wall{};
  Reads reads;
  int64_t rounds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<StandFixture> f = RoundReady(face);
    const int64_t start_ms = f->clock.MonotonicMs();
    const Reads start_reads = Reads::Of(f->mem);
    state.ResumeTiming();
    const auto wall_start = std::chrono::steady_clock::now();
    f->Tick();
    wall += std::chrono::steady_clock::now() - wall_start;
    state.PauseTiming();
    waits_ms += f->clock.MonotonicMs() - start_ms;
    reads += Reads::Of(f->mem) - start_reads;
    rounds += static_cast<int64_t>(f->rounds.rounds.size());
    f.reset();
    state.ResumeTiming();
  }
  if (rounds != state.iterations()) state.SkipWithError("a tick did not play its round");
  state.counters["waits_ms"] =
      benchmark::Counter(static_cast<double>(waits_ms), benchmark::Counter::kAvgIterations);
  const double wall_ms = std::chrono::duration<double, std::milli>(wall).count();
  state.counters["overhead_pct"] = waits_ms > 0 ? 100.0 * wall_ms / static_cast<double>(waits_ms) : 0;
  ReadsPerIteration(state, reads);
}

void WinningRound(benchmark::State& state) { Round(state, 6); }
void LosingRound(benchmark::State& state) { Round(state, 1); }
BENCHMARK(WinningRound)->Unit(benchmark::kMicrosecond);
BENCHMARK(LosingRound)->Unit(benchmark::kMicrosecond);

// The program as started by a user, the client list filled and shown.
struct Program {
  Program() {
    sim::BuildStand(client.world());
    core.Button1Click();
  }
  model::VirtualClock clock;
  sim::SimClient client{clock, 1};
  ClosingUi ui;
  MuteAlarm alarm;
  PlainSecrets secrets;
  app::Tcore core{{client, client, clock, ui, alarm, secrets, "addresses.txt"}};
};

void Attach(benchmark::State& state) {
  Reads reads;
  for (auto _ : state) {
    state.PauseTiming();
    auto program = std::make_unique<Program>();
    const Reads start_reads = Reads::Of(program->core.mem());
    state.ResumeTiming();
    program->core.ChooseClient(0);
    state.PauseTiming();
    reads += Reads::Of(program->core.mem()) - start_reads;
    if (program->core.main().Text("Label3") != "Player: Stand Keeper") {
      state.SkipWithError("the attachment did not find the own character");
    }
    program.reset();
    state.ResumeTiming();
  }
  ReadsPerIteration(state, reads);
}
BENCHMARK(Attach)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zarvik::bench

BENCHMARK_MAIN();
