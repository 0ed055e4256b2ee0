#include "headless/options.h"

#include <map>

#include "common/convert.h"

namespace zarvik::headless {

std::string Usage() {
  return "Usage: zarvik-headless [options]\n"
         "Runs the stand with no windows against the simulated client.\n"
         "  --scenario FILE       scenario (JSON); default: the built-in scenario\n"
         "  --addresses FILE      address table; default: addresses.txt\n"
         "  --settings FILE       settings file, loaded as \"Load \" loads it\n"
         "  --save-settings FILE  settings file saved as \"Save\" saves it, after the run\n"
         "  --minutes N           virtual minutes to run (default 60; 0 runs nothing)\n"
         "  --seed N              seed of the simulated world (default: the scenario's)\n"
         "  --trace FILE          every event as JSON Lines\n"
         "  --report FILE         a JSON report at the end\n"
         "  --ledger FILE         every round as CSV\n"
         "  --realtime            run on the wall clock, for watching a run\n"
         "  --help                this text\n";
}

std::variant<Options, std::string> ParseOptions(const std::vector<std::string>& args) {
  Options o;
  const std::map<std::string, std::optional<std::string>*> files = {
      {"--scenario", &o.scenario}, {"--addresses", &o.addresses},
      {"--settings", &o.settings}, {"--save-settings", &o.save_settings},
      {"--trace", &o.trace},       {"--report", &o.report},
      {"--ledger", &o.ledger},
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      o.help = true;
      continue;
    }
    if (arg == "--realtime") {
      o.realtime = true;
      continue;
    }
    const bool takes_value = files.count(arg) || arg == "--minutes" || arg == "--seed";
    if (!takes_value) return "unknown option '" + arg + "'";
    if (i + 1 >= args.size() || args[i + 1].empty()) return "option " + arg + " needs a value";
    const std::string& value = args[++i];
    if (auto it = files.find(arg); it != files.end()) {
      *it->second = value;
    } else {
      const auto number = TryStrToInt(value);
      if (!number || *number < 0) return arg + " needs a non-negative integer, not '" + value + "'";
      if (arg == "--minutes") {
        o.minutes = *number;
      } else {
        o.seed = static_cast<uint32_t>(*number);
      }
    }
  }
  return o;
}

}  // namespace zarvik::headless
