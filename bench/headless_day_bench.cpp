// The headless runner's speed: one virtual day of the built-in scenario (players betting on all
// five games, junk on the counter) through zarvik-headless's own entry point. The counter
// "virtual_per_wall" is how many virtual seconds pass per wall second.
#include <benchmark/benchmark.h>

#include <sstream>

#include "headless/options.h"
#include "headless/runner.h"

namespace zarvik::bench {
namespace {

constexpr int64_t kDayMinutes = 24 * 60;

void HeadlessVirtualDay(benchmark::State& state) {
  headless::Options options;
  options.minutes = kDayMinutes;
  for (auto _ : state) {
    std::ostringstream out, err;
    if (headless::Run(options, out, err) != 0) state.SkipWithError(err.str().c_str());
  }
  state.counters["virtual_per_wall"] = benchmark::Counter(
      static_cast<double>(kDayMinutes * 60) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}
BENCHMARK(HeadlessVirtualDay)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace zarvik::bench

BENCHMARK_MAIN();
