#pragma once
// A long run of the stand through the headless runner: the built-in scenario carried on for the
// whole span (bettors and junk keep coming), with lag spikes, checked afterwards for every coin,
// the books, the error boxes and the memory the run took.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace zarvik::soak {

struct SoakPlan {
  int64_t minutes = 7 * 24 * 60;  // virtual
  // Besides the short spikes that the stand's waits absorb, spikes longer than its waits.
  bool long_spikes = false;
  uint32_t seed = 1;
  std::string dir;        // gets the scenario, the report and the ledger
  std::string addresses;  // the address table; empty: "addresses.txt" in the working directory
};

// The built-in scenario's stand, players, junk and lines of other creatures, carried on for the
// plan's span, with the stand's money kept in bounds so that a week can run at all. With the
// built-in settings (Numbers pays 100 % on odds of 1 in 6) the winnings fill a bag of 20 slots
// within hours, after which every stake is refused; and a stand whose crystal coins run low
// ends up with the brown backpack in slot 0, where looted stakes vanish into it. Here Numbers
// pays the fair 500 %, so that the stand's money walks at random. Stakes bring platinum coins in
// and payouts take crystal coins out, so the stand's money turns into platinum: some 8000
// platinum coins in a week, 80 slots of 100 coins that weigh 800 oz (a platinum coin weighs as
// much as a crystal coin). A bag of 160 slots, or a character of 1520 oz beside its crystal, is
// full by the seventh day, after which every stake is handed back. Here the main container holds
// 255 slots (the most a container shows) with 60 stacks of crystal coins in front of the brown
// backpack, and the character carries 4000 oz, as a knight of level 150 or so does: room enough
// both ways for a week. Lag spikes of 150 ms come every 7 minutes; with `long_spikes`, spikes of
// 5 s every 3 hours as well. Nobody comes by from 03:00 to 06:00; on two of those nights the
// advert comes only every half hour and the timed restack is off, and on one of them (without `long_spikes`) "Anti-Afk" is
// off for 50 minutes, so that the server's idle kick throws the stand out.
std::string SoakScenarioJson(const SoakPlan& plan);

struct RssSample {
  double wall_s = 0;
  int64_t rss_kb = 0;
};

struct SoakResult {
  int exit_code = -1;
  std::string runner_errors;  // what the runner wrote to its error stream
  nlohmann::json report;
  double wall_s = 0;
  int64_t peak_rss_kb = 0;
  std::vector<RssSample> rss;  // sampled through the run
  int64_t ledger_rows = 0;     // rounds in the streamed ledger file
};

SoakResult RunSoak(const SoakPlan& plan);

// Everything that should not have happened; empty when the run is sound. A run with long spikes
// is allowed books that do not balance (the stand cannot see a stake that arrives after its
// waits) and the message boxes that a lost die causes; it must still keep every coin. Boxes that
// come up while the client is logged out are reported apart and fail no run.
std::vector<std::string> Problems(const SoakPlan& plan, const SoakResult& result);

// The figures of a run, one per line.
std::string Summary(const SoakPlan& plan, const SoakResult& result);

}  // namespace zarvik::soak
