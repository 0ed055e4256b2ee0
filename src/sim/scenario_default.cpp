// The built-in scenario, the same text as scenarios/default.json (a test keeps them equal).
#include "sim/scenario.h"

namespace zarvik::sim {

const std::string& DefaultScenarioJson() {
  static const std::string kJson = R"json({
  "name": "default",
  "seed": 1,
  "duration_minutes": 60,
  "stand": {
    "name": "Stand Keeper",
    "level": 120,
    "position": [32000, 31000, 7],
    "side": "south",
    "main": "bag",
    "main_capacity": 20,
    "crystal": 400,
    "backpack_slot": 4,
    "platinum": 800,
    "die_face": 1,
    "tool_id": 2949
  },
  "settings": {
    "CheckBox18": true,
    "CheckBox21": true,
    "CheckBox5": true
  },
  "login": {
    "account": "name",
    "password": "password"
  },
  "faults": {
    "latency_ms": 60,
    "latency_jitter_ms": 40,
    "downlink_latency_ms": 60,
    "downlink_jitter_ms": 40
  },
  "bettors": {
    "from_s": 15,
    "every_s": 40,
    "jitter_s": 10,
    "count": 85,
    "stakes": [500, 700, 1000, 1500, 2500, 5000, 300, 12000],
    "commands": ["h", "high", "l", "low", "odd", "even", "1", "2", "3", "4", "5", "6", "min?"]
  },
  "junk": {
    "from_s": 120,
    "every_s": 240,
    "count": 14,
    "where": ["counter", "depot"]
  },
  "rough_players": {
    "from_s": 35,
    "every_s": 170,
    "count": 20,
    "stakes": [500, 1000, 2500],
    "commands": ["h", "l", "odd", "even", "4"]
  },
  "npc_lines": [
    {"at_s": 300, "name": "Rashid", "text": "Welcome to my humble shop."},
    {"at_s": 1500, "name": "Town Crier", "text": "Hear ye! The market opens at noon."},
    {"at_s": 2700, "name": "Rashid", "text": "Farewell, traveller."}
  ]
}
)json";
  return kJson;
}

Scenario DefaultScenario() { return ParseScenario(DefaultScenarioJson()); }

}  // namespace zarvik::sim
