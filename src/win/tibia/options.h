#pragma once
// Tibia.exe's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zarvik::win::tibia {

struct Options {
  std::optional<std::string> scenario;   // --scenario FILE (default: the built-in one)
  std::optional<std::string> addresses;  // --addresses FILE: lay the client out by this table
  std::optional<std::string> log;        // --log FILE: one line per message, chat line, event
  std::optional<std::string> name;       // --name NAME: the own character's name
  std::optional<uint32_t> seed;          // --seed N
  std::vector<int64_t> kick_at_ms;       // --kick-at MS (repeatable): kicked at that time
  bool no_players = false;               // --no-players: nobody comes by (a quiet client)
  bool no_faults = false;                // --no-faults: the scenario's kicks, lags and the like
                                         // left out (kicks given with --kick-at still come)
};

std::variant<Options, std::string> ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace zarvik::win::tibia
