#include "headless/options.h"

#include <gtest/gtest.h>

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
                           "--realtime"});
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
      {{"--minutes", "x"}, "--minutes needs a non-negative integer, not 'x'"},
      {{"--minutes", "-5"}, "--minutes needs a non-negative integer, not '-5'"},
      {{"--seed", " 1"}, "--seed needs a non-negative integer, not ' 1'"},
      {{"--report", ""}, "option --report needs a value"},
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
  };
  for (const auto& [args, message] : cases) {
    auto parsed = ParseOptions(args);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << message;
    EXPECT_EQ(std::get<std::string>(parsed), message);
  }
}

}  // namespace
}  // namespace zarvik::headless
