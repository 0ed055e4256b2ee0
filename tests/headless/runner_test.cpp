#include "headless/runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/tcore.h"
#include "common/file_io.h"
#include "common/text.h"
#include "sim/sim_client.h"
#include "support/night.h"

namespace zarvik::headless {
namespace {

namespace fs = std::filesystem;

class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("zarvik-runner-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
            // Several builds may run the suite at once (worktrees side by side).
            "-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  int RunWith(Options options) {
    std::ostringstream out, err;
    const int code = headless::Run(options, out, err);
    err_ = err.str();
    return code;
  }

  fs::path dir_;
  std::string err_;
};

// A setting left bad: every tick raises the same error. Closed at once, the box comes back 30 s
// after each close, not on the next tick; left open by nobody, it is one box, and the run goes
// on inside it to its end.
TEST_F(RunnerTest, UnattendedABadSettingIsOneBoxThatStaysOpen) {
  WriteFileBytes(Path("bad.json"),
                 R"({"name": "bad", "settings": {"CheckBox5": true, "Edit5": "x"}})");
  for (const bool unattended : {false, true}) {
    SCOPED_TRACE(unattended ? "unattended" : "every box closed at once");
    Options options;
    options.scenario = Path("bad.json");
    options.minutes = 10;
    options.unattended = unattended;
    options.report = Path("r.json");
    ASSERT_EQ(RunWith(options), 0) << err_;
    const auto report = nlohmann::json::parse(ReadFileBytes(Path("r.json")));
    const auto errors = report["errors"].get<std::vector<std::string>>();
    const auto bad = std::count(errors.begin(), errors.end(), "'x' is not a valid integer value");
    if (unattended) {
      EXPECT_EQ(bad, 1);
      EXPECT_EQ(report["most_boxes_open_with_one_text"].get<int64_t>(), 1);
    } else {
      EXPECT_EQ(bad, 20);
    }
    EXPECT_GE(report["virtual_ms"].get<int64_t>(), 10 * 60000);
  }
}

// The night of tests/support/night.h through zarvik-headless itself, with nobody closing a box.
TEST_F(RunnerTest, UnattendedNightEndsAtTheExitTimeWithOneBoxPerTextAndPlayAgainOnceMended) {
  namespace night = test::night;
  WriteFileBytes(Path("night.json"), night::kScenarioJson);
  Options options;
  options.scenario = Path("night.json");
  options.addresses = std::string(ZARVIK_SOURCE_DIR) + "/addresses.txt";
  options.start = HourMinute{21, 0};
  options.minutes = night::kLength / night::kMinute;
  options.unattended = true;
  options.report = Path("r.json");
  std::vector<int64_t> rounds;
  int64_t start = 0;
  const RunHook hook = [&](app::Tcore& core, sim::SimClient& client) {
    start = client.Now();
    core.ledger().AddListener(
        [&](const game::RoundRecord& r) { rounds.push_back(r.virtual_ms - start); });
    return night::Events(core, client);
  };
  std::ostringstream out, err;
  ASSERT_EQ(headless::Run(options, out, err, false, hook), 0) << err.str();

  const auto report = nlohmann::json::parse(ReadFileBytes(Path("r.json")));
  EXPECT_EQ(report["exit_code"].get<int>(), 0);
  EXPECT_EQ((report["virtual_ms"].get<int64_t>() - start) / night::kMinute,
            night::kExitAt / night::kMinute);
  EXPECT_EQ(report["most_boxes_open_with_one_text"].get<int64_t>(), 1);
  EXPECT_LE(report["message_boxes"].get<int64_t>(), 5);
  using night::RoundsBetween;
  EXPECT_EQ(RoundsBetween(rounds, night::kBadSettingAt + night::kMinute, night::kSettingMendedAt),
            0u);
  EXPECT_GT(RoundsBetween(rounds, night::kSettingMendedAt, night::kKickAt), 5u);
  EXPECT_GT(RoundsBetween(rounds, night::kPasswordMendedAt + 5 * night::kMinute, night::kExitAt),
            100u);
}

// An hour of the built-in scenario: every game is played, no coin appears or vanishes, and the
// ledger's rows add up to the report's meters.
TEST_F(RunnerTest, AnHourOfTheDefaultScenarioReconciles) {
  Options options;
  options.minutes = 60;
  options.seed = 1;
  options.report = Path("r.json");
  options.ledger = Path("l.csv");
  options.trace = Path("t.jsonl");
  ASSERT_EQ(RunWith(options), 0) << err_;

  const auto report = nlohmann::json::parse(ReadFileBytes(Path("r.json")));
  for (const char* game : {"high", "low", "odd", "even", "numbers"}) {
    EXPECT_GT(report["rounds"][game].get<int>(), 0) << game;
  }
  EXPECT_TRUE(report["coins_conserved"].get<bool>());
  EXPECT_TRUE(report["meters_reconciled"].get<bool>());
  EXPECT_EQ(report["virtual_ms"].get<int64_t>() >= 60 * 60000, true);

  const auto rows = SplitLines(ReadFileBytes(Path("l.csv")));
  ASSERT_GT(rows.size(), 1u);
  int64_t taken = 0, paid = 0, played = 0;
  for (size_t i = 1; i < rows.size(); ++i) {
    std::vector<std::string> f;
    std::stringstream line(rows[i]);
    for (std::string field; std::getline(line, field, ',');) f.push_back(field);
    ASSERT_EQ(f.size(), 13u) << rows[i];
    played += f[8] == "win" || f[8] == "loss";
    // Every row books its money: a stake handed back is taken and paid.
    taken += std::stoll(f[6]);
    paid += std::stoll(f[9]);
  }
  EXPECT_EQ(played, report["rounds"]["total"].get<int64_t>());
  EXPECT_EQ(taken, report["staked"].get<int64_t>());
  EXPECT_EQ(paid, report["paid"].get<int64_t>());
  EXPECT_EQ(report["stand_money_end"].get<int64_t>() - report["stand_money_start"].get<int64_t>(),
            taken - paid);

  // The trace holds one JSON object per line, packets among them.
  bool packet = false;
  for (const std::string& line : SplitLines(ReadFileBytes(Path("t.jsonl")))) {
    const auto event = nlohmann::json::parse(line);
    ASSERT_TRUE(event.contains("t"));
    packet = packet || event["type"] == "packet";
  }
  EXPECT_TRUE(packet);
}

// Two runs on one journal are two sessions of one stand: the second restores the first's rounds
// before its own, and its report stays its own. What the first held of a world that is gone is
// not taken over.
TEST_F(RunnerTest, ASecondRunOnTheJournalRestoresTheFirstsRoundsAndReportsItsOwn) {
  Options options;
  options.minutes = 15;
  options.seed = 3;
  options.journal = Path("stand.journal");
  options.report = Path("r1.json");
  ASSERT_EQ(RunWith(options), 0) << err_;
  const auto first = nlohmann::json::parse(ReadFileBytes(Path("r1.json")));
  const int64_t first_rounds = first["rounds"]["total"].get<int64_t>() + first["refused"].get<int64_t>();
  ASSERT_GT(first_rounds, 0);

  options.report = Path("r2.json");
  size_t earlier = 0;
  int64_t whole = 0;
  size_t unmatched = 0;
  const RunHook hook = [&](app::Tcore& core, sim::SimClient&) {
    earlier = core.ledger().EarlierKept();
    return std::vector<TimedStep>{{options.minutes * 60000 - 1, [&] {
                                     whole = core.ledger().Whole().Totals().rounds;
                                     for (const std::string& line : core.log().Lines()) {
                                       unmatched += line.find("MONEY UNMATCHED") != std::string::npos;
                                     }
                                   }}};
  };
  std::ostringstream out, err;
  ASSERT_EQ(headless::Run(options, out, err, false, hook), 0) << err.str();
  const auto second = nlohmann::json::parse(ReadFileBytes(Path("r2.json")));
  EXPECT_EQ(static_cast<int64_t>(earlier), first_rounds);
  EXPECT_EQ(whole, first["rounds"]["total"].get<int64_t>() + second["rounds"]["total"].get<int64_t>());
  EXPECT_TRUE(second["meters_reconciled"].get<bool>());
  EXPECT_TRUE(second["players_reconciled"].get<bool>());
  // Each run is a new world: the bag the journal remembers is not this one's, and the stand
  // starts its books afresh instead of finding the difference unmatched.
  EXPECT_EQ(unmatched, 0u);
}

// The family of hurried and crowding players (scenarios/hurried-and-crowding.json): they lay the
// next stake during the loot or the roll, lay more after the command, lay three stacks or gold
// among the coins, say the command twice or another player's name, race another for the spot,
// walk off during their round or never pick up their payout, one a minute for 40 minutes, over
// several seeds. Every book balances: the world's coins, the stand's meters, every player's
// wallet against the rows booked for them (coins left on the counter kept for them); no round's
// stake disagrees with what arrived.
TEST_F(RunnerTest, HurriedAndCrowdingPlayersKeepEveryBookBalanced) {
  for (const uint32_t seed : {1u, 2u, 3u, 4u}) {
    Options options;
    options.scenario = std::string(ZARVIK_SOURCE_DIR) + "/scenarios/hurried-and-crowding.json";
    options.minutes = 40;
    options.seed = seed;
    options.report = Path("crowd.json");
    ASSERT_EQ(RunWith(options), 0) << err_;
    const auto report = nlohmann::json::parse(ReadFileBytes(Path("crowd.json")));
    EXPECT_TRUE(report["coins_conserved"].get<bool>()) << seed;
    EXPECT_TRUE(report["meters_reconciled"].get<bool>()) << seed;
    EXPECT_TRUE(report["players_reconciled"].get<bool>())
        << seed << ": " << report["first_unreconciled_player"].dump();
    EXPECT_EQ(report["stake_mismatches"].get<int64_t>(), 0) << seed;
    EXPECT_GT(report["rounds"]["total"].get<int64_t>(), 15) << seed;
  }
}

// A player on the next depot takes the stake the next bettor lays on the counter, while nobody
// else is near. The stand books each theft as the owner's loss and the taker's gain, and every
// player's books balance with them.
TEST_F(RunnerTest, CoinsTakenByOthersBalanceEveryBookAsTheStandBookedThem) {
  WriteFileBytes(Path("thefts.json"), R"({
    "name": "thefts",
    "stand": {"position": [32000, 31000, 7], "side": "south", "main": "bag", "crystal": 400,
              "backpack_slot": 4, "platinum": 800, "die_face": 1, "tool_id": 2949},
    "settings": {"CheckBox5": true},
    "faults": {"latency_ms": 60, "latency_jitter_ms": 40,
               "downlink_latency_ms": 60, "downlink_jitter_ms": 40},
    "bettors": {"from_s": 20, "every_s": 60, "jitter_s": 0, "count": 20, "stakes": [500, 1000]},
    "rough_players": {"from_s": 50, "every_s": 240, "jitter_s": 0, "count": 5,
                      "kinds": ["takes_coins"]}
  })");
  Options options;
  options.scenario = Path("thefts.json");
  options.minutes = 20;
  options.report = Path("thefts-report.json");
  ASSERT_EQ(RunWith(options), 0) << err_;
  const auto report = nlohmann::json::parse(ReadFileBytes(Path("thefts-report.json")));
  int64_t lost = 0, gained = 0;
  for (const auto& book : report["player_books"]) {
    lost += book["lost"].get<int64_t>();
    gained += book["gained"].get<int64_t>();
  }
  EXPECT_GT(lost, 0) << "no theft took place";
  EXPECT_EQ(lost, gained);
  EXPECT_TRUE(report["coins_conserved"].get<bool>());
  EXPECT_TRUE(report["players_reconciled"].get<bool>())
      << report["first_unreconciled_player"].dump();
}

