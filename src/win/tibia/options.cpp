#include "win/tibia/options.h"

#include <algorithm>
#include <iterator>

#include "common/convert.h"

namespace zarvik::win::tibia {
namespace {

using Result = std::variant<Options, std::string>;

}  // namespace

std::string Usage() {
  return "usage: Tibia.exe [--scenario FILE] [--addresses FILE] [--log FILE] [--name NAME]\n"
         "                 [--seed N] [--kick-at MS]... [--no-players] [--no-faults]\n";
}

Result ParseOptions(const std::vector<std::string>& args) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--no-players" || arg == "--no-faults") {
      (arg == "--no-players" ? options.no_players : options.no_faults) = true;
      continue;
    }
    static const char* const kWithValue[] = {"--scenario", "--addresses", "--log",
                                             "--name",     "--seed",      "--kick-at"};
    if (std::find(std::begin(kWithValue), std::end(kWithValue), arg) == std::end(kWithValue)) {
      return "unknown option " + arg;
    }
    if (i + 1 >= args.size()) return "missing value after " + arg;
    const std::string& value = args[++i];
    if (arg == "--scenario") {
      options.scenario = value;
    } else if (arg == "--addresses") {
      options.addresses = value;
    } else if (arg == "--log") {
      options.log = value;
    } else if (arg == "--name") {
      options.name = value;
    } else if (arg == "--seed" || arg == "--kick-at") {
      auto number = TryStrToInt(value);
      if (!number || *number < 0) return "not a number of the right kind: " + arg + " " + value;
      if (arg == "--seed") {
        options.seed = static_cast<uint32_t>(*number);
      } else {
        options.kick_at_ms.push_back(*number);
      }
    }
  }
  return options;
}

}  // namespace zarvik::win::tibia
