#include "soak_run.h"

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/file_io.h"
#include "headless/options.h"
#include "headless/runner.h"
#include "sim/scenario.h"

namespace zarvik::soak {
namespace {

using nlohmann::json;

constexpr int64_t kShortSpikeMs = 150;  // below the stand's shortest wait after a message (200)
constexpr int64_t kShortSpikeEveryS = 7 * 60;
constexpr int64_t kLongSpikeMs = 5000;
constexpr int64_t kLongSpikeEveryS = 3 * 3600;
constexpr int64_t kRssBudgetKb = 512 * 1024;

json LagSpikes(const SoakPlan& plan) {
  json spikes = json::array();
  const int64_t end_s = plan.minutes * 60;
  for (int64_t s = 200; s < end_s; s += kShortSpikeEveryS) {
    spikes.push_back({{"from_ms", s * 1000}, {"to_ms", s * 1000 + kShortSpikeMs}});
  }
  if (plan.long_spikes) {
    for (int64_t s = 3600 + 17; s < end_s; s += kLongSpikeEveryS) {
      spikes.push_back({{"from_ms", s * 1000}, {"to_ms", s * 1000 + kLongSpikeMs}});
    }
  }
  return spikes;
}

// The run starts at 12:00; every night from 03:00 to 06:00 nobody comes by. Two of those nights
// the operator sets the advert to every half hour and turns the timed restack off (its opening
// of the platinum backpack every two minutes is a use), so that nothing but the anti-idle turn
// keeps the character from idling; and one night, in the week with short spikes only, unticks
// "Anti-Afk" for 50 minutes: the idle kick then throws the stand out and Auto-Connect logs it in
// again. The week with long spikes keeps "Anti-Afk" on.
constexpr int64_t kHourS = 3600;
constexpr int64_t kFirstQuietS = 15 * kHourS;  // 03:00 on the first night
constexpr int64_t kQuietS = 3 * kHourS;
constexpr int64_t kDayS = 24 * kHourS;
constexpr int64_t kLongAdvertNights[] = {1, 4};
constexpr int64_t kNoAntiAfkNight = 4;
constexpr int64_t kNoAntiAfkS = 50 * 60;

// Whether the run holds the night without "Anti-Afk"; the idle kick may fire only there, once
// every 16 minutes at most (15 idle, the warning's minute, the login's 20-odd seconds).
bool HasNoAntiAfkStretch(const SoakPlan& plan) {
  return !plan.long_spikes && kFirstQuietS + kNoAntiAfkNight * kDayS + 10 * 60 < plan.minutes * 60;
}
constexpr int64_t kMostIdleKicks = kNoAntiAfkS / (16 * 60) + 1;

json QuietSpans(const SoakPlan& plan) {
  json spans = json::array();
  for (int64_t from = kFirstQuietS; from < plan.minutes * 60; from += kDayS) {
    spans.push_back({{"from_s", from}, {"to_s", from + kQuietS}});
  }
  return spans;
}

json SettingChanges(const SoakPlan& plan) {
  json changes = json::array();
  const auto at = [&changes, &plan](int64_t s, json settings) {
    if (s < plan.minutes * 60) changes.push_back({{"at_s", s}, {"settings", std::move(settings)}});
  };
  for (int64_t night : kLongAdvertNights) {
    const int64_t quiet = kFirstQuietS + night * kDayS;
    // Once the last players of the evening are gone; back before the first of the morning.
    at(quiet + 10 * 60, {{"Edit8", "1800"}, {"CheckBox13", false}});
    if (night == kNoAntiAfkNight && !plan.long_spikes) {
      at(quiet + 10 * 60, {{"CheckBox4", false}});
      at(quiet + 10 * 60 + kNoAntiAfkS, {{"CheckBox4", true}});
    }
    at(quiet + kQuietS - 10 * 60, {{"Edit8", "15"}, {"CheckBox13", true}});
  }
  return changes;
}

int64_t CurrentRssKb() {
  std::ifstream statm("/proc/self/statm");
  int64_t pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int64_t PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;  // kilobytes on Linux
}

// Samples the resident set every `every` of wall time while it lives.
class RssSampler {
 public:
  explicit RssSampler(std::vector<RssSample>& out) : out_(out), start_(Clock::now()) {
    thread_ = std::thread([this] {
      while (!stop_) {
        Take();
        for (int i = 0; i < 10 && !stop_; ++i) std::this_thread::sleep_for(kEvery / 10);
      }
    });
  }
  ~RssSampler() {
    stop_ = true;
    thread_.join();
    Take();
  }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kEvery{500};
  void Take() {
    out_.push_back({std::chrono::duration<double>(Clock::now() - start_).count(), CurrentRssKb()});
  }
  std::vector<RssSample>& out_;
  Clock::time_point start_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

int64_t CountRows(const std::string& csv_path) {
  std::ifstream in(csv_path);
  std::string line;
  int64_t rows = -1;  // the header
  while (std::getline(in, line)) ++rows;
  return rows;
}

}  // namespace

std::string SoakScenarioJson(const SoakPlan& plan) {
  json s = json::parse(sim::DefaultScenarioJson());
  const int64_t span_s = plan.minutes * 60;
  s["name"] = "soak, " + std::to_string(plan.minutes) + " virtual minutes";
  s["seed"] = plan.seed;
  s["duration_minutes"] = plan.minutes;
  s["stand"]["main_capacity"] = 255;
  s["stand"]["capacity_oz"] = 4000;
  s["stand"]["crystal"] = 6000;
  s["stand"]["backpack_slot"] = 60;
  s["settings"]["numberspayout"] = 10;
  // The daily server save throws the stand out: Auto-Connect logs it in again and opens the
  // depot chest, which is therefore the main container.
  s["stand"]["main"] = "depot_chest";
  s["settings"]["sCheckBox6"] = true;
  s["settings"]["sCheckBox5"] = true;
  json& bettors = s["bettors"];
  bettors["count"] = span_s / bettors["every_s"].get<int64_t>() + 1;
  json& junk = s["junk"];
  junk["count"] = span_s / junk["every_s"].get<int64_t>() + 1;
  json& rough = s["rough_players"];
  rough["count"] = span_s / rough["every_s"].get<int64_t>() + 1;
  s["faults"]["lag_spikes"] = LagSpikes(plan);  // besides the built-in latency
  s["quiet"] = QuietSpans(plan);
  s["setting_changes"] = SettingChanges(plan);
  return s.dump(1);
}

SoakResult RunSoak(const SoakPlan& plan) {
  const std::string scenario = plan.dir + "/soak.json";
  const std::string report = plan.dir + "/report.json";
  const std::string ledger = plan.dir + "/ledger.csv";
  WriteFileBytes(scenario, SoakScenarioJson(plan));

  headless::Options options;
  options.scenario = scenario;
  options.minutes = plan.minutes;
  options.report = report;
  options.ledger = ledger;
  if (!plan.addresses.empty()) options.addresses = plan.addresses;
  SoakResult result;
  std::ostringstream out, err;
  const auto start = std::chrono::steady_clock::now();
  {
    RssSampler sampler(result.rss);
    result.exit_code = headless::Run(options, out, err);
  }
  result.wall_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.peak_rss_kb = PeakRssKb();
  result.runner_errors = err.str();
  if (result.exit_code == 0) {
    result.report = json::parse(ReadFileBytes(report), nullptr, false);
    result.ledger_rows = CountRows(ledger);
  }
  return result;
}

std::vector<std::string> Problems(const SoakPlan& plan, const SoakResult& r) {
  std::vector<std::string> problems;
  auto problem = [&problems](bool bad, const std::string& what) {
    if (bad) problems.push_back(what);
  };
  problem(r.exit_code != 0, "the runner failed: " + r.runner_errors);
  if (r.exit_code != 0) return problems;
  const json& rep = r.report;
  problem(rep.is_discarded() || !rep.is_object(), "the report is not a JSON object");
  if (!rep.is_object()) return problems;
  problem(!rep.value("coins_conserved", false), "coins were created or lost");
  problem(!plan.long_spikes && !rep.value("meters_reconciled", false),
          "the books do not balance: taken minus paid " + std::to_string(rep.value("net", 0)) +
              ", the stand's money changed by " +
              std::to_string(rep.value("stand_money_end", 0) - rep.value("stand_money_start", 0)));
  problem(!rep["errors"].empty(), "error boxes: " + rep["errors"].dump());
  // A kick inside one of the stand's waits lets the tick's dice check run on the logged-out
  // client before the login sets the stand up again: its boxes are counted apart.
  const int64_t boxes_logged_in =
      rep.value("message_boxes", 0) - rep.value("boxes_while_logged_out", 0);
  problem(!plan.long_spikes && boxes_logged_in != 0,
          std::to_string(boxes_logged_in) + " message boxes while logged in");
  problem(rep.value("exit_code", json()).is_number(), "the stand ended the program");
  const int64_t idle_kicks = rep.value("idle_kicks", 0);
  if (HasNoAntiAfkStretch(plan)) {
    problem(idle_kicks < 1 || idle_kicks > kMostIdleKicks,
            std::to_string(idle_kicks) + " idle kicks, not 1 to " +
                std::to_string(kMostIdleKicks) + " in the night without \"Anti-Afk\"");
  } else {
    problem(idle_kicks != 0, std::to_string(idle_kicks) + " idle kicks with \"Anti-Afk\" on");
  }
  const int64_t rounds =
      rep["rounds"].value("total", 0) + rep.value("refused", 0) + rep.value("missed", 0);
  problem(r.ledger_rows != rounds, "the ledger file holds " + std::to_string(r.ledger_rows) +
                                       " rounds of " + std::to_string(rounds));
  problem(rounds == 0, "no round was played");
  problem(r.peak_rss_kb > kRssBudgetKb, "peak memory " + std::to_string(r.peak_rss_kb) + " kB");
  return problems;
}

std::string Summary(const SoakPlan& plan, const SoakResult& r) {
  std::ostringstream s;
  s << "virtual minutes: " << plan.minutes << (plan.long_spikes ? " (with long lag spikes)" : "")
    << "\nwall seconds: " << r.wall_s << "\npeak RSS kB: " << r.peak_rss_kb << "\n";
  if (r.report.is_object()) {
    for (const char* key : {"coins_conserved", "meters_reconciled", "players_reconciled",
                            "first_unreconciled_player", "net", "stand_money_start",
                            "stand_money_end", "staked", "paid", "shortfall", "stake_mismatches",
                            "payout_mismatches", "refused", "packets_sent", "debug_log_lines",
                            "message_boxes", "boxes_while_logged_out", "kicks",
                            "save_kicks", "idle_kicks", "errors"}) {
      if (r.report.contains(key)) s << key << ": " << r.report[key].dump() << "\n";
    }
    // Players' books are reported, not required: a stake left on the counter by one player
    // still becomes the next one's (a fault of the stand's, mended elsewhere).
    int64_t books = 0, unbalanced = 0;
    for (const json& b : r.report.value("player_books", json::array())) {
      ++books;
      unbalanced += b.value("reconciled", true) ? 0 : 1;
    }
    s << "player books not balanced: " << unbalanced << " of " << books << "\n";
    s << "rounds: " << r.report["rounds"].dump() << "\n";
  }
  s << "ledger rows: " << r.ledger_rows << "\nRSS (wall s: kB):";
  const size_t step = r.rss.size() > 8 ? r.rss.size() / 8 : 1;
  for (size_t i = 0; i < r.rss.size(); i += step) {
    s << " " << static_cast<int64_t>(r.rss[i].wall_s) << ": " << r.rss[i].rss_kb;
  }
  if (!r.rss.empty()) s << " " << static_cast<int64_t>(r.rss.back().wall_s) << ": " << r.rss.back().rss_kb;
  s << "\n";
  return s.str();
}

}  // namespace zarvik::soak