// Frames picture a span of the run, one every quarter second, and change nothing of it: the
// trace of a run with frames over a round is the trace of the same run without.
TEST_F(RunnerTest, FramesPictureTheSpanAndLeaveTheRunAsItWas) {
  Options options;
  options.minutes = 2;
  options.seed = 1;
  options.trace = Path("plain.jsonl");
  ASSERT_EQ(RunWith(options), 0) << err_;
  options.trace = Path("framed.jsonl");
  options.frames = FrameSpan{60000, 75000, Path("frames")};
  ASSERT_EQ(RunWith(options), 0) << err_;
  EXPECT_TRUE(err_.empty()) << err_;
  const std::string plain = ReadFileBytes(Path("plain.jsonl"));
  EXPECT_NE(plain.find("Loot"), std::string::npos) << "no round in the span to picture";
  EXPECT_EQ(ReadFileBytes(Path("framed.jsonl")), plain);

  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(Path("frames"))) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), 15u * 4 + 1);
  EXPECT_EQ(names.front(), "00000.png");
  EXPECT_EQ(names.back(), "00060.png");
  EXPECT_EQ(ReadFileBytes(Path("frames/00030.png")).substr(1, 3), "PNG");

  // The same run pictures the same frames, byte for byte (font, anti-aliasing and zlib alike).
  options.frames = FrameSpan{60000, 75000, Path("again")};
  ASSERT_EQ(RunWith(options), 0) << err_;
  for (const std::string& name : names) {
    EXPECT_EQ(ReadFileBytes(Path("again/" + name)), ReadFileBytes(Path("frames/" + name))) << name;
  }
}

