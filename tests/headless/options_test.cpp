#include "headless/options.h"

#include <gtest/gtest.h>

#include <tuple>

namespace zarvik::headless {
namespace {

Options Parse(std::vector<std::string> args) {
  auto parsed = ParseOptions(args);
  if (auto* error = std::get_if<std::string>(&parsed)) ADD_FAILURE() << *error;
  return std::get<Options>(parsed);
}

TEST(HeadlessOptions, ReadsEveryOption) {
  const Options o = Parse({"--scenario", "s.json", "--addresses", "a.txt", "--settings", "in.txt",
                           "--save-settings", "out.txt", "--minutes", "90", "--seed", "7",
                           "--trace", "t.jsonl", "--report", "r.json", "--ledger", "l.csv",
                           "--realtime", "--unattended", "--start", "21:05"});
  EXPECT_EQ(o.scenario, "s.json");
  EXPECT_EQ(o.addresses, "a.txt");
  EXPECT_EQ(o.settings, "in.txt");
  EXPECT_EQ(o.save_settings, "out.txt");
  EXPECT_EQ(o.minutes, 90);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.trace, "t.jsonl");
  EXPECT_EQ(o.report, "r.json");
  EXPECT_EQ(o.ledger, "l.csv");
  EXPECT_TRUE(o.realtime);
  EXPECT_TRUE(o.unattended);
  EXPECT_EQ(o.start, (HourMinute{21, 5}));
}

TEST(HeadlessOptions, FramesTakeASpanInSecondsOrMinutesAndAFolder) {
  const std::tuple<std::vector<std::string>, int64_t, int64_t> cases[] = {
      {{"--frames", "60-90", "out"}, 60000, 90000},
      {{"--frames", "1:00-1:30", "out"}, 60000, 90000},
      {{"--frames", "0-0", "out"}, 0, 0},
      {{"--frames", "59:59-120:00", "out"}, 3599000, 7200000},
  };
  for (const auto& [args, from, to] : cases) {
    const Options o = Parse(args);
    ASSERT_TRUE(o.frames) << args[1];
    EXPECT_EQ(o.frames->from_ms, from) << args[1];
    EXPECT_EQ(o.frames->to_ms, to) << args[1];
    EXPECT_EQ(o.frames->path, "out");
  }
  EXPECT_EQ(Parse({"--frames", "1-2", "d", "--minutes", "3"}).minutes, 3);
}

TEST(HeadlessOptions, DefaultsToAnHourOfTheBuiltInScenario) {
  const Options o = Parse({});
  EXPECT_FALSE(o.scenario);
  EXPECT_EQ(o.minutes, 60);
  EXPECT_FALSE(o.seed);
  EXPECT_FALSE(o.realtime);
}

TEST(HeadlessOptions, BadArgumentsNameTheProblem) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--minutes"}, "option --minutes needs a value"},
      {{"--start"}, "option --start needs a time of day"},
      {{"--start", "25:00"}, "--start needs H:MM: '25:00' is not a valid time"},
      {{"--minutes", "x"}, "--minutes needs a non-negative integer, not 'x'"},
      {{"--minutes", "-5"}, "--minutes needs a non-negative integer, not '-5'"},
      {{"--seed", " 1"}, "--seed needs a non-negative integer, not ' 1'"},
      {{"--report", ""}, "option --report needs a value"},
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"--frames"}, "option --frames needs FROM-TO and a folder"},
      {{"--frames", "60-90"}, "option --frames needs FROM-TO and a folder"},
      {{"--frames", "60-90", ""}, "option --frames needs FROM-TO and a folder"},
      {{"--frames", "60", "d"}, "--frames needs FROM-TO in seconds or M:SS, not '60'"},
      {{"--frames", "x-90", "d"}, "--frames needs FROM-TO in seconds or M:SS, not 'x-90'"},
      {{"--frames", "-5-10", "d"}, "--frames needs FROM-TO in seconds or M:SS, not '-5-10'"},
      {{"--frames", "60--90", "d"}, "--frames needs FROM-TO in seconds or M:SS, not '60--90'"},
      {{"--frames", "1:5-2:00", "d"}, "--frames needs FROM-TO in seconds or M:SS, not '1:5-2:00'"},
      {{"--frames", "1:60-2:00", "d"}, "--frames needs FROM-TO in seconds or M:SS, not '1:60-2:00'"},
      {{"--frames", "$10-20", "d"}, "--frames needs FROM-TO in seconds or M:SS, not '$10-20'"},
      {{"--frames", "90-60", "d"}, "--frames needs FROM no later than TO, not '90-60'"},
  };
  for (const auto& [args, message] : cases) {
    auto parsed = ParseOptions(args);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << message;
    EXPECT_EQ(std::get<std::string>(parsed), message);
  }
}

}  // namespace
}  // namespace zarvik::headless
