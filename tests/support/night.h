#pragma once
// One night of a stand left alone, on the wall clock's schedule (virtual time): the stand is set
// up at 21:00 with auto-connect after a kick and the exit time 05:30 (typed "05:30"). From 22:00
// to 23:00 a setting is left bad; at 23:30 the account's password is changed elsewhere and at
// 23:35 the character is kicked, so every login fails until the password box is mended at 00:35.
// Bettors come all night. Both front ends run it: the headless one and the Qt one.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/control_settings.h"
#include "app/tcore.h"
#include "sim/scenario.h"
#include "sim/sim_client.h"

namespace zarvik::test::night {

inline constexpr platform::LocalTime kDusk{2026, 12, 20, 21, 0, 0, 0};
inline constexpr int64_t kMinute = 60000;
inline constexpr int64_t kBadSettingAt = 60 * kMinute;        // 22:00
inline constexpr int64_t kSettingMendedAt = 120 * kMinute;    // 23:00
inline constexpr int64_t kPasswordChangedAt = 150 * kMinute;  // 23:30
inline constexpr int64_t kKickAt = 155 * kMinute;             // 23:35
inline constexpr int64_t kPasswordMendedAt = 215 * kMinute;   // 00:35
inline constexpr int64_t kExitAt = 510 * kMinute;             // 05:30
inline constexpr int64_t kLength = 540 * kMinute;             // the run would go on till 06:00
inline constexpr const char* kBadMinBid = "'x' is not a valid integer value";

// The stand, the bettors and what the owner set before leaving: the exit time, auto-connect.
inline constexpr const char* kScenarioJson = R"({
  "name": "night",
  "seed": 7,
  "stand": {"main": "depot_chest", "crystal": 400, "platinum": 800},
  "settings": {"CheckBox22": true, "Edit15": "05:30", "sCheckBox6": true, "sCheckBox5": true},
  "bettors": {"from_s": 60, "every_s": 120, "count": 270, "stakes": [500, 1000],
              "commands": ["h", "l"]}
})";

inline sim::Scenario Scenario() { return sim::ParseScenario(kScenarioJson); }

// The owner's settings of the scenario, as the headless runner applies them.
inline void SetUp(app::Tcore& core) {
  core.Run(
      [&core] { app::ApplyControlValues(core.main(), core.connecter(), Scenario().settings); });
}

// The night's events, at virtual times from the start.
inline std::vector<std::pair<int64_t, std::function<void()>>> Events(app::Tcore& core,
                                                                     sim::SimClient& client) {
  return {
      {kBadSettingAt, [&core] { core.main().SetText("Edit5", "x"); }},
      {kSettingMendedAt, [&core] { core.main().SetText("Edit5", "500"); }},
      {kPasswordChangedAt, [&client] { client.login().password = "changed"; }},
      {kKickAt, [&client] { client.Kick(); }},
      {kPasswordMendedAt, [&core] { core.connecter().SetText("password", "changed"); }},
  };
}

// Rounds booked in [from, to).
inline size_t RoundsBetween(const std::vector<int64_t>& rounds, int64_t from, int64_t to) {
  size_t n = 0;
  for (int64_t t : rounds) n += t >= from && t < to;
  return n;
}

}  // namespace zarvik::test::night
