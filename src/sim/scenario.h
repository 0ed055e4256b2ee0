#pragma once
// Scenarios: a stand, the settings it needs, the players who come by and the faults to show,
// read from a JSON file (the format is documented in docs/scenario.md). The built-in default
// scenario is also shipped as scenarios/default.json.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/errors.h"
#include "sim/faults.h"
#include "sim/layout.h"
#include "sim/player_script.h"
#include "sim/sim_client.h"
#include "sim/stand_builder.h"

namespace zarvik::sim {

// A scenario that cannot be read; the message says where and why.
class ScenarioError : public Error {
 public:
  using Error::Error;
};

struct Scenario {
  std::string name;
  uint32_t seed = 1;
  int64_t duration_ms = 0;  // how long a runner should run it; 0: the runner decides
  StandOptions stand;
  // The main window's and the Auto-Connect window's settings, control name -> value as the
  // settings file writes them ("CheckBox18" -> "1", "Edit5" -> "500"), in file order.
  std::vector<std::pair<std::string, std::string>> settings;
  // An addresses file for the client's layout, relative to the scenario file; empty: defaults.
  std::string addresses_file;
  Layout layout;
  ClientOptions client;
  Faults faults;
  std::vector<PlayerScript> players;
  std::vector<NpcLine> npc_lines;
  // Spans in which nobody of the streams (bettors, junk, rough players) comes by.
  std::vector<TimeSpan> quiet;
  // Settings changed during the run, as the operator would change them: control -> value as
  // under `settings`, at a time counted from the start of the run.
  struct SettingChange {
    int64_t at_ms = 0;
    std::vector<std::pair<std::string, std::string>> settings;
  };
  std::vector<SettingChange> setting_changes;

  // The settings as name=value lines.
  std::vector<std::string> SettingsLines() const;
};

// Reads a scenario. `base_dir` is where a named addresses file is looked up.
Scenario ParseScenario(std::string_view json_text, const std::string& base_dir = ".");
Scenario LoadScenario(const std::string& path);

// The built-in scenario: a stand set up as the help window shows, all five games offered, a
// steady stream of players betting on all of them, and some junk.
const std::string& DefaultScenarioJson();
Scenario DefaultScenario();

// Sets the client up as the scenario says: builds the stand, adds players and lines, arms the
// faults. The scenario's times count from the moment it is applied. The client's seed and
// options are the caller's (construct it from the scenario).
void ApplyScenario(const Scenario& scenario, SimClient& client);
// A client built from the scenario: seed, layout and options taken from it, then applied.
std::unique_ptr<SimClient> MakeClient(const Scenario& scenario, platform::Clock& clock);

}  // namespace zarvik::sim
