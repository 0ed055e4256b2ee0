// The desktop program's command line.
#include <gtest/gtest.h>

#include "view/host.h"

namespace zarvik::view {
namespace {

TEST(HostOptions, CommandLines) {
  struct Case {
    std::vector<std::string> args;
    bool ok, sim, help;
    std::optional<std::string> scenario;
  };
  const Case cases[] = {
      {{}, true, false, false, std::nullopt},
      {{"--sim"}, true, true, false, std::nullopt},
      {{"--scenario", "busy.json"}, true, true, false, "busy.json"},  // a scenario means the sim
      {{"--scenario"}, false, false, false, std::nullopt},
      {{"--help"}, true, false, true, std::nullopt},
      {{"-h"}, true, false, true, std::nullopt},
      {{"--sim", "--fast"}, false, true, false, std::nullopt},
      {{"sim"}, false, false, false, std::nullopt},
  };
  for (const Case& c : cases) {
    HostOptions options;
    const auto error = ParseHostOptions(c.args, options);
    const std::string line = c.args.empty() ? "(none)" : c.args.front();
    EXPECT_EQ(!error.has_value(), c.ok) << line;
    if (!c.ok) continue;
    EXPECT_EQ(options.sim, c.sim) << line;
    EXPECT_EQ(options.help, c.help) << line;
    EXPECT_EQ(options.scenario, c.scenario) << line;
  }
}

}  // namespace
}  // namespace zarvik::view
