#include "headless/options.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "common/convert.h"
#include "common/errors.h"

namespace zarvik::headless {
namespace {

std::optional<int64_t> Digits(const std::string& text) {
  const bool digits = !text.empty() && text.size() <= 9 && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
  });
  if (!digits) return std::nullopt;
  return TryStrToInt(text);
}

// "FROM-TO" and the folder, or the message naming what is wrong.
std::variant<FrameSpan, std::string> ParseFrames(const std::string& span, const std::string& dir) {
  const size_t dash = span.find('-');
  const auto from = dash == std::string::npos ? std::nullopt : ParseVirtualTime(span.substr(0, dash));
  const auto to = dash == std::string::npos ? std::nullopt : ParseVirtualTime(span.substr(dash + 1));
  if (!from || !to) {
    return "--frames needs FROM-TO in seconds or M:SS, not '" + span + "'";
  }
  if (*from > *to) return "--frames needs FROM no later than TO, not '" + span + "'";
  return FrameSpan{*from, *to, dir};
}

}  // namespace

std::optional<int64_t> ParseVirtualTime(const std::string& text) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos) {
    const auto seconds = Digits(text);
    if (!seconds) return std::nullopt;
    return *seconds * 1000;
  }
  const auto minutes = Digits(text.substr(0, colon));
  const std::string rest = text.substr(colon + 1);
  const auto seconds = rest.size() == 2 ? Digits(rest) : std::nullopt;
  if (!minutes || !seconds || *seconds > 59) return std::nullopt;
  return (*minutes * 60 + *seconds) * 1000;
}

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
         "  --journal FILE        keep the stand's books in this journal: what an earlier run\n"
         "                        wrote there is restored first, then this run's lines follow\n"
         "                        (default: no journal)\n"
         "  --realtime            run on the wall clock, for watching a run\n"
         "  --start H:MM          the virtual clock's time of day at the start (default 12:00)\n"
         "  --unattended          nobody closes a box: each stays open until the run ends, the\n"
         "                        timers firing inside it\n"
         "  --frames FROM-TO DIR  a picture of the world every 250 ms of virtual time from FROM\n"
         "                        to TO (seconds, or M:SS, on the trace's clock) as PNG files\n"
         "                        00000.png, 00001.png... in DIR; DIR ending in .png: one\n"
         "                        animated PNG instead\n"
         "  --server DIR          play on the real server that `tfs/server.sh start DIR` runs,\n"
         "                        on the wall clock; at the end everyone logs out, the server\n"
         "                        is shut down (it saves everyone) and the coins in its\n"
         "                        database are reconciled against the books\n"
         "  --server-sql FILE     write the scenario's accounts, characters and items as SQL\n"
         "                        for a fresh server database, and exit (needs --items)\n"
         "  --items FILE          the server's items.otb (its data/items/items.otb)\n"
         "  --help                this text\n";
}

std::variant<Options, std::string> ParseOptions(const std::vector<std::string>& args) {
  Options o;
  const std::map<std::string, std::optional<std::string>*> files = {
      {"--scenario", &o.scenario}, {"--addresses", &o.addresses},
      {"--settings", &o.settings}, {"--save-settings", &o.save_settings},
      {"--trace", &o.trace},       {"--report", &o.report},
      {"--ledger", &o.ledger},     {"--journal", &o.journal},
      {"--server", &o.server},     {"--server-sql", &o.server_sql},
      {"--items", &o.items},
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
    if (arg == "--unattended") {
      o.unattended = true;
      continue;
    }
    if (arg == "--frames") {
      if (i + 2 >= args.size() || args[i + 1].empty() || args[i + 2].empty()) {
        return "option --frames needs FROM-TO and a folder";
      }
      auto frames = ParseFrames(args[i + 1], args[i + 2]);
      if (auto* error = std::get_if<std::string>(&frames)) return *error;
      o.frames = std::get<FrameSpan>(frames);
      i += 2;
      continue;
    }
    if (arg == "--start") {
      if (i + 1 >= args.size()) return "option --start needs a time of day";
      try {
        o.start = StrToHourMinute(args[++i]);
      } catch (const ConvertError& e) {
        return std::string("--start needs H:MM: ") + e.what();
      }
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
  if (o.server_sql && !o.items) return "option --server-sql needs --items";
  if (o.server_sql && o.server) return "options --server-sql and --server do not go together";
  if (o.server) o.realtime = true;
  return o;
}

}  // namespace zarvik::headless