TEST_F(RunnerTest, FramesIntoOneAnimatedPng) {
  Options options;
  options.minutes = 1;
  options.seed = 1;
  options.frames = FrameSpan{20000, 22000, Path("round.png")};
  ASSERT_EQ(RunWith(options), 0) << err_;
  const std::string png = ReadFileBytes(Path("round.png"));
  const size_t control = png.find("acTL");
  ASSERT_NE(control, std::string::npos);
  EXPECT_EQ(png.substr(control + 4, 4), std::string("\0\0\0\x09", 4));  // 20.00 to 22.00 s
  EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
  // A span after the run's end leaves no file.
  options.frames = FrameSpan{120000, 130000, Path("late.png")};
  ASSERT_EQ(RunWith(options), 0) << err_;
  EXPECT_FALSE(FileExists(Path("late.png")));
}

TEST_F(RunnerTest, AFramesFolderThatCannotBeMadeFailsTheRun) {
  WriteFileBytes(Path("taken"), "a file");
  Options options;
  options.minutes = 1;
  options.frames = FrameSpan{0, 1000, Path("taken")};
  EXPECT_EQ(RunWith(options), 2);
  EXPECT_NE(err_.find("cannot make the frames folder " + Path("taken")), std::string::npos) << err_;
}

TEST_F(RunnerTest, UnreadableFilesFailWithAClearMessage) {
  Options options;
  options.scenario = Path("missing.json");
  EXPECT_EQ(RunWith(options), 2);
  EXPECT_NE(err_.find("scenario file not found"), std::string::npos) << err_;

  WriteFileBytes(Path("broken.json"), "{ not json");
  options.scenario = Path("broken.json");
  EXPECT_EQ(RunWith(options), 2);
  EXPECT_FALSE(err_.empty());
}

TEST_F(RunnerTest, SaveSettingsWithNoMinutesWritesTheFileAtOnce) {
  Options options;
  options.minutes = 0;
  options.save_settings = Path("s.txt");
  ASSERT_EQ(RunWith(options), 0) << err_;
  const auto lines = SplitLines(ReadFileBytes(Path("s.txt")));
  EXPECT_EQ(lines.size(), 83u);
  EXPECT_TRUE(FileExists(Path("s.txt.hud")));
}

}  // namespace
}  // namespace zarvik::headless
