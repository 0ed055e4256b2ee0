// What keeping the books on disk costs. Every journal line is written and synced (fsync,
// FlushFileBuffers) before the stand goes on, so a line costs mostly what the disk takes to
// sync it; the folder is TMPDIR's (the system's temporary folder when unset): point it at the
// disk the user's data folder lies on.
//
//   AppendSynced/N  one append of N records, written and synced: 1 is a plain line, more are one
//                   batch line, as the books' changes of one step go out.
//   RoundJournal/F  one round from the command to the end of its tick with the journal open
//                   (F = 6: a win with its payout, platinum part and restack; F = 1: a loss), as
//                   WinningRound and LosingRound in bench_stand; "lines" and "bytes" are what the
//                   round added to the journal, each line one sync.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "app/round_journal.h"
#include "common/file_io.h"
#include "journal/journal.h"
#include "platform/temp_dir.h"
#include "support/stand_fixture.h"

namespace zarvik::bench {
namespace {

using test::StandFixture;

constexpr const char* kPlayer = "Some Knight";
const platform::LocalTime kMorning{2026, 12, 21, 9, 0, 0, 0};

// A lot as the books write it while a stake is on its way.
journal::LotChange StakeOnItsWay(int64_t lot) {
  return {lot,   kPlayer, journal::Place::MainContainer, journal::Place::Counter, 505,
          "loot 3043 x5", 61300};
}

void AppendSynced(benchmark::State& state) {
  platform::testing::TempDir dir;
  journal::Journal journal;
  if (!journal.Open(dir / "Stand%20Keeper.journal", kMorning, {}).ok) {
    state.SkipWithError("the journal did not open");
    return;
  }
  int64_t lot = 0;
  for (auto _ : state) {
    const journal::JournalBatch batch(&journal);
    for (int64_t i = 0; i < state.range(0); ++i) journal.AppendLot(StakeOnItsWay(++lot));
  }
  state.counters["bytes"] = benchmark::Counter(
      static_cast<double>(std::filesystem::file_size(dir / "Stand%20Keeper.journal")),
      benchmark::Counter::kAvgIterations);
}
BENCHMARK(AppendSynced)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

// The rounds go to the journal as the ledger's listener sends them, and on to the fixture.
class JournalRounds : public game::RoundObserver {
 public:
  JournalRounds(journal::Journal& journal, game::RoundObserver& next)
      : journal_(journal), next_(next) {}
  void OnRound(const game::RoundRecord& record) override {
    journal_.Append(app::RoundJournalRecord(record));
    next_.OnRound(record);
  }

 private:
  journal::Journal& journal_;
  game::RoundObserver& next_;
};

struct JournalledStand {
  explicit JournalledStand(const std::string& path)
      : f(sim::StandOptions{.crystal = 1000, .platinum = 500}), rounds(journal, f.rounds) {
    journal.Open(path, kMorning, {});
    f.stand.journal = &journal;
    f.stand.rounds = &rounds;
  }
  StandFixture f;
  journal::Journal journal;
  JournalRounds rounds;
};

// A stand with a player on the spot who has laid 5 crystal and 5 platinum coins and said "h";
// the die will show `face` after its use. The next tick plays the round.
std::unique_ptr<JournalledStand> RoundReady(const std::string& path, int32_t face) {
  auto s = std::make_unique<JournalledStand>(path);
  StandFixture& f = s->f;
  f.AttachAndEnable();
  f.PutPlayer(kPlayer);
  f.Tick();
  f.clock.Sleep(1000);
  f.LayOnCounter(5, 5);
  f.Say(kPlayer, "h");
  f.RigRolls({face});
  return s;
}

int64_t LinesIn(const std::string& path) {
  const std::string text = ReadFileBytes(path);
  return std::count(text.begin(), text.end(), '\n');
}

void RoundJournal(benchmark::State& state) {
  int64_t lines = 0;
  int64_t bytes = 0;
  int64_t rounds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    platform::testing::TempDir dir;
    const std::string path = dir / "Stand%20Keeper.journal";
    std::unique_ptr<JournalledStand> s = RoundReady(path, static_cast<int32_t>(state.range(0)));
    const int64_t lines_before = LinesIn(path);
    const auto bytes_before = static_cast<int64_t>(std::filesystem::file_size(path));
    state.ResumeTiming();
    s->f.Tick();
    state.PauseTiming();
    lines += LinesIn(path) - lines_before;
    bytes += static_cast<int64_t>(std::filesystem::file_size(path)) - bytes_before;
    rounds += static_cast<int64_t>(s->f.rounds.rounds.size());
    s.reset();
    state.ResumeTiming();
  }
  if (rounds != state.iterations()) state.SkipWithError("a tick did not play its round");
  state.counters["lines"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kAvgIterations);
  state.counters["bytes"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(RoundJournal)->Arg(6)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zarvik::bench

BENCHMARK_MAIN();
