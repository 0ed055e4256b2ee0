#pragma once
// The headless runner's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "common/convert.h"

namespace zarvik::headless {

// A span of the run to picture, in virtual ms on the run's clock (the trace's "t"), both ends
// included, and where the frames go: a folder of PNG files, or one animated PNG when the name
// ends in ".png".
struct FrameSpan {
  int64_t from_ms = 0;
  int64_t to_ms = 0;
  std::string path;
};

struct Options {
  std::optional<std::string> scenario;       // --scenario FILE (default: the built-in one)
  std::optional<std::string> addresses;      // --addresses FILE (default: addresses.txt)
  std::optional<std::string> settings;       // --settings FILE, loaded as "Load " loads it
  std::optional<std::string> save_settings;  // --save-settings FILE, saved as "Save" saves it
  std::optional<std::string> trace;          // --trace FILE (JSON Lines)
  std::optional<std::string> report;         // --report FILE (JSON)
  std::optional<std::string> ledger;         // --ledger FILE (CSV)
  std::optional<std::string> journal;        // --journal FILE, the books kept and restored
  int64_t minutes = 60;                      // --minutes N, virtual
  std::optional<uint32_t> seed;              // --seed N (default: the scenario's)
  bool realtime = false;                     // --realtime: the wall clock
  bool unattended = false;                   // --unattended: boxes stay open, nobody closes them
  std::optional<HourMinute> start;           // --start H:MM, the virtual clock's time of day
  std::optional<FrameSpan> frames;           // --frames FROM-TO DIR|FILE.png
  std::optional<std::string> server;         // --server DIR: the real server of tfs/server.sh
  std::optional<std::string> server_sql;     // --server-sql FILE: the scenario's characters
  std::optional<std::string> items;          // --items FILE: the server's items.otb
  bool help = false;
};

// The parsed options, or a message naming what is wrong.
std::variant<Options, std::string> ParseOptions(const std::vector<std::string>& args);
std::string Usage();
// A virtual time as --frames takes it: whole seconds ("330") or minutes and seconds ("5:30").
std::optional<int64_t> ParseVirtualTime(const std::string& text);

}  // namespace zarvik::headless
