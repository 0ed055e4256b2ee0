// A shorter soak for every test run: the built-in scenario carried on for several virtual hours
// (one in an unoptimised build) with lag spikes the stand's waits absorb. Every coin is
// accounted for, the books balance, no box is shown, every round reaches the ledger file. The
// week-long run is `make soak` (scripts/soak.sh).
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "soak_run.h"

namespace zarvik::soak {
namespace {

TEST(Soak, HoursOfBettorsJunkAndLagSpikesKeepEveryCoinAndBalance) {
  SoakPlan plan;
  plan.minutes = ZARVIK_SOAK_MINUTES;
  plan.addresses = ZARVIK_ADDRESSES_FILE;
  plan.dir = (std::filesystem::current_path() / "soak-run").string();
  std::filesystem::create_directories(plan.dir);
  const SoakResult result = RunSoak(plan);
  std::cout << Summary(plan, result);
  for (const std::string& problem : Problems(plan, result)) ADD_FAILURE() << problem;
  EXPECT_GT(result.report["rounds"].value("total", 0), plan.minutes / 6);
}

// The ledger file holds a row for every round the report counts: played, refused, and missed
// (a bet hidden by the stand's own line whose player had gone), so a missed bet is no lost row.
TEST(Soak, EveryKindOfRoundCountsAgainstTheLedgerFile) {
  SoakResult r;
  r.exit_code = 0;
  r.report = {{"coins_conserved", true}, {"meters_reconciled", true}, {"errors", nlohmann::json::array()},
              {"message_boxes", 0},      {"exit_code", nullptr},      {"rounds", {{"total", 10}}},
              {"refused", 3},            {"missed", 1},               {"idle_kicks", 1}};
  const SoakPlan plan;
  r.ledger_rows = 14;
  EXPECT_TRUE(Problems(plan, r).empty());
  r.ledger_rows = 13;
  EXPECT_EQ(Problems(plan, r).size(), 1u);
}

struct BoxCase {
  const char* name;
  int64_t boxes, while_logged_out;
  bool passes;
};

class SoakBoxes : public ::testing::TestWithParam<BoxCase> {};

// Boxes raised while the client is logged out (a kick inside a wait, the tick's dice check
// running before the login) are reported, not failed; a box while logged in fails the week.
TEST_P(SoakBoxes, OnlyABoxWhileLoggedInFails) {
  SoakResult r;
  r.exit_code = 0;
  r.report = {{"coins_conserved", true}, {"meters_reconciled", true},
              {"errors", nlohmann::json::array()}, {"exit_code", nullptr},
              {"rounds", {{"total", 10}}}, {"message_boxes", GetParam().boxes},
              {"boxes_while_logged_out", GetParam().while_logged_out}, {"idle_kicks", 1}};
  r.ledger_rows = 10;
  EXPECT_EQ(Problems(SoakPlan{}, r).empty(), GetParam().passes);
  EXPECT_NE(Summary(SoakPlan{}, r).find("boxes_while_logged_out: " +
                                        std::to_string(GetParam().while_logged_out)),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Soak, SoakBoxes,
                         ::testing::Values(BoxCase{"None", 0, 0, true},
                                           BoxCase{"AllWhileLoggedOut", 8, 8, true},
                                           BoxCase{"OneWhileLoggedIn", 9, 8, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct IdleCase {
  const char* name;
  bool long_spikes;  // that week keeps "Anti-Afk" on all along
  int64_t idle_kicks;
  bool passes;
};

class SoakIdleKicks : public ::testing::TestWithParam<IdleCase> {};

// The idle kick fires only in the night without "Anti-Afk", and there it must fire.
TEST_P(SoakIdleKicks, OnlyInTheNightWithoutAntiAfk) {
  SoakPlan plan;
  plan.long_spikes = GetParam().long_spikes;
  SoakResult r;
  r.exit_code = 0;
  r.report = {{"coins_conserved", true}, {"meters_reconciled", true},
              {"errors", nlohmann::json::array()}, {"exit_code", nullptr},
              {"rounds", {{"total", 10}}}, {"idle_kicks", GetParam().idle_kicks}};
  r.ledger_rows = 10;
  EXPECT_EQ(Problems(plan, r).empty(), GetParam().passes);
}

INSTANTIATE_TEST_SUITE_P(Soak, SoakIdleKicks,
                         ::testing::Values(IdleCase{"StretchWithoutKick", false, 0, false},
                                           IdleCase{"StretchWithKicks", false, 3, true},
                                           IdleCase{"StretchKickingAllNight", false, 9, false},
                                           IdleCase{"AntiAfkOnAndAKick", true, 1, false},
                                           IdleCase{"AntiAfkOnNoKick", true, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvik::soak
